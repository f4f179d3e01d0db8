// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fs/Identity.h"
#include "platform/Outcome.h"

#include <QList>
#include <QString>

#include <functional>

// Putting backups back: one chosen backup of one aircraft, or the original file of every active aircraft.
// A backup is read only when it is a plain file: Hangarix never makes one that is a link, and a link in
// an add-on's folder may lead anywhere on the disk.
namespace hx::restore {

// Done when the backup at `path` (`shown` naming it) may be read, else Refused with why not. Only a plain
// file is a backup Hangarix made: a link may lead anywhere on the disk, and a pipe or a device would never
// end.
Outcome checkBackupFile(const QString &path, const QString &shown);

// Reads a backup that checkBackupFile() let pass. A link put in its place since is not followed: the
// file read must be the one the name stands for now. Throws FileError. With `identity`, also the identity
// of the file read.
QByteArray readBackup(const QString &path, fs::FileIdentity *identity = nullptr);

// Puts the backup `backupName` of the aircraft in `aircraftFolder` back as its aircraft.cfg and keeps
// the configuration it replaces as aircraft.cfg.hxb.11 (restoring that safety copy itself swaps the two).
// The name must be one of the aircraft's backups as listed now. Without an aircraft.cfg there is nothing
// to keep: the backup's content becomes aircraft.cfg and the safety copy stays as it is.
// All or nothing: a name that is not one of the backups, a backup that is a link or no file, or an
// aircraft.cfg or safety copy that cannot be replaced, is Refused before anything is written, with the
// reasons; a failure on the way puts back what was changed and throws FileError, whose message says what
// was left changed if undoing failed too. Done says which backup came back and where the replaced
// configuration is kept.
Outcome restoreBackup(const QString &aircraftFolder, const QString &backupName);

// One aircraft that Reclaim all brings back to its original file.
struct ReclaimItem
{
    QString folderName; // the aircraft's folder inside the aircraft folder
    QString original;   // its aircraft.cfg.hxb.0
    QString config;     // its aircraft.cfg (it may be missing: the original then becomes it)
};

// Every entry of the aircraft folder that holds an entry named aircraft.cfg.hxb.0 (a link or a folder
// too, which checkReclaim() then names), in listing order. Disabled aircraft live elsewhere and are
// never part of it.
QList<ReclaimItem> reclaimPlan(const QString &aircraftFolder);

// Done when every aircraft of the plan can be reclaimed; else Refused, naming every aircraft whose original
// is a link or no file or whose aircraft.cfg cannot be replaced.
Outcome checkReclaim(const QList<ReclaimItem> &plan);

// Copies the original over aircraft.cfg (crash-safe; no safety copy, no backup). Throws FileError.
void reclaim(const ReclaimItem &item);

// The whole plan of the aircraft folder: checked first (Refused as checkReclaim() says, changing nothing),
// then carried out in order, `reclaimed` told of each aircraft done. The first failure ends the run with
// FileError; the aircraft handled before it stay reclaimed and the message names them and those left as
// they were. Done says how many aircraft were reclaimed.
Outcome reclaimAll(const QString &aircraftFolder,
                   const std::function<void(const ReclaimItem &)> &reclaimed = nullptr);

} // namespace hx::restore
