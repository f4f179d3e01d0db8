// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"

namespace hx::fs {

QString creatableBySystem(const QString &folder)
{
    // Opening the folder for adding files is checked against its access rights, and nothing is added.
    const HANDLE handle = ::CreateFileW(native(folder).c_str(), FILE_ADD_FILE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return reason(::GetLastError());
    ::CloseHandle(handle);
    return {};
}

// Permissions are not looked at on Windows: the change itself tells.
QString folderCreatableBySystem(const QString &)
{
    return {};
}

QString renamableBySystem(const QString &, const QString &)
{
    return {};
}

} // namespace hx::fs
