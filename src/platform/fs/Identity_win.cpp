// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Identity.h"

#include "platform/fs/Native_win.h"

namespace hx::fs {

FileIdentity fileIdentity(const QString &path)
{
    // Asking for the attributes alone conflicts with no other program's sharing mode.
    HANDLE handle = ::CreateFileW(
        native(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    const FileIdentity identity = identityOf(handle);
    ::CloseHandle(handle);
    return identity;
}

} // namespace hx::fs
