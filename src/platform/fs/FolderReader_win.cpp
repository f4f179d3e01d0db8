// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/FolderReader.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>

#include <optional>

namespace hx::fs {

struct FolderReader::State
{
    QString folder;
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW entry;
    bool first = true;
    QString name;
    mutable std::optional<Kind> linkKind; // what a link leads to, asked once
};

// One pass over the folder gives each entry's attributes with its name; Qt's filters do not test the
// system attribute.
FolderReader::FolderReader(const QString &folder) : d(std::make_unique<State>())
{
    d->folder = folder;
    d->find = ::FindFirstFileExW(native(joinPath(folder, QStringLiteral("*"))).c_str(), FindExInfoBasic,
                                 &d->entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
}

FolderReader::~FolderReader()
{
    if (d->find != INVALID_HANDLE_VALUE)
        ::FindClose(d->find);
}

bool FolderReader::isOpen() const
{
    return d->find != INVALID_HANDLE_VALUE;
}

bool FolderReader::next()
{
    if (d->find == INVALID_HANDLE_VALUE)
        return false;
    for (;;) {
        if (!d->first && !::FindNextFileW(d->find, &d->entry))
            return false;
        d->first = false;
        d->name = QString::fromWCharArray(d->entry.cFileName);
        if (d->name == QLatin1String(".") || d->name == QLatin1String(".."))
            continue;
        d->linkKind.reset();
        return true;
    }
}

QString FolderReader::name() const
{
    return d->name;
}

bool FolderReader::hasLeftoverPrefix() const
{
    return d->name.startsWith(kLeftoverPrefix);
}

bool FolderReader::isFreshLeftover() const
{
    return isFreshName(d->name.toUtf8());
}

bool FolderReader::nameOpens() const
{
    return true; // names are UTF-16 on Windows: every one can be read
}

FolderReader::Kind FolderReader::kind() const
{
    if (!isLink())
        return d->entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? Kind::Folder : Kind::File;
    if (!d->linkKind) {
        const QFileInfo target(joinPath(d->folder, d->name));
        d->linkKind = !target.exists() ? Kind::Other : target.isDir() ? Kind::Folder : Kind::File;
    }
    return *d->linkKind;
}

bool FolderReader::isPlainFolder() const
{
    return (d->entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isLink();
}

bool FolderReader::isLink() const
{
    return d->entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
}

bool FolderReader::hiddenByName() const
{
    return false;
}

bool FolderReader::hiddenOrSystem() const
{
    // Windows keeps the hidden and the system attribute on the entry itself; Explorer hides both.
    return d->entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

} // namespace hx::fs
