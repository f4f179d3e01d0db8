// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace hx::fs {

// Whether two file names are the same name to the simulator's platform, which ignores letter case (Unicode
// case folding, as Windows compares names).
bool sameName(const QString &a, const QString &b);
// The key under which a name is the same as every name sameName() takes for it, for sets and maps of
// names: sameName(a, b) exactly when nameKey(a) == nameKey(b).
QString nameKey(const QString &name);

// The path of `name` inside `folder`, spelt as the entry is stored: the exact name when an entry of that
// name exists, else the first entry in listing order whose name equals it without regard to letter case
// (Wine installations have "Aircraft" and "Aircraft.cfg"), else folder/name as asked.
QString resolveName(const QString &folder, const QString &name);

} // namespace hx::fs
