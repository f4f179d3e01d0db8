// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What putting one aircraft.cfg in place of another would change, by section and key as the simulator
// reads the file: section names and keys without regard to letter case, comments and blank lines no part
// of it, line ends and the order of the sections no difference. Texts stay the stored bytes.
namespace hx::configdiff {

enum class Change
{
    Added,   // only in the new file
    Removed, // only in the old file
    Changed,
    Unchanged
};

struct KeyDiff
{
    Change change = Change::Unchanged;
    QByteArray key;      // as the new file spells it (the old file for a removed key)
    QByteArray oldValue; // the text after "=", blanks around it taken off; empty when added
    QByteArray newValue; // the same in the new file; empty when removed
};

struct SectionDiff
{
    Change change = Change::Unchanged;
    QByteArray name; // as the new file spells it (the old file for a removed section)
    // Every key, unchanged ones too: in the new file's order, a removed key after the one it followed in
    // the old file.
    QList<KeyDiff> keys;
    int unchangedKeys = 0;
};

struct ConfigDiff
{
    // In the new file's order, a removed section after the one it followed in the old file.
    QList<SectionDiff> sections;

    // True when the simulator reads both files alike.
    bool identical() const;
};

// Compares the bytes of two aircraft.cfg files; `oldPath` and `newPath` only name them in a message.
// Throws FileError when one is not single-byte text.
ConfigDiff compare(const QString &oldPath, const QByteArray &oldBytes, const QString &newPath,
                   const QByteArray &newBytes);

// Two files of one aircraft read for a comparison: what restoring the backup would change in the other.
struct BackupComparison
{
    QString oldPath; // the file restoring would replace: aircraft.cfg, or a second backup
    QString newPath; // the backup
    ConfigDiff diff;
};

// Done when `name` can name an entry of an aircraft's folder; Refused when a separator, "..", a drive colon
// or a control character would lead elsewhere.
Outcome checkEntryName(const QString &name);

// Compares the backup `backupName` of the aircraft in `aircraftFolder` with `otherName`, another of its
// backups, or with its aircraft.cfg when `otherName` is empty or "aircraft.cfg". Each name must be a
// backup as listBackups() lists it now, and a plain file (as a restore reads it). A missing aircraft.cfg
// compares as an empty file: restoring the backup then adds all of it. Each file is read once. Throws
// FileError when a file cannot be read or is not single-byte text. Refused when a name is no backup of the
// aircraft or the backup is not read.
Result<BackupComparison> compareBackup(const QString &aircraftFolder, const QString &backupName,
                                       const QString &otherName = {});

} // namespace hx::configdiff
