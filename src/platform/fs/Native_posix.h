// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the file layer's POSIX files share: paths as the system calls take them and the system's reasons.

#include "platform/fs/Identity.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace hx::fs {

inline QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The reason of a failed system call, as the system words it.
inline QString reason(int err)
{
    return qt_error_string(err);
}

inline FileIdentity identityOf(const struct stat &st)
{
    FileIdentity identity;
    identity.present = true;
    identity.device = quint64(st.st_dev);
    identity.file = quint64(st.st_ino);
    identity.size = qint64(st.st_size);
    identity.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return identity;
}

} // namespace hx::fs
