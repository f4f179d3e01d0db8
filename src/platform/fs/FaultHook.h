// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace hx::fs {

// Test seam: lets a test make a chosen operation fail as a full disk or a locked file would.
enum class FaultPoint
{
    StageWrite,
    Commit,
    KeepVersion,
    Rename,
    Remove,
    Sync,         // flushing a new file to the disk before it takes a user file's place
    NoHardLinks,  // not a failure: keepVersion() finds no hard links, as on a FAT drive, and copies
    CreateFolder, // making a folder level
    Read,         // reading a whole file
    Lock          // making the writer lock's file (WriterLock)
};
using FaultHook = std::function<bool(FaultPoint point, const QString &path)>;
// Installs the hook (an empty function removes it). When it answers true the operation fails. The hook
// may be called from several threads at once (the fleet scan reads aircraft in parallel).
void setFaultHook(FaultHook hook);
// For the program's own file operations outside this layer (the writer lock): the reason the hook makes
// this one fail with; nothing when it does not.
std::optional<QString> injectedFailure(FaultPoint point, const QString &path);

} // namespace hx::fs
