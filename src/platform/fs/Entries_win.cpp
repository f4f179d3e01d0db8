// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"

namespace hx::fs {

QString createFolderBySystem(const QString &path)
{
    if (::CreateDirectoryW(native(path).c_str(), nullptr))
        return {};
    return reason(::GetLastError());
}

QString removeFileBySystem(const QString &path)
{
    // A virus scanner or an indexer holds a new file open for a moment; such a lock passes.
    for (int attempt = 0;; ++attempt) {
        if (::DeleteFileW(native(path).c_str()))
            return {};
        const DWORD err = ::GetLastError();
        if ((err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) && attempt < 20) {
            ::Sleep(50);
            continue;
        }
        return reason(err);
    }
}

} // namespace hx::fs
