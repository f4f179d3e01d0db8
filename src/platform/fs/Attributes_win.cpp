// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Attributes.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

#include <winioctl.h>

namespace hx::fs {

const Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;

std::optional<QString> linkText(const QString &path)
{
    // The link's own data: a junction always holds an absolute path, a symbolic link either kind.
    HANDLE handle = ::CreateFileW(
        native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<char> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD size = 0;
    const bool read = ::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                        DWORD(buffer.size()), &size, nullptr);
    ::CloseHandle(handle);
    // The layout of the reparse data (REPARSE_DATA_BUFFER, which only the driver kit declares).
    struct Header
    {
        ULONG tag;
        USHORT dataLength;
        USHORT reserved;
        USHORT substituteOffset;
        USHORT substituteLength;
        USHORT printOffset;
        USHORT printLength;
    };
    constexpr ULONG kRelative = 1; // SYMLINK_FLAG_RELATIVE
    if (!read || size < sizeof(Header))
        return std::nullopt;
    Header header;
    std::memcpy(&header, buffer.data(), sizeof(header));
    qsizetype names = sizeof(Header);
    bool relative = false;
    if (header.tag == IO_REPARSE_TAG_SYMLINK) {
        ULONG flags = 0;
        if (size < sizeof(Header) + sizeof(flags))
            return std::nullopt;
        std::memcpy(&flags, buffer.data() + sizeof(Header), sizeof(flags));
        relative = flags & kRelative;
        names += sizeof(flags);
    } else if (header.tag != IO_REPARSE_TAG_MOUNT_POINT) {
        return std::nullopt;
    }
    // The print name is the path as the user wrote it; some tools leave it empty, and the substitute name
    // is then the path in the "\??\" form.
    const bool print = header.printLength > 0;
    const qsizetype offset = names + (print ? header.printOffset : header.substituteOffset);
    const qsizetype length = print ? header.printLength : header.substituteLength;
    if (offset + length > qsizetype(size))
        return std::nullopt;
    QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(buffer.data() + offset),
                                           length / qsizetype(sizeof(wchar_t)));
    if (!relative && text.startsWith(QLatin1String("\\??\\"))) {
        text = text.mid(4);
        if (text.startsWith(QLatin1String("UNC\\")))
            text = QStringLiteral("\\\\") + text.mid(4); // a network path, \\server\share
    }
    return QDir::fromNativeSeparators(text);
}

bool isReadOnly(const QString &path)
{
    // A link in an add-on's folder may lead anywhere on the disk: never written through. Qt reports the
    // read-only attribute through the owner's write permission.
    if (isLink(path))
        return true;
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

void hideWhileMade(const QString &path)
{
    ::SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_HIDDEN);
}

QString showFinished(QFile &file)
{
    // The temporary file was hidden while it was half made.
    if (!::SetFileAttributesW(native(file.fileName()).c_str(), FILE_ATTRIBUTE_ARCHIVE))
        return reason(::GetLastError());
    return {};
}

// The Windows attributes a replaced file hands on to the new one. Read-only never comes here: such a
// file is not replaced at all.
constexpr DWORD kInheritedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

QString inheritAttributes(QFile &staged, const QString &target)
{
    const std::wstring stagedName = native(staged.fileName());
    const DWORD old = ::GetFileAttributesW(native(target).c_str());
    DWORD attributes = ::GetFileAttributesW(stagedName.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return reason(::GetLastError());
    // The staged file was hidden while it was half made. Archive marks a changed file, as every write
    // of Windows' own does.
    attributes &= ~FILE_ATTRIBUTE_HIDDEN;
    attributes |= FILE_ATTRIBUTE_ARCHIVE;
    if (old != INVALID_FILE_ATTRIBUTES)
        attributes |= old & kInheritedAttributes;
    if (!::SetFileAttributesW(stagedName.c_str(), attributes))
        return reason(::GetLastError());
    return {};
}

} // namespace hx::fs
