// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The program's own temporary files: a copy being kept, a write being staged, a backup being set aside.
// They carry names of the program's own that listings never show.
namespace hx::fs {

// Deletes the temporary files that an interrupted save left in `folder`: only the program's own fresh names
// (".hangarix-", a kind, "-" and 16 hex digits), which listings never show. A temporary file is a live
// write's until that write ends: only a caller that holds the writer lock of these files may call this.
void removeLeftovers(const QString &folder);

// Takes `path` out of the way for a while: renames it to a fresh name of the program's own beside it (a
// leftover name, which listings never show and removeLeftovers() deletes) and answers that name. Throws
// FileError when it cannot be renamed.
QString setAside(const QString &path);

} // namespace hx::fs
