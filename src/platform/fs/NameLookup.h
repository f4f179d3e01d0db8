// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace hx::fs {

// The path of `name` inside `folder`, spelt as the entry is stored: the exact name when an entry of that
// name exists, else the first entry in listing order whose name equals it without regard to letter case
// (Wine installations have "Aircraft" and "Aircraft.cfg"), else folder/name as asked.
QString resolveName(const QString &folder, const QString &name);

} // namespace hx::fs
