// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace hx {

// The order the fleet's grids and aircraft lists come up in, before the user sorts a grid: by name, as a
// pilot looks an aircraft up, so letter case does not count and neither does one pair of double quotes
// around the whole name (add-ons write ui_type="Cessna 172" as often as ui_type=Cessna 172); aircraft of
// one name by their folders, letter case aside, so that "..._0041" comes before "..._0042".
// The key that order compares; two aircraft are in order when their keys are (QString's own comparison).
QString nameOrderKey(QStringView name, QStringView folder = {});

} // namespace hx
