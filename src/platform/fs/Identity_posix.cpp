// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Identity.h"

#include "platform/fs/Native_posix.h"

namespace hx::fs {

// Takes the identity from a single lstat(); any failure, not just a missing name, gives the
// default with `present` false.
FileIdentity fileIdentity(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 ? identityOf(st) : FileIdentity{};
}

} // namespace hx::fs
