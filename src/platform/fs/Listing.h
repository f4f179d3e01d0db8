// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hx::fs {

// The entries of a folder, files and folders alike, without "." and "..", without hidden entries and
// without system entries, in the order the file system lists them. Hidden or system means: on Windows
// the entry's attribute; on POSIX a name starting with ".", a socket or a device, and under Linux also
// the hidden or system attribute that Wine keeps beside the entry. Broken links are left out.
// Failed, with the message, when the folder cannot be listed.
// Names that this system cannot turn into text (on Linux, bytes that are not UTF-8, as a zip made on
// Windows leaves them) cannot be opened under any name Qt makes of them: they are left out, and listed in
// *unreadable (as Qt shows them, with U+FFFD) when it is given.
Result<QStringList> listEntries(const QString &folder, QStringList *unreadable = nullptr);

// One entry of a folder with its kind, as one listing gives it without asking for each entry again.
struct FolderEntry
{
    QString name;
    bool folder = false; // a folder, or a link that leads to one
    bool link = false;   // a symbolic link (a junction or a link on Windows)
};
// Every file and folder of a folder as the simulator's platform sees them: hidden and system entries
// included, without "." and "..", the program's own leftovers, broken links and names this system
// cannot turn into text. In the file system's order; failed, with the message, when the folder cannot be
// listed. For passes that look up many names in one folder.
Result<QList<FolderEntry>> listFolder(const QString &folder);
// The entry of a listing named `name` and of that kind (a folder, or anything else): that very name when
// it is there, else the first in listing order that differs from it only in letter case, as the
// simulator's platform finds it. Nothing when there is none.
const FolderEntry *findEntry(const QList<FolderEntry> &entries, const QString &name, bool folder);

// Every entry of a folder, hidden and system ones included (backups keep their attributes, and a hidden
// backup is still a backup), in the file system's order.
QStringList listAllEntries(const QString &folder);

} // namespace hx::fs
