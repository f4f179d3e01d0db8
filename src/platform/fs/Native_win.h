// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the file layer's Windows files share: paths as the Windows calls take them and the system's reasons.

#include "platform/fs/Identity.h"
#include "platform/WinApi.h"

#include <QDir>
#include <QString>

#include <string>

namespace hx::fs {

// A path as the Windows calls take it. Windows refuses a path of MAX_PATH (260) characters or more (a
// folder to be made already at 248) unless it is in the "\\?\" form, or the machine allows long paths,
// which few do; an aircraft's textures deep in an add-on's folders get there. That form skips Windows' own
// clean-up of the path, so the path is cleaned here. It holds only for absolute paths: a drive path, or a
// network path \\server\share, which becomes \\?\UNC\server\share. Shorter paths stay as every Windows
// program passes them.
inline std::wstring native(const QString &path)
{
    constexpr qsizetype kLongPath = 240; // under 248 with the "\*" a listing adds
    QString text = QDir::toNativeSeparators(path);
    if (text.size() < kLongPath || text.startsWith(QLatin1String("\\\\?\\")) ||
        text.startsWith(QLatin1String("\\\\.\\")))
        return text.toStdWString();
    if (text.size() > 2 && text.at(0).isLetter() && text.at(1) == QLatin1Char(':') &&
        text.at(2) == QLatin1Char('\\'))
        text = QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(QDir::cleanPath(path));
    else if (text.startsWith(QLatin1String("\\\\")))
        text = QStringLiteral("\\\\?\\UNC\\") + QDir::toNativeSeparators(QDir::cleanPath(path.mid(2)));
    return text.toStdWString();
}

inline QString reason(DWORD err)
{
    return qt_error_string(int(err));
}

inline FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION &info)
{
    FileIdentity identity;
    identity.present = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    identity.modified =
        (qint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    return identity;
}

inline FileIdentity identityOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileInformationByHandle(handle, &info) ? identityOf(info) : FileIdentity{};
}

// The name of the entry at `path` as the folder stores it (the file system ignores letter case); empty
// when there is none. With `attributes`, also the entry's attributes.
QString storedName(const QString &path, DWORD *attributes = nullptr);

} // namespace hx::fs
