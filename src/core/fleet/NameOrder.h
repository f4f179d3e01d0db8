// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace hx {

// The order the fleet's grids and aircraft lists come up in, before the user sorts a grid: by name, as a
// pilot looks an aircraft up, so letter case does not count; aircraft of one name by their folders, letter
// case aside, so that "..._0041" comes before "..._0042". `name` is the name as the window shows it, without
// the double quotes some add-ons write around it (shownValue()), so those sort among the others.
// The key that order compares; two aircraft are in order when their keys are (QString's own comparison).
QString nameOrderKey(QStringView name, QStringView folder = {});

} // namespace hx
