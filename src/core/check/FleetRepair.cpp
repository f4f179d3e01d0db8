// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/check/FleetCheck.h"

#include "core/check/FleetCheckRules.h"
#include "core/document/AircraftConfig.h"
#include "core/fleet/Variations.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Identity.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Permissions.h"
#include "platform/fs/Read.h"
#include "platform/WriterLock.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <algorithm>

namespace hx::check {

namespace {

// The findings a repair mends: the fltsim family numbered again, broken variations disabled.
bool repairable(Kind kind)
{
    return kind == Kind::NumberingGap || kind == Kind::MissingModel || kind == Kind::MissingTexture;
}

QString shown(const QByteArray &section)
{
    return QLatin1Char('[') + cp1252::decode(section) + QLatin1Char(']');
}

// What one aircraft's repair comes to: its steps, and the errors it leaves among those a repair mends.
struct AircraftRepair
{
    QList<RepairStep> steps;
    bool save = false;
    int remaining = 0;
};

// The folders a variation needs and lacks ("model.x", "texture.1"), the way the check finds them.
class MissingFolders
{
public:
    explicit MissingFolders(const FolderIndex &folder) : m_folder(folder) {}

    QStringList of(const AircraftConfig &doc, int position)
    {
        QStringList missing;
        for (const FolderKind &kind : kFolderKinds) {
            if (kind.missing != Kind::MissingModel && kind.missing != Kind::MissingTexture)
                continue;
            const QString name = folderNameFor(kind.key, doc.readValueAt(position, kind.key));
            auto it = m_exists.find(name);
            if (it == m_exists.end())
                it = m_exists.insert(name, m_folder.resolve(name, EntryKind::Folder).has_value());
            if (!*it)
                missing << name;
        }
        return missing;
    }

private:
    const FolderIndex &m_folder;
    QHash<QString, bool> m_exists;
};

RepairStep failed(const QString &folder, const QString &why)
{
    return {RepairStep::Failed, folder, {}, why};
}

// Numbers the fltsim family of `doc` without gaps and disables its broken variations, as the steps say.
AircraftRepair plan(AircraftConfig &doc, const FolderIndex &index, const QString &folderName)
{
    AircraftRepair repair;
    const QList<QByteArray> headersBefore = doc.sectionList();
    const VariationFamily family = readFamily(doc);
    const bool gaps = std::any_of(family.members.cbegin(), family.members.cend(),
                                  [](const FamilyMember &m) { return m.state != FamilyMember::Seen; });
    if (gaps)
        variations::renumber(doc, variations::kActivePrefix);

    // Every variation is seen once numbered again; those whose folders are missing are disabled, but the
    // aircraft keeps one active variation (the first), as Disable never takes the last one.
    MissingFolders missingFolders(index);
    QList<std::pair<const FamilyMember *, QStringList>> broken;
    for (const FamilyMember &member : family.members) {
        const QStringList missing = missingFolders.of(doc, member.position);
        if (!missing.isEmpty())
            broken.append({&member, missing});
    }
    const bool keepFirst = !broken.isEmpty() && broken.size() == family.members.size();
    QSet<int> disabled;
    for (qsizetype i = keepFirst ? 1 : 0; i < broken.size(); ++i) {
        const int position = broken.at(i).first->position;
        doc.renameSectionAt(position, "removed " + doc.sections().at(position).name);
        disabled.insert(position);
    }
    if (!disabled.isEmpty()) {
        variations::renumber(doc, variations::kActivePrefix);
        variations::renumber(doc, variations::kDisabledPrefix);
        repair.save = true;
    }

    // Every header the numbering changed is named as the document now holds it: an active variation after
    // a gap or after one disabled now takes a lower number, and the disabled family is numbered anew
    // around the sections disabled now (which are named in their own steps).
    QStringList renamed;
    for (int i = 0; i < headersBefore.size(); ++i) {
        const QByteArray &now = doc.sections().at(i).name;
        if (now != headersBefore.at(i) && !disabled.contains(i))
            renamed << QObject::tr("%1 to %2").arg(shown(headersBefore.at(i)), shown(now));
    }
    if (gaps || !renamed.isEmpty()) {
        QString detail;
        if (gaps)
            detail = renamed.isEmpty() ? QObject::tr("Numbered without gaps.")
                                       : QObject::tr("Numbered without gaps: %1.").arg(renamed.join(u", "));
        else
            detail = QObject::tr("Numbered again: %1.").arg(renamed.join(u", "));
        repair.steps << RepairStep{RepairStep::Renumber, folderName, {}, detail};
        repair.save = true;
    }
    for (qsizetype i = 0; i < broken.size(); ++i) {
        const auto &[member, missing] = broken.at(i);
        const QString lacking =
            QObject::tr("There is no folder \"%1\"").arg(missing.join(QStringLiteral("\" or \"")));
        if (keepFirst && i == 0) {
            repair.steps << RepairStep{RepairStep::Keep, folderName, member->name,
                                       QObject::tr("%1, but it is the aircraft's last active variation: left "
                                                   "active. Remove the aircraft, or put the folder back.")
                                           .arg(lacking)};
            repair.remaining += int(missing.size());
        } else {
            repair.steps << RepairStep{
                RepairStep::Disable, folderName, member->name,
                QObject::tr("%1; now %2.").arg(lacking, shown(doc.sections().at(member->position).name))};
        }
    }
    return repair;
}

// The save of a file without the prolog line writes that line first, as every first open does, without
// a backup: the one backup then holds the file with it.
RepairStep prologStep(const QString &folderName)
{
    return {RepairStep::Prolog,
            folderName,
            {},
            QObject::tr("The file lacks the line %1: the repair adds the program's first line and Windows "
                        "line ends first, and its backup then holds the file with them.")
                .arg(QLatin1String(AircraftConfig::prologHeader))};
}

// Plans the repair of one aircraft.cfg from what it holds now and, unless `dryRun`, saves it once through
// the backup ring. A file that cannot be read, changed or saved is a Failed step and keeps its content;
// a file with nothing to save is only read. Whatever would stop the save before it writes (a read-only
// file, a folder that takes no new files) is asked in the dry run too, so that it fails alike.
AircraftRepair repairAircraft(const FleetPaths &paths, const QString &folderName, bool dryRun)
{
    AircraftRepair failure;
    const QString cfg = AircraftConfig::configPath(paths.aircraftFolder, folderName);
    if (!fs::fileExists(cfg)) {
        failure.steps << failed(folderName,
                                AircraftConfig::notFound(paths.aircraftFolder, folderName).message);
        return failure;
    }
    if (fs::isReadOnly(cfg)) {
        failure.steps << failed(
            folderName,
            QObject::tr("%1 was not changed: %2.").arg(fs::displayPath(cfg), fs::readOnlyReason(cfg)));
        return failure;
    }
    const QString folder = fs::withTrailingSeparator(fs::joinPath(paths.aircraftFolder, folderName));
    const Result<QList<fs::FolderEntry>> listed = fs::listFolder(folder);
    const FolderIndex index(folder, listed.valueOr({}));
    if (!listed) {
        failure.steps << failed(folderName,
                                QObject::tr("Cannot list the folder %1; nothing was changed in it.")
                                    .arg(fs::displayPath(folder)));
        return failure;
    }
    try {
        fs::FileIdentity readAs;
        const QByteArray bytes = fs::readFile(cfg, &readAs);
        AircraftConfig doc = AircraftConfig::fromFileBytes(cfg, bytes);
        AircraftRepair repair = plan(doc, index, folderName);
        if (!repair.save)
            return repair;
        // The prolog line and the save each stage a new file beside aircraft.cfg.
        if (const Outcome creatable = fs::checkCreatable(fs::joinPath(paths.aircraftFolder, folderName));
            !creatable.isDone()) {
            failure.steps << failed(
                folderName,
                QObject::tr("%1 was not changed. %2").arg(fs::displayPath(cfg), creatable.message));
            return failure;
        }
        const bool prolog = AircraftConfig::needsProlog(cfg, bytes);
        if (dryRun) {
            if (prolog)
                repair.steps.prepend(prologStep(folderName));
            return repair;
        }
        // The save opens what was read as every change does (the prolog line first, refused when another
        // program has saved the file since) and plans again on it: the same steps, on places the prolog
        // section moved by one.
        AircraftConfig opened = AircraftConfig::openReadAddingProlog(cfg, bytes, readAs);
        repair = plan(opened, index, folderName);
        if (prolog)
            repair.steps.prepend(prologStep(folderName));
        opened.saveWithBackup();
        return repair;
    } catch (const FileError &e) {
        failure.steps << failed(folderName, e.message());
        return failure;
    }
}

} // namespace

QString actionName(RepairStep::Action action)
{
    switch (action) {
    case RepairStep::Renumber:
        return QStringLiteral("renumber");
    case RepairStep::Disable:
        return QStringLiteral("disable");
    case RepairStep::Keep:
        return QStringLiteral("keep");
    case RepairStep::Prolog:
        return QStringLiteral("prolog");
    case RepairStep::Failed:
        break;
    }
    return QStringLiteral("failed");
}

RepairRun repairFleet(const FleetPaths &paths, const CheckResult &result, bool dryRun)
{
    RepairRun run;
    // The aircraft to repair, in the order of the findings (by folder), each once; and the errors found
    // among those, which stay should its repair fail.
    QStringList folders;
    QHash<QString, int> mendable;
    for (const Finding &finding : result.findings) {
        if (finding.severity() != Severity::Error)
            continue;
        if (!repairable(finding.kind)) {
            ++run.remainingErrors;
            continue;
        }
        if (!mendable.contains(finding.folder))
            folders << finding.folder;
        ++mendable[finding.folder];
    }
    std::optional<WriterLock> lock;
    if (!dryRun && !folders.isEmpty())
        lock.emplace(WriterLock::ofSimulator(paths.simulatorFolder));
    for (const QString &folder : std::as_const(folders)) {
        const AircraftRepair repair = repairAircraft(paths, folder, dryRun);
        run.steps += repair.steps;
        if (!repair.steps.isEmpty() && repair.steps.first().action == RepairStep::Failed)
            run.remainingErrors += mendable.value(folder);
        else
            run.remainingErrors += repair.remaining;
        if (repair.save)
            ++run.filesRepaired;
    }
    return run;
}

} // namespace hx::check
