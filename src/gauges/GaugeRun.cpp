#include "gauges/GaugeRun.h"

#include "gauges/GaugeFiles.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QDir>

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

// An orphan the simulator cannot move under its own name is tried as its cabinet file: a gauge that
// comes as both keeps only one of them in the removed-gauges folder.
void moveOrphan(GaugeScanState &state, const QString &name, GaugeRunResult &result)
{
    GaugeFiles &files = *state.files;
    if (!files.findFile(state.gaugesFolder, name))
        return; // a folder, or gone meanwhile
    if (files.moveInto(state.gaugesFolder, name, state.removedGaugesFolder) == fs::RenameResult::Done) {
        ++result.movedCount;
        result.moved.append(name);
        return;
    }
    const std::optional<QString> cabinet = files.findFile(state.gaugesFolder, cabinetName(name));
    if (!cabinet)
        return;
    const QString cabinetFile = QDir(*cabinet).dirName();
    if (files.moveInto(state.gaugesFolder, cabinetFile, state.removedGaugesFolder) ==
        fs::RenameResult::Done) {
        ++result.movedCount;
        result.moved.append(cabinetFile);
    } else {
        --result.foundCount;
    }
}

} // namespace

GaugeRunOutcome runGaugeCleanup(const GaugeRunInput &input, GaugeRunResult &result)
{
    // Without the aircraft folder no panel can be read, and every gauge would look unused.
    if (!fs::folderExists(input.fleetPaths.aircraftFolder))
        return GaugeRunOutcome::NoAircraftFolder;

    const QString simulator = fs::withTrailingSeparator(QDir::fromNativeSeparators(input.simulatorFolder));
    GaugeFiles files(input.dryRun);
    GaugeScanState state;
    state.files = &files;
    state.progressStep = input.progressStep;
    state.gaugesFolder = fs::withTrailingSeparator(fs::resolveName(simulator, QStringLiteral("Gauges")));
    state.removedGaugesFolder =
        fs::withTrailingSeparator(fs::resolveName(simulator, QStringLiteral("GaugesRemoved")));
    result.gaugesFolder = state.gaugesFolder;
    result.removedGaugesFolder = state.removedGaugesFolder;

    if (!fs::folderExists(state.removedGaugesFolder) &&
        !files.createFolder(state.removedGaugesFolder, nullptr))
        throw FileError(QStringLiteral("Cannot create ") + fs::displayPath(state.removedGaugesFolder));

    bool listed = false;
    const QStringList entries = fs::listEntries(state.gaugesFolder, &listed);
    if (!listed)
        return GaugeRunOutcome::NoGaugesFolder;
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

    scanCatalogueTable(state, input.catalogue->aircrafts, input.fleetPaths.aircraftFolder);
    scanCatalogueTable(state, input.catalogue->rmAircraft, input.fleetPaths.removedFolder);
    scanFsfsconvFolder(state, input.fleetPaths.aircraftFolder);

    for (const QString &orphan : state.candidates.entries())
        moveOrphan(state, orphan, result);

    result.recoveredCount = state.recoveredCount;
    result.missingCount = state.missing.size();
    result.recovered = state.recovered;
    result.missing = state.missingReferences;
    result.missingGauges = state.missingGauges;
    result.reportPath = fs::resolveName(input.fleetPaths.aircraftFolder, kReportName);
    if (!files.dryRun())
        files.writeFile(result.reportPath, missingGaugesXml(state.missingGauges));
    return GaugeRunOutcome::Done;
}

QString gaugeSummaryText(const GaugeRunResult &result)
{
    return QStringLiteral("The number of active gauge files in the GAUGES directory: ") +
           QString::number(result.activeCount()) + QStringLiteral("<br><br>") +
           QStringLiteral("The number of \"orphan\" gauge files moved to gaugesRemoved directory: ") +
           QString::number(result.movedCount) + QStringLiteral("<br><br>") +
           QStringLiteral("The Number of Gauges recovered to the GAUGES directory: ") +
           QString::number(result.recoveredCount) + QStringLiteral("<br><br>") +
           QStringLiteral("The number of gauge files that could not be found: ") +
           QString::number(result.missingCount) + QStringLiteral("<br><br>") +
           QStringLiteral("<b>A list of gauges suspected missing, with aircraft name and ") +
           QStringLiteral("panel directory is stored in a file named \"missinggauges.xml\"") +
           QStringLiteral(" in the aircrafts directory.</b>");
}

QString couldNotFindGaugesFolderText(const QString &gaugesFolder)
{
    return QStringLiteral("<b><br>Could not find GAUGES directory </b><br><br>\n\r") +
           fs::displayPath(gaugesFolder).toHtmlEscaped() + QStringLiteral("<br><br>") +
           QStringLiteral("<b>Please set the Flight Simulator Directory</b>");
}

} // namespace hx::gauges
