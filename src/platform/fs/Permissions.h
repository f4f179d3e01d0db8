// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QString>

// Questions a plan asks before it changes anything, so that a dry run fails where the change would. They
// look only: nothing is created, renamed or removed.
namespace hx::fs {

// Whether this user may create files in `folder`, as every save does (its new content is staged there,
// and the backup ring keeps the old version there): failed, with the reason, when the folder's rights or
// a read-only drive refuse it.
Outcome checkCreatable(const QString &folder);
// What createFolder(path) would fail with for want of permission (the folder above not writable for this
// process, or on a read-only file system), in its words; done when nothing says so. On Windows, where
// permissions are not looked at, done.
Outcome checkFolderCreatable(const QString &path);
// What renameNoReplace(from, to) would fail with for want of permission (either folder not writable for
// this process, a folder that moves to another folder not writable itself, a read-only file system), in
// its words; done when nothing says so.
Outcome checkRenamable(const QString &from, const QString &to);

} // namespace hx::fs
