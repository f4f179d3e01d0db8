// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Paths use '/' inside the program; displayPath() turns them into what the user expects to read on the
// platform.
namespace hx::fs {

// Joins a folder and a name with exactly one separator between them.
QString joinPath(const QString &folder, const QString &name);
// A folder path that ends with '/' (an empty text gives "/", as the simulator's platform takes "\" for
// the root of the current drive).
QString withTrailingSeparator(const QString &folder);
// The path as the user reads it (native separators).
QString displayPath(const QString &path);

} // namespace hx::fs
