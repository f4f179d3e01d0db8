#include "backup/Restore.h"

#include "backup/BackupList.h"
#include "backup/BackupRing.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QFileInfo>
#include <QObject>

#include <algorithm>

namespace hx::restore {
namespace {

const QString kConfigName = QStringLiteral("aircraft.cfg");
const QString kOriginalName = QStringLiteral("aircraft.cfg.hxb.0");

} // namespace

// The chosen content is read before the safety copy is written: restoring the safety copy itself then
// swaps it with aircraft.cfg instead of losing it. Both writes replace their file in one move, so a
// failure never leaves a cut-off aircraft.cfg.
void restoreBackup(const QString &aircraftFolder, const QString &backupName)
{
    const QList<backuplist::BackupEntry> backups = backuplist::listBackups(aircraftFolder);
    const auto chosen = std::find_if(backups.cbegin(), backups.cend(),
                                     [&](const backuplist::BackupEntry &b) { return b.name == backupName; });
    if (chosen == backups.cend())
        throw FileError(QObject::tr("%1 is not a backup of the aircraft in %2; nothing was restored.")
                            .arg(backupName, fs::displayPath(aircraftFolder)));
    const QByteArray content = fs::readFile(fs::joinPath(aircraftFolder, chosen->name));

    const QString config = fs::resolveName(aircraftFolder, kConfigName);
    // An earlier safety copy is replaced under the name it has on the disk.
    QString safety = backupring::backupPath(config, kSafetyCopyNumber);
    const QString safetyName = QFileInfo(safety).fileName();
    for (const backuplist::BackupEntry &b : backups) {
        if (b.name.compare(safetyName, Qt::CaseInsensitive) == 0)
            safety = fs::joinPath(aircraftFolder, b.name);
    }
    fs::copyFile(config, safety);
    fs::writeFileAtomically(config, content);
}

QList<ReclaimItem> reclaimPlan(const QString &aircraftFolder)
{
    QList<ReclaimItem> plan;
    const QStringList entries = fs::listAllEntries(aircraftFolder);
    for (const QString &entry : entries) {
        const QString folder = fs::joinPath(aircraftFolder, entry);
        if (!fs::folderExists(folder))
            continue;
        const QString original = fs::resolveName(folder, kOriginalName);
        if (fs::fileExists(original))
            plan.append({entry, original, fs::resolveName(folder, kConfigName)});
    }
    return plan;
}

void reclaim(const ReclaimItem &item)
{
    fs::copyFile(item.original, item.config);
}

void reclaimAll(const QString &aircraftFolder)
{
    const QList<ReclaimItem> plan = reclaimPlan(aircraftFolder);
    for (const ReclaimItem &item : plan)
        reclaim(item);
}

} // namespace hx::restore
