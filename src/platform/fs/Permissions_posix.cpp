// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"
#include "platform/fs/Native_posix.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hx::fs {

namespace {

// Why this process may not add, rename or remove entries of `folder` (errno); 0 when it may, or when
// there is no such folder (the change then fails for that, not for want of permission).
int entriesLocked(const QString &folder)
{
    if (::access(native(QDir::cleanPath(folder)).constData(), W_OK | X_OK) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

} // namespace

QString creatableBySystem(const QString &folder)
{
    // The system's own answer for this user: the folder's permissions (which root passes) and a drive
    // mounted read-only.
    if (::faccessat(AT_FDCWD, native(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return {};
    return reason(errno);
}

QString folderCreatableBySystem(const QString &path)
{
    if (const int err = entriesLocked(QFileInfo(QDir::cleanPath(path)).path()))
        return reason(err);
    return {};
}

QString renamableBySystem(const QString &from, const QString &to)
{
    const QString fromFolder = QFileInfo(QDir::cleanPath(from)).path();
    const QString toFolder = QFileInfo(QDir::cleanPath(to)).path();
    int err = entriesLocked(fromFolder);
    if (err == 0)
        err = entriesLocked(toFolder);
    // A folder that changes folders gets a new ".." entry: it must be writable itself.
    struct stat st;
    if (err == 0 && QDir::cleanPath(fromFolder) != QDir::cleanPath(toFolder) &&
        ::lstat(native(from).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        ::access(native(from).constData(), W_OK) != 0)
        err = errno;
    return err != 0 ? reason(err) : QString();
}

} // namespace hx::fs
