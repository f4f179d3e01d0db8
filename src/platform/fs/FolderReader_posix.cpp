// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/FolderReader.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Native_posix.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace hx::fs {

namespace {

#ifdef Q_OS_LINUX
// Wine keeps the DOS attributes it cannot map onto POSIX in this extended attribute, as the text "0x"
// and the attribute bits in hex (Samba's format, which may carry binary data after a NUL).
bool wineHiddenOrSystem(const char *path)
{
    char value[256];
    const ssize_t size = ::getxattr(path, "user.DOSATTRIB", value, sizeof value - 1);
    if (size < 0)
        return false; // none (ENODATA), or a file system that keeps none
    value[size] = '\0';
    if (size < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X'))
        return false;
    char *end = nullptr;
    const unsigned long attributes = std::strtoul(value + 2, &end, 16);
    if (end == value + 2 || *end != '\0')
        return false;
    constexpr unsigned long hidden = 0x2;
    constexpr unsigned long system = 0x4;
    return attributes & (hidden | system);
}

// Whether the file system of the open folder `fd` keeps extended attributes: one that keeps none says so
// for any name asked.
bool keepsAttributes(int fd)
{
    char value[256];
    return ::fgetxattr(fd, "user.DOSATTRIB", value, sizeof value) >= 0 || errno != ENOTSUP;
}
#endif

} // namespace

struct FolderReader::State
{
    QByteArray path;
    DIR *dir = nullptr;
    const dirent *entry = nullptr;
    QByteArray bytes;
    // Asked of the system once per entry, when a caller wants them.
    mutable std::optional<Kind> kind;
    mutable std::optional<bool> link;
    mutable std::optional<bool> attributesHere; // once per folder

    QByteArray full() const { return path + '/' + bytes; }
};

FolderReader::FolderReader(const QString &folder) : d(std::make_unique<State>())
{
    d->path = native(folder);
    d->dir = ::opendir(d->path.constData());
}

FolderReader::~FolderReader()
{
    if (d->dir)
        ::closedir(d->dir);
}

bool FolderReader::isOpen() const
{
    return d->dir != nullptr;
}

bool FolderReader::next()
{
    if (!d->dir)
        return false;
    while ((d->entry = ::readdir(d->dir))) {
        d->bytes = QByteArray(d->entry->d_name);
        if (d->bytes == "." || d->bytes == "..")
            continue;
        d->kind.reset();
        d->link.reset();
        return true;
    }
    return false;
}

QString FolderReader::name() const
{
    return QFile::decodeName(d->bytes);
}

bool FolderReader::hasLeftoverPrefix() const
{
    return d->bytes.startsWith(QByteArrayView(kLeftoverPrefix.data(), kLeftoverPrefix.size()));
}

bool FolderReader::isFreshLeftover() const
{
    return isFreshName(d->bytes);
}

bool FolderReader::nameOpens() const
{
    return QFile::encodeName(QFile::decodeName(d->bytes)) == d->bytes;
}

FolderReader::Kind FolderReader::kind() const
{
    if (!d->kind) {
        // The kind comes with the name on most file systems; only links and the rest are asked.
        const unsigned char type = d->entry->d_type;
        if (type == DT_REG)
            d->kind = Kind::File;
        else if (type == DT_DIR)
            d->kind = Kind::Folder;
        else if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st;
            if (::stat(d->full().constData(), &st) != 0)
                d->kind = Kind::Other;
            else
                d->kind = S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
        } else {
            d->kind = Kind::Other;
        }
    }
    return *d->kind;
}

bool FolderReader::isPlainFolder() const
{
    const unsigned char type = d->entry->d_type;
    if (type != DT_UNKNOWN)
        return type == DT_DIR;
    struct stat st;
    return ::lstat(d->full().constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderReader::isLink() const
{
    if (!d->link) {
        const unsigned char type = d->entry->d_type;
        struct stat st;
        d->link = type == DT_LNK ||
                  (type == DT_UNKNOWN && ::lstat(d->full().constData(), &st) == 0 && S_ISLNK(st.st_mode));
    }
    return *d->link;
}

bool FolderReader::hiddenByName() const
{
    return d->bytes.startsWith('.');
}

bool FolderReader::hiddenOrSystem() const
{
    if (hiddenByName())
        return true;
#ifdef Q_OS_LINUX
    // Each entry is asked only where the folder's file system keeps extended attributes at all (FAT
    // drives and many network shares keep none): the folder answers that once for all its entries.
    if (!d->attributesHere)
        d->attributesHere = keepsAttributes(::dirfd(d->dir));
    return *d->attributesHere && wineHiddenOrSystem(d->full().constData());
#else
    return false;
#endif
}

} // namespace hx::fs
