// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"
#include "platform/fs/Native_posix.h"
#include "platform/fs/Paths.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

namespace hx::fs {

namespace {

// A hard link may be refused because the file system has none (FAT, some network shares) or because the
// name would leave the volume; a copy does the job there.
bool noHardLinkHere(int err)
{
    return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}

} // namespace

Outcome renameBySystem(const QString &from, const QString &to)
{
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    const auto failed = [&](int err) { return Outcome::failed(cannotRename(from, to, reason(err))); };

#if defined(Q_OS_LINUX) && defined(SYS_renameat2)
    // rename(2) would silently replace a file or an empty folder of the target name; RENAME_NOREPLACE makes
    // the kernel refuse atomically.
    if (::syscall(SYS_renameat2, AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return Outcome::done();
    if (errno == EEXIST || errno == ENOTEMPTY)
        return renameTaken(from, to);
    if (errno != EINVAL && errno != ENOSYS)
        return failed(errno);
#endif

    // The file system cannot refuse by itself. A file: link() never replaces, so link then drop the old
    // name. A folder (or a file system without hard links): look first, then rename. This last path has a
    // small race: a target created between the look and the rename would be replaced if it is a file or
    // an empty folder.
    struct stat st;
    if (::lstat(src.constData(), &st) != 0)
        return failed(errno);
    if (!S_ISDIR(st.st_mode)) {
        if (::link(src.constData(), dst.constData()) == 0) {
            if (::unlink(src.constData()) == 0)
                return Outcome::done();
            const int err = errno;
            if (::unlink(dst.constData()) != 0) {
                // Both names now lead to the same file: nothing is lost, but say so.
                return Outcome::failed(
                    sentence(QStringLiteral("Cannot rename %1 to %2: the file now has both names")
                                 .arg(displayPath(from), displayPath(to)),
                             reason(err)));
            }
            return failed(err);
        }
        if (errno == EEXIST)
            return renameTaken(from, to);
        if (!noHardLinkHere(errno))
            return failed(errno);
    }
    struct stat target;
    if (::lstat(dst.constData(), &target) == 0)
        return renameTaken(from, to);
    if (errno != ENOENT)
        return failed(errno);
    if (::rename(src.constData(), dst.constData()) != 0)
        return failed(errno);
    return Outcome::done();
}

HardLink makeHardLink(const QString &file, const QString &keepAs)
{
    // AT_SYMLINK_FOLLOW keeps the file a link points to, not the link.
    if (::linkat(AT_FDCWD, native(file).constData(), AT_FDCWD, native(keepAs).constData(),
                 AT_SYMLINK_FOLLOW) == 0)
        return {HardLink::Made, {}};
    if (errno == EEXIST)
        return {HardLink::Taken, {}};
    if (noHardLinkHere(errno))
        return {HardLink::NoLinks, {}};
    return {HardLink::Failed, reason(errno)};
}

} // namespace hx::fs
