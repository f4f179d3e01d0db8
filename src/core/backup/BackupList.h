// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// The backups of one aircraft as the restore page and the console list them: every entry beside
// aircraft.cfg whose name starts with "aircraft.cfg.hxb.", the first of them being the file as it was
// before the program first saved it.
namespace hx::backuplist {

struct BackupEntry
{
    QString name;       // the entry's name as stored on the disk
    QDateTime modified; // its last change, local time
};

// Every entry of `aircraftFolder` whose name starts with "aircraft.cfg.hxb." without regard to letter
// case: files and folders, hidden, system and read-only ones too (a hidden backup is still a backup).
// In the order of their numbers (".2" before ".10"); names without a number after them, by name without
// regard to letter case.
QList<BackupEntry> listBackups(const QString &aircraftFolder);

// What a backup entry of the restore page reads: name, "    ;    ", date and time in the locale's short
// date and long time format (no time at midnight), and the original's label on the first entry.
QString backupCaption(const BackupEntry &entry, bool first, const QLocale &locale = QLocale());

// The date and time part of the caption alone.
QString captionDate(const QDateTime &modified, const QLocale &locale);

// The date and time as the console prints them: ISO 8601 local time, YYYY-MM-DDTHH:MM:SS.
QString isoLocal(const QDateTime &modified);

} // namespace hx::backuplist
