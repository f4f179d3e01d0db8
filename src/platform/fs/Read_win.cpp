// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Read.h"

#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"
#include "platform/fs/Paths.h"

#include <algorithm>

namespace hx::fs {

// One open, the reads, one close; the size and the identity come from the open handle. Every other
// program may read, write, rename and delete the file meanwhile, so that the simulator is never kept
// from a file of its own.
std::optional<QByteArray> readWhole(const QString &path, FileIdentity *identity, bool onlyIfPresent)
{
    HANDLE handle = ::CreateFileW(native(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        // A folder refuses to open as a file: not a file either.
        if (onlyIfPresent && (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ||
                              (err == ERROR_ACCESS_DENIED && folderExists(path))))
            return std::nullopt;
        if (injectedFault(FaultPoint::Read, path))
            throw FileError(cannotRead(path, injectedText()));
        throw FileError(cannotRead(path, reason(err)));
    }
    struct Closer
    {
        HANDLE handle;
        ~Closer() { ::CloseHandle(handle); }
    } closer{handle};
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info))
        throw FileError(cannotRead(path, reason(::GetLastError())));
    if (injectedFault(FaultPoint::Read, path))
        throw FileError(cannotRead(path, injectedText()));
    // Sized by the handle, then read until the system says there is no more.
    QByteArray content;
    content.resize(((qsizetype(info.nFileSizeHigh) << 32) | info.nFileSizeLow) + 1);
    qsizetype have = 0;
    for (;;) {
        if (have == content.size())
            content.resize(have + std::max<qsizetype>(4096, have / 2));
        DWORD got = 0;
        const DWORD want = DWORD(std::min<qsizetype>(content.size() - have, 1 << 30));
        if (!::ReadFile(handle, content.data() + have, want, &got, nullptr))
            throw FileError(cannotRead(path, reason(::GetLastError())));
        if (got == 0)
            break;
        have += got;
    }
    content.resize(have);
    if (identity)
        *identity = identityOf(info); // the file that was read, even if its name has gone to another since
    return content;
}

std::optional<QByteArray> readFileIn(const QString &folder, const QString &name, QString *path,
                                     FileIdentity *identity)
{
    // The file system ignores letter case itself. One query gives the name as it is stored and whether it
    // is a file at all; nothing found means nothing of that name in any case.
    *path = joinPath(folder, name);
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return std::nullopt; // no such name can exist on Windows
    DWORD attributes = 0;
    const QString stored = storedName(*path, &attributes);
    if (stored.isEmpty() || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    *path = joinPath(folder, stored);
    return readFileIfPresent(*path, identity);
}

} // namespace hx::fs
