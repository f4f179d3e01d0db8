// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QString>

namespace hx::fs {

// Whole-file copy: reads the source whole, then replaces the destination crash-safely (a failed copy
// never leaves a half-written destination in place of a good file). The destination takes the time of
// the copy as its date. Throws FileError naming the file that failed.
void copyFile(const QString &source, const QString &destination);

// Whole-file copy that never replaces anything: the copy is made complete under a temporary name beside
// `destination`, reaches the disk, and then takes that name only if nothing has it (a hidden file, a
// broken link, a name in other letter case where the file system ignores case). Refused, with nothing
// left behind, when the name is taken. The destination takes the time of the copy as its date. Throws
// FileError on any failure.
Outcome copyFileNoReplace(const QString &source, const QString &destination);

// Keeps the current version of `file` under the new name `keepAs` without taking it away from its own
// name even for a moment: a hard link where the file system has them (NTFS, ext4), else a copy made as
// copyFileNoReplace() makes one that keeps the modification time (FAT and exFAT drives, some network
// shares). Never replaces: an existing `keepAs` gives a refusal. Throws FileError on any other failure.
Outcome keepVersion(const QString &file, const QString &keepAs);

} // namespace hx::fs
