// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gauges/GaugeRun.h"

#include "core/document/AircraftConfig.h"
#include "core/gauges/GaugeFiles.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Copy.h"
#include "platform/fs/Entries.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Rename.h"
#include "platform/fs/StagedFile.h"
#include "platform/WriterLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace hx::gauges {

namespace {

const QString kReportName = QStringLiteral("missingGauges.xml");

// Every listed entry whose name holds ".cab" or ".gau" anywhere is a candidate: "old.gau.bak" too, and a
// folder "x.gau" (which is counted but never moved).
bool isCandidateName(const QString &name)
{
    return name.contains(QLatin1String(".cab"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String(".gau"), Qt::CaseInsensitive);
}

// The name with its extension (from the last ".") replaced by ".cab"; ".cab" appended when it has none.
QString cabinetName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".cab");
}

QString gaugesFolderOf(const QString &simulator)
{
    return fs::withTrailingSeparator(fs::resolveName(simulator, QStringLiteral("Gauges")));
}

QString removedGaugesFolderOf(const QString &simulator)
{
    return fs::withTrailingSeparator(fs::resolveName(simulator, QStringLiteral("GaugesRemoved")));
}

QString simulatorPath(const QString &directoryBox)
{
    return fs::withTrailingSeparator(QDir::fromNativeSeparators(directoryBox));
}

// An orphan that cannot go into the removed-gauges folder under its own name is tried as its cabinet
// file: a gauge that comes as both keeps only one of them in the removed-gauges folder.
void planMove(GaugeScanState &state, const QString &name, GaugeRunResult &result)
{
    GaugeFiles &files = *state.files;
    if (!files.findFile(state.gaugesFolder, name))
        return; // a folder
    if (files.noteMove(state.gaugesFolder, name, state.removedGaugesFolder)) {
        result.moved.append(name);
        return;
    }
    const std::optional<QString> cabinet = files.findFile(state.gaugesFolder, cabinetName(name));
    if (!cabinet)
        return;
    const QString cabinetFile = QDir(*cabinet).dirName();
    if (files.noteMove(state.gaugesFolder, cabinetFile, state.removedGaugesFolder))
        result.moved.append(cabinetFile);
    else
        --result.foundCount;
}

// The rows of `table` in `order` (positions the grid shows them in), then any row the order left out.
void appendRows(QList<AircraftVisit> &visits, const CatalogueTable<AircraftRow> &table,
                const std::optional<QList<int>> &order, const QString &baseFolder)
{
    QList<bool> visited(table.size(), false);
    const auto visit = [&](int i) {
        if (i < 0 || i >= table.size() || visited.at(i))
            return;
        visited[i] = true;
        const AircraftRow &row = table.at(i);
        visits.append({fs::joinPath(baseFolder, row.directory), cp1252::decode(row.type)});
    };
    if (order) {
        for (const int i : *order)
            visit(i);
    }
    for (int i = 0; i < table.size(); ++i)
        visit(i);
}

// The folders of `baseFolder` that hold an aircraft.cfg the fleet scan could not take into `table`
// (unreadable, UTF-16, read-only without the prolog line): the simulator still loads those aircraft, so
// their panels count. They go under their folder names, in listing order.
void appendLeftOut(QList<AircraftVisit> &visits, const CatalogueTable<AircraftRow> &table,
                   const QString &baseFolder)
{
    QSet<QString> known;
    known.reserve(table.size());
    for (const AircraftRow &row : table.rows())
        known.insert(row.directory);
    for (const QString &entry : fs::listEntries(baseFolder).valueOr({})) {
        if (!known.contains(entry) && fs::fileExists(AircraftConfig::configPath(baseFolder, entry)))
            visits.append({fs::joinPath(baseFolder, entry), entry});
    }
}

// What a real run has changed so far, for the message when a later change fails.
struct Changes
{
    QStringList lines;

    QString after(const QString &failure) const
    {
        if (lines.isEmpty())
            return failure;
        return failure + QStringLiteral("\r\nThe gauge run had changed these files before it stopped:\r\n") +
               lines.join(QStringLiteral("\r\n"));
    }
};

// Carries out the plan in `result`: the moves, the copies, then the report. What did not happen because
// a name was taken meanwhile is taken out of the result again.
void applyPlan(const GaugeScanState &state, GaugeRunResult &result, fs::StagedFile &report)
{
    Changes changes;
    try {
        QStringList moved;
        for (const QString &name : std::as_const(result.moved)) {
            const QString from = fs::joinPath(state.gaugesFolder, name);
            const QString to = fs::joinPath(state.removedGaugesFolder, name);
            const Outcome renamed = fs::renameNoReplace(from, to);
            switch (renamed.kind) {
            case Outcome::Done:
                moved.append(name);
                changes.lines.append(
                    QStringLiteral("Moved %1 to %2").arg(fs::displayPath(from), fs::displayPath(to)));
                break;
            case Outcome::Refused:
                break; // stays in the gauges folder, where it counts as active
            case Outcome::Missing:
            case Outcome::Failed:
                result.moved = moved;
                throw FileError(renamed.message);
            }
        }
        result.moved = moved;
        result.movedCount = int(moved.size());

        QList<RecoveredGauge> copied;
        for (const RecoveredGauge &gauge : std::as_const(result.recovered)) {
            const QString target = fs::joinPath(state.gaugesFolder, gauge.name);
            if (!fs::copyFileNoReplace(gauge.source, target).isDone()) {
                result.kept.append({gauge.name, gauge.source});
                continue;
            }
            copied.append(gauge);
            changes.lines.append(QStringLiteral("Copied %1 to %2")
                                     .arg(fs::displayPath(gauge.source), fs::displayPath(target)));
        }
        result.recovered = copied;
        result.recoveredCount = int(copied.size());

        report.write(missingGaugesXml(result.missingGauges));
        report.commit();
    } catch (const FileError &e) {
        throw FileError(changes.after(e.message()));
    }
}

} // namespace

void checkRunTargets(const QString &simulatorFolder, const FleetPaths &paths)
{
    // Asked without the trailing separator, which would make a file of that name look absent.
    const QString removed = fs::resolveName(simulatorPath(simulatorFolder), QStringLiteral("GaugesRemoved"));
    if (fs::exists(removed) && !fs::folderExists(removed))
        throw FileError(QStringLiteral("Cannot create ") +
                        fs::displayPath(fs::withTrailingSeparator(removed)));

    const QString report = fs::resolveName(paths.aircraftFolder, kReportName);
    const QString what = QStringLiteral("Cannot write %1: ").arg(fs::displayPath(report));
    if (fs::isLink(report) || fs::isReadOnly(report))
        throw FileError(what + fs::readOnlyReason(report) + QLatin1Char('.'));
    if (fs::folderExists(report))
        throw FileError(what + QStringLiteral("a folder of that name is in the way."));
}

Outcome runGaugeCleanup(const GaugeRunInput &input, GaugeRunResult &result)
{
    // Without the aircraft folder no panel can be read, and every gauge would look unused.
    if (!fs::folderExists(input.fleetPaths.aircraftFolder))
        return Outcome::missing(missingAircraftFolder(input.fleetPaths.aircraftFolder).text());
    std::optional<WriterLock> lock;
    if (!input.dryRun)
        lock.emplace(WriterLock::ofSimulator(input.fleetPaths.simulatorFolder));
    checkRunTargets(input.simulatorFolder, input.fleetPaths);

    const QString simulator = simulatorPath(input.simulatorFolder);
    GaugeFiles files;
    GaugeScanState state;
    state.files = &files;
    state.progressStep = input.progressStep;
    state.gaugesFolder = gaugesFolderOf(simulator);
    state.removedGaugesFolder = removedGaugesFolderOf(simulator);
    result.gaugesFolder = state.gaugesFolder;
    result.removedGaugesFolder = state.removedGaugesFolder;
    result.reportPath = fs::resolveName(input.fleetPaths.aircraftFolder, kReportName);

    if (!input.dryRun && !fs::folderExists(state.removedGaugesFolder)) {
        if (const Outcome made = fs::createFolder(state.removedGaugesFolder); !made.isDone())
            throw FileError(made.message);
    }

    const Result<QStringList> listed = fs::listEntries(state.gaugesFolder);
    if (!listed)
        return Outcome::missing(missingGaugesFolder(state.gaugesFolder).text());
    const QStringList &entries = *listed;
    // What a killed run left half made goes first. The report is then staged before anything moves: a
    // folder that takes no new file stops the run here.
    fs::StagedFile report(result.reportPath);
    if (!input.dryRun) {
        fs::removeLeftovers(state.gaugesFolder);
        fs::removeLeftovers(QFileInfo(result.reportPath).path());
        report.write({});
    }

    // Each name of the gauges folder (thousands) is folded once, for every index that needs it.
    QStringList folded;
    folded.reserve(entries.size());
    for (const QString &name : entries) {
        folded.append(GaugeNameList::fold(name));
        if (isCandidateName(name)) {
            state.candidates.append(name, folded.constLast());
            if (folded.constLast().endsWith(QLatin1String(".gau")) ||
                folded.constLast().endsWith(QLatin1String(".cab")))
                state.listedNames.insert(folded.constLast().chopped(4));
        }
    }
    files.seed(state.gaugesFolder, entries, &folded);
    result.foundCount = state.candidates.size();

    const FleetCatalogue &catalogue = *input.catalogue;
    const FleetPaths &paths = input.fleetPaths;
    QList<AircraftVisit> visits;
    visits.reserve(catalogue.aircrafts.size() + catalogue.rmAircraft.size());
    appendRows(visits, catalogue.aircrafts, input.activeOrder, paths.aircraftFolder);
    appendLeftOut(visits, catalogue.aircrafts, paths.aircraftFolder);
    appendRows(visits, catalogue.rmAircraft, input.disabledOrder, paths.removedFolder);
    appendLeftOut(visits, catalogue.rmAircraft, paths.removedFolder);
    if (input.progressRange)
        input.progressRange(int(visits.size()));
    scanAircraft(state, visits);
    scanFsfsconvFolder(state, paths.aircraftFolder);

    for (const QString &orphan : state.candidates.entries())
        planMove(state, orphan, result);

    result.movedCount = int(result.moved.size());
    result.recoveredCount = state.recoveredCount;
    result.recovered = state.recovered;
    result.kept = state.kept;
    result.missing = missingAfterScan(state);
    result.missingCount = int(result.missing.size());
    result.missingGauges = missingGaugesTable(result.missing);
    if (!input.dryRun)
        applyPlan(state, result, report);
    return Outcome::done();
}

MissingFolder missingGaugesFolder(const QString &gaugesFolder)
{
    return {QStringLiteral("Could not find GAUGES directory "), fs::displayPath(gaugesFolder),
            QStringLiteral("Please set the Flight Simulator Directory")};
}

} // namespace hx::gauges
