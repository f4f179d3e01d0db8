// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Listing.h"

#include "platform/fs/FolderReader.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>

namespace hx::fs {

namespace {

// Shared by listEntries() and listFolder(), so both fail in the same words.
Outcome cannotList(const QString &folder)
{
    return Outcome::failed(QStringLiteral("Cannot list the folder %1.").arg(displayPath(folder)));
}

} // namespace

Result<QStringList> listEntries(const QString &folder, QStringList *unreadable)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return cannotList(folder);
    FolderReader reader(folder);
    if (!reader.isOpen())
        return cannotList(folder);
    QStringList names;
    // Names are taken as the system stores them: one that cannot be opened under the name Qt would make
    // of it is reported instead of passed over.
    while (reader.next()) {
        // A name hidden by its spelling is dropped before nameOpens() is asked, so it never
        // reaches *unreadable.
        if (reader.hasLeftoverPrefix() || reader.hiddenByName() || reader.kind() == FolderReader::Kind::Other)
            continue;
        if (!reader.nameOpens()) {
            if (unreadable)
                unreadable->append(reader.name());
            continue;
        }
        // Attributes are looked at last: an entry whose name does not open has already been
        // reported above, even if its attributes would hide it.
        if (!reader.hiddenOrSystem())
            names.append(reader.name());
    }
    return names;
}

Result<QList<FolderEntry>> listFolder(const QString &folder)
{
    FolderReader reader(folder);
    if (!reader.isOpen())
        return cannotList(folder);
    QList<FolderEntry> entries;
    while (reader.next()) {
        if (reader.hasLeftoverPrefix())
            continue;
        const FolderReader::Kind kind = reader.kind();
        if (kind == FolderReader::Kind::Other || !reader.nameOpens())
            continue;
        entries.append({reader.name(), kind == FolderReader::Kind::Folder, reader.isLink()});
    }
    return entries;
}

// Finds the entry in one pass. With "aircraft.cfg" listed before "Aircraft.cfg", asking for
// "Aircraft.cfg" remembers the first and returns the second; asking for "AIRCRAFT.CFG" returns the
// first. The pointer leads into `entries`, so it holds only while that list lives unchanged.
const FolderEntry *findEntry(const QList<FolderEntry> &entries, const QString &name, bool folder)
{
    const FolderEntry *found = nullptr;
    for (const FolderEntry &entry : entries) {
        if (entry.folder != folder)
            continue;
        if (entry.name == name)
            return &entry;
        // An inexact match must not end the search, since the exact name may still follow.
        if (!found && sameName(entry.name, name))
            found = &entry;
    }
    return found;
}

// Nothing is filtered here: unlike the two listings above, this one also gives the program's own
// leftovers and names that do not open.
QStringList listAllEntries(const QString &folder)
{
    QStringList names;
    FolderReader reader(folder);
    while (reader.next())
        names.append(reader.name());
    return names;
}

} // namespace hx::fs
