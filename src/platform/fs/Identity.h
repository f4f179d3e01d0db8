// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

namespace hx::fs {

// What tells one version of a file from the next: the file itself (device and inode; on Windows the
// volume and the file index), its size and its last write time. A program that saves by writing a new
// file and renaming it over the old one changes the first; one that writes in place changes the others.
struct FileIdentity
{
    bool present = false; // false: nothing of that name
    quint64 device = 0;
    quint64 file = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds on POSIX, 100-nanosecond ticks on Windows
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};
// The identity of what stands under `path` now (a link itself, not what it leads to).
FileIdentity fileIdentity(const QString &path);

} // namespace hx::fs
