// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"
#include "platform/fs/Native_posix.h"

#include <cerrno>

#include <sys/stat.h>

namespace hx::fs {

// Makes and deletes entries through the system, turning each failure into a text reason.
QString createFolderBySystem(const QString &path)
{
    // One level only: a missing parent or an existing folder fails; the umask narrows 0777.
    if (::mkdir(native(path).constData(), 0777) == 0)
        return {};
    return reason(errno);
}

QString removeFileBySystem(const QString &path)
{
    QFile file(path);
    if (file.remove())
        return {};
    return file.errorString();
}

} // namespace hx::fs
