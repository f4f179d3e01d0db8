// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/backup/Restore.h"

#include "core/backup/BackupList.h"
#include "core/document/BackupRing.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Copy.h"
#include "platform/fs/Entries.h"
#include "platform/fs/Identity.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/fs/StagedFile.h"
#include "platform/WriterLock.h"

#include <QFileInfo>
#include <QObject>

#include <algorithm>

namespace hx::restore {
namespace {

const QString kConfigName = QStringLiteral("aircraft.cfg");
const QString kOriginalName = QStringLiteral("aircraft.cfg.hxb.0");

// What the status bar says after a restore that replaced aircraft.cfg.
QString restoredText(const QString &backupName, const QString &safetyPath)
{
    return QObject::tr("Restored %1 \u2014 the replaced file is %2")
        .arg(backupName, QFileInfo(safetyPath).fileName());
}

QString nothingRestored()
{
    return QObject::tr("Nothing was restored.");
}

// The reasons found, each a sentence of its own.
QString sentences(const QStringList &reasons)
{
    QStringList out;
    for (const QString &reason : reasons) {
        if (!reason.isEmpty())
            out << (reason.endsWith(QLatin1Char('.')) ? reason : reason + QLatin1Char('.'));
    }
    return out.join(QLatin1Char(' '));
}

// Why the file at `path` cannot be replaced; empty when it can, or when there is none.
QString unreplaceable(const QString &path, const QString &shown)
{
    if (!fs::exists(path))
        return {};
    if (fs::isReadOnly(path))
        return QObject::tr("%1 cannot be replaced: %2").arg(shown, fs::readOnlyReason(path));
    if (!QFileInfo(path).isFile())
        return QObject::tr("%1 is not a file").arg(shown);
    try {
        fs::checkReplaceable(path);
    } catch (const FileError &e) {
        return e.message();
    }
    return {};
}

// After aircraft.cfg could not be replaced, the safety copy goes back to what it was; what the user is
// told about it.
QString undoSafetyCopy(const QString &safety, bool existed, const QByteArray &earlier)
{
    const QString shown = fs::displayPath(safety);
    try {
        if (existed) {
            fs::writeFileAtomically(safety, earlier);
        } else {
            if (const Outcome removed = fs::removeFile(safety); !removed.isDone())
                return QObject::tr(
                           "aircraft.cfg was not changed, but %1 now holds a copy of it and could not "
                           "be deleted: %2")
                    .arg(shown, removed.message);
        }
    } catch (const FileError &e) {
        return QObject::tr("aircraft.cfg was not changed, but %1 now holds a copy of it; its earlier content "
                           "could not be put back: %2")
            .arg(shown, e.message());
    }
    return nothingRestored();
}

QString reclaimProblem(const ReclaimItem &item)
{
    return sentences({checkBackupFile(item.original, QFileInfo(item.original).fileName()).message,
                      unreplaceable(item.config, QFileInfo(item.config).fileName())});
}

// The end of a run stopped by `failure` at plan.at(stopped): which aircraft are reclaimed, which not.
QString stoppedText(const QList<ReclaimItem> &plan, qsizetype stopped, const QString &failure)
{
    QStringList done;
    QStringList left;
    for (qsizetype i = 0; i < plan.size(); ++i)
        (i < stopped ? done : left) << plan.at(i).folderName;
    return QObject::tr(
               "%1\nReclaim all stopped at %2. Reclaimed before the failure: %3. Left as they were: %4.")
        .arg(failure, plan.at(stopped).folderName,
             done.isEmpty() ? QObject::tr("none") : done.join(QStringLiteral(", ")),
             left.join(QStringLiteral(", ")));
}

// Restoring the safety copy swaps it with aircraft.cfg, and each of the two configurations must stay whole
// somewhere at every moment. aircraft.cfg's is first kept under a third name beside them (a second name
// of the same file where the disk allows), then aircraft.cfg takes the safety copy's, then the safety copy
// takes aircraft.cfg's, and the third name goes. A kill in between leaves that name for the user to find
// among the backups; one that only repeats aircraft.cfg or the safety copy is taken away by the next swap.
void swapWithSafetyCopy(const QString &config, const QString &safety, const QByteArray &current,
                        fs::StagedFile &restored, fs::StagedFile &safetyCopy)
{
    const QString held = safety + QStringLiteral(".swap");
    try {
        if (fs::exists(held)) {
            const QByteArray heldContent = readBackup(held);
            if (heldContent != fs::readFile(config) && heldContent != fs::readFile(safety))
                throw FileError(QObject::tr("%1 holds a configuration that an interrupted restore left "
                                            "there; restore it or move it away first")
                                    .arg(fs::displayPath(held)));
            if (const Outcome removed = fs::removeFile(held); !removed.isDone())
                throw FileError(removed.message);
        }
        if (!fs::keepVersion(config, held).isDone())
            throw FileError(QObject::tr("Cannot keep %1 as %2: the name was taken meanwhile")
                                .arg(fs::displayPath(config), fs::displayPath(held)));
    } catch (const FileError &e) {
        throw FileError(sentences({e.message(), nothingRestored()}));
    }
    try {
        restored.commit();
    } catch (const FileError &e) {
        // A second name of aircraft.cfg as it still is: nothing is lost if it stays.
        const Outcome removed = fs::removeFile(held);
        throw FileError(sentences({e.message(), nothingRestored(), removed.message}));
    }
    try {
        safetyCopy.commit();
    } catch (const FileError &e) {
        // aircraft.cfg goes back to what it was; the third name still holds it should that fail too.
        try {
            fs::writeFileAtomically(config, current);
        } catch (const FileError &undo) {
            throw FileError(sentences({e.message(), undo.message(),
                                       QObject::tr("aircraft.cfg holds the safety copy's configuration now; "
                                                   "the one it replaced is kept as %1")
                                           .arg(fs::displayPath(held))}));
        }
        const Outcome removed = fs::removeFile(held); // it repeats aircraft.cfg again
        throw FileError(sentences({e.message(), nothingRestored(), removed.message}));
    }
    if (const Outcome removed = fs::removeFile(held); !removed.isDone())
        throw FileError(sentences({QObject::tr("The safety copy was restored, but %1, which repeats it now, "
                                               "could not be deleted")
                                       .arg(fs::displayPath(held)),
                                   removed.message}));
}

// The writer lock of the aircraft's simulator, or the restore is refused with what keeps it.
WriterLock lockForRestore(const QString &aircraftFolder)
{
    try {
        return WriterLock::ofAircraft(aircraftFolder);
    } catch (const FileError &e) {
        throw FileError(sentences({e.message(), nothingRestored()}));
    }
}

} // namespace

Outcome checkBackupFile(const QString &path, const QString &shown)
{
    if (fs::isLink(path))
        return Outcome::refused(QObject::tr("%1 is a link to another file, and Hangarix never makes a backup "
                                            "that is a link: it was not read")
                                    .arg(shown));
    if (!QFileInfo(path).isFile())
        return Outcome::refused(QObject::tr("%1 is not a file").arg(shown));
    return Outcome::done();
}

QByteArray readBackup(const QString &path, fs::FileIdentity *identity)
{
    fs::FileIdentity read;
    QByteArray content = fs::readFile(path, &read);
    if (read != fs::fileIdentity(path))
        throw FileError(QObject::tr("%1 was changed while Hangarix read it.").arg(fs::displayPath(path)));
    if (identity)
        *identity = read;
    return content;
}

// Every check comes before the first write. The new aircraft.cfg is staged whole before the safety copy
// changes, so a full disk stops the restore while nothing has changed. The safety copy is then replaced
// first: a kill between the two steps leaves aircraft.cfg as it was and its copy in the safety copy,
// never a configuration that is nowhere any more. Each step replaces its file in one move.
Outcome restoreBackup(const QString &aircraftFolder, const QString &backupName)
{
    const WriterLock lock = lockForRestore(aircraftFolder);
    const QList<backuplist::BackupEntry> backups = backuplist::listBackups(aircraftFolder);
    const auto chosen = std::find_if(backups.cbegin(), backups.cend(),
                                     [&](const backuplist::BackupEntry &b) { return b.name == backupName; });
    if (chosen == backups.cend())
        return Outcome::refused(QObject::tr("%1 is not a backup of the aircraft in %2; nothing was restored.")
                                    .arg(backupName, fs::displayPath(aircraftFolder)));
    const QString chosenPath = fs::joinPath(aircraftFolder, chosen->name);

    const QString config = fs::resolveName(aircraftFolder, kConfigName);
    const bool replacing = fs::exists(config);
    // An earlier safety copy is replaced under the name it has on the disk.
    QString safety = backupring::backupPath(config, backupring::kSafetyCopyNumber);
    const QString safetyName = QFileInfo(safety).fileName();
    for (const backuplist::BackupEntry &b : backups) {
        if (b.name.compare(safetyName, Qt::CaseInsensitive) == 0)
            safety = fs::joinPath(aircraftFolder, b.name);
    }
    const bool swapping = safety == chosenPath;

    QStringList problems{checkBackupFile(chosenPath, fs::displayPath(chosenPath)).message,
                         unreplaceable(config, fs::displayPath(config))};
    // The safety copy is only written over when there is an aircraft.cfg to keep.
    if (replacing && !(swapping && !problems.first().isEmpty()))
        problems << unreplaceable(safety, fs::displayPath(safety));
    if (const QString refusal = sentences(problems); !refusal.isEmpty())
        return Outcome::refused(refusal + QLatin1Char(' ') + nothingRestored());

    fs::removeLeftovers(aircraftFolder);
    fs::StagedFile restored(config);
    fs::StagedFile safetyCopy(safety);
    const bool hadSafety = fs::exists(safety);
    QByteArray earlierSafety;
    QByteArray current;
    try {
        fs::FileIdentity chosenRead;
        const QByteArray content = readBackup(chosenPath, &chosenRead);
        if (!replacing) {
            // Without aircraft.cfg there is nothing to keep: the backup's content becomes aircraft.cfg,
            // unless another program has made one meanwhile.
            restored.expectUnchanged(fs::FileIdentity{});
            restored.write(content);
            restored.commit();
            return Outcome::done(QObject::tr("Restored %1 as aircraft.cfg").arg(chosen->name));
        }
        fs::FileIdentity configRead;
        current = fs::readFile(config, &configRead);
        fs::FileIdentity safetyRead; // none: the safety copy is a new file
        if (swapping) {
            earlierSafety = content;
            safetyRead = chosenRead;
        } else if (hadSafety) {
            earlierSafety = readBackup(safety, &safetyRead);
        }
        // The safety copy holds exactly the version that aircraft.cfg loses, and what it held before can
        // be put back.
        restored.expectUnchanged(configRead);
        restored.write(content);
        safetyCopy.expectUnchanged(safetyRead);
        safetyCopy.write(current);
        if (!swapping)
            safetyCopy.commit();
    } catch (const FileError &e) {
        throw FileError(sentences({e.message(), nothingRestored()}));
    }
    if (swapping) {
        swapWithSafetyCopy(config, safety, current, restored, safetyCopy);
        return Outcome::done(restoredText(chosen->name, safety));
    }

    try {
        restored.commit();
    } catch (const FileError &e) {
        throw FileError(sentences({e.message(), undoSafetyCopy(safety, hadSafety, earlierSafety)}));
    }
    return Outcome::done(restoredText(chosen->name, safety));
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
        if (fs::exists(original))
            plan.append({entry, original, fs::resolveName(folder, kConfigName)});
    }
    return plan;
}

Outcome checkReclaim(const QList<ReclaimItem> &plan)
{
    QStringList refused;
    for (const ReclaimItem &item : plan) {
        if (const QString problem = reclaimProblem(item); !problem.isEmpty())
            refused << item.folderName + QStringLiteral(": ") + problem;
    }
    if (refused.isEmpty())
        return Outcome::done();
    return Outcome::refused(QObject::tr("Reclaim all changed nothing: %1 aircraft cannot be reclaimed.\n%2")
                                .arg(refused.size())
                                .arg(refused.join(QLatin1Char('\n'))));
}

void reclaim(const ReclaimItem &item)
{
    const WriterLock lock = WriterLock::ofAircraftFile(item.config);
    if (const QString problem = reclaimProblem(item); !problem.isEmpty())
        throw FileError(item.folderName + QStringLiteral(": ") + problem);
    fs::writeFileAtomically(item.config, readBackup(item.original));
}

Outcome reclaimAll(const QString &aircraftFolder, const std::function<void(const ReclaimItem &)> &reclaimed)
{
    const WriterLock lock = WriterLock::ofFleetFolder(aircraftFolder);
    const QList<ReclaimItem> plan = reclaimPlan(aircraftFolder);
    if (Outcome checked = checkReclaim(plan); !checked.isDone())
        return checked;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        try {
            reclaim(plan.at(i));
        } catch (const FileError &e) {
            throw FileError(stoppedText(plan, i, e.message()));
        }
        if (reclaimed)
            reclaimed(plan.at(i));
    }
    return Outcome::done(QObject::tr("Reclaimed the original aircraft.cfg of %1 aircraft").arg(plan.size()));
}

} // namespace hx::restore
