#pragma once

#include <QList>
#include <QString>

// Putting backups back: one chosen backup of one aircraft, or the original file of every active aircraft.
namespace hx::restore {

// The backup number that holds the configuration a restore replaced.
constexpr int kSafetyCopyNumber = 11;

// Puts the backup `backupName` of the aircraft in `aircraftFolder` back as its aircraft.cfg and keeps
// the configuration it replaces as aircraft.cfg.hxb.11. The name must be one of the aircraft's backups
// as listed now. If the safety copy cannot be made nothing changes; if aircraft.cfg cannot be written it
// keeps its content and the safety copy stays. Throws FileError.
void restoreBackup(const QString &aircraftFolder, const QString &backupName);

// One aircraft that Reclaim all brings back to its original file.
struct ReclaimItem
{
    QString folderName; // the aircraft's folder inside the aircraft folder
    QString original;   // its aircraft.cfg.hxb.0
    QString config;     // its aircraft.cfg
};

// Every entry of the aircraft folder that holds an aircraft.cfg.hxb.0 file, in listing order. Disabled
// aircraft live elsewhere and are never part of it.
QList<ReclaimItem> reclaimPlan(const QString &aircraftFolder);

// Copies the original over aircraft.cfg (crash-safe; no safety copy, no backup). Throws FileError.
void reclaim(const ReclaimItem &item);

// The whole plan in order; the first failure ends the run and the aircraft handled before it stay
// restored. Throws FileError.
void reclaimAll(const QString &aircraftFolder);

} // namespace hx::restore
