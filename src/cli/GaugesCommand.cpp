// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandHelpers.h"
#include "cli/Commands.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/FleetScan.h"
#include "core/gauges/GaugeRun.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/ParallelFor.h"

#include <QDir>
#include <QElapsedTimer>

#include <vector>

namespace hx::cli {

namespace {

// Compared without regard to case, and only with the first section of the file.
constexpr QByteArrayView kPrologSection = "Hangarix Prolog";

// The row the window's scan would make of one aircraft folder, read without writing anything: Missing
// when the folder holds no aircraft.cfg, Refused with the reason when the scan leaves the aircraft out.
// An active aircraft.cfg that lacks the prolog line and is read-only is left out, as the scan leaves it
// out when it cannot add the line.
Result<AircraftRow> readUnchanged(const QString &parent, const QString &folderName, bool active)
{
    // The file is looked for before it is read, to tell two cases apart: a folder without
    // aircraft.cfg is no aircraft and is passed over silently, while one that cannot be read is an
    // aircraft left out, with a reason to show.
    const QString path = AircraftConfig::configPath(parent, folderName);
    if (!fs::fileExists(path))
        return Outcome::missing({});
    try {
        const AircraftConfig doc = AircraftConfig::readWithoutProlog(path);
        // The test for an empty list guards first(). A prolog section further down the file does
        // not count.
        const bool hasProlog =
            !doc.sections().isEmpty() && cp1252::equalsNoCase(doc.sections().first().name, kPrologSection);
        // Only an active aircraft needs the line added, so a read-only file among the disabled
        // ones, or one that has its prolog already, still gives a row.
        if (active && !hasProlog && fs::isReadOnly(path))
            return Outcome::refused(
                QStringLiteral("Cannot write %1: %2.").arg(fs::displayPath(path), fs::readOnlyReason(path)));
        // Only these three fields are filled in; the type comes from the first variation, section
        // fltsim.0.
        AircraftRow row;
        row.directory = folderName;
        row.type = doc.readValue("fltsim.0", "ui_type");
        row.active = active;
        return row;
    } catch (const FileError &e) {
        // Caught here so that one unreadable file costs one aircraft and not the whole listing,
        // and so that this exception does not leave the parallel work in readTableUnchanged().
        return Outcome::refused(e.message());
    }
}

// Reads the folders in parallel but fills the table afterwards, in the order of the listing. The
// report promises that order, so it must not depend on which read ends first.
void readTableUnchanged(const QString &folder, bool active, CatalogueTable<AircraftRow> &table,
                        FleetCatalogue &catalogue)
{
    const QStringList entries = fs::listEntries(folder, &catalogue.unreadableNames).valueOr({});
    // One slot per entry, made before the work starts. Each call writes only its own slot and the
    // vector never grows meanwhile, so no lock is needed.
    std::vector<Result<AircraftRow>> rows(entries.size(), Outcome::missing({}));
    parallelFor(entries.size(), [&](qsizetype i) { rows[i] = readUnchanged(folder, entries.at(i), active); });
    // Runs after all reads are done. For entries A, B and C where B has no aircraft.cfg, the table
    // gets A and C and nothing is said of B; had B been refused, its message would go to leftOut.
    for (const Result<AircraftRow> &row : rows) {
        if (row)
            table.append(*row);
        else if (row.outcome().kind == Outcome::Refused)
            catalogue.leftOut.append(row.message());
    }
}

// The fleet tables as the window's scan would fill them, for a dry run: no prolog line is added and a
// missing removed-aircraft folder is not created (it is then empty).
Outcome readFleetUnchanged(const FleetPaths &paths, FleetCatalogue &catalogue)
{
    if (!fs::folderExists(paths.aircraftFolder))
        return Outcome::missing(missingAircraftFolder(paths.aircraftFolder).text());
    // Active aircraft come first, then the disabled ones, each into its own table.
    readTableUnchanged(paths.aircraftFolder, true, catalogue.aircrafts, catalogue);
    if (fs::folderExists(paths.removedFolder))
        readTableUnchanged(paths.removedFolder, false, catalogue.rmAircraft, catalogue);
    return Outcome::done();
}

// Builds the whole report in one buffer: four lines of counts, then one line per item, grouped by
// what happened to it.
void printResult(const gauges::GaugeRunResult &result, const Context &ctx)
{
    QByteArray out;
    // Only an estimate to save regrowing, with 4 for the lines of counts; a longer report still
    // fits, as the array grows by itself.
    out.reserve(160 * (result.moved.size() + result.recovered.size() + result.missing.size() + 4));
    const auto count = [&](const char *what, int n) {
        out += what + QByteArray("\t") + QByteArray::number(n) + '\n';
    };
    // These four lines are printed even when a count is 0. The words "moved", "recovered" and
    // "missing" also start the item lines below, so a script tells the counts by their place at
    // the top.
    count("active", result.activeCount());
    count("moved", result.movedCount);
    count("recovered", result.recoveredCount);
    count("missing", result.missingCount);
    for (const QString &name : result.moved)
        out += "moved\t" + ctx.name(name) + '\n';
    for (const gauges::RecoveredGauge &gauge : result.recovered)
        out += "recovered\t" + ctx.name(gauge.name) + '\t' + ctx.name(fs::displayPath(gauge.source)) + '\n';
    for (const gauges::KeptGauge &gauge : result.kept)
        out += "kept\t" + ctx.name(gauge.name) + '\t' + ctx.name(fs::displayPath(gauge.source)) + '\n';
    // Gauge names and aircraft labels come from panel.cfg and aircraft.cfg: printed as their texts.
    for (const gauges::MissingReference &ref : result.missing)
        out += "missing\t" + ctx.text(cp1252::encode(ref.gaugeName)) + '\t' + ctx.name(ref.panelPath) + '\t' +
               ctx.text(cp1252::encode(ref.aircraft)) + '\n';
    ctx.print(out);
}

// The order of steps is the rule to keep: checks that only look come first, then the scan, which
// may add prolog lines, then the cleanup, which moves and copies gauges. A check moved below the
// scan would speak up after files were changed.
int runGauges(const Arguments &args, const Context &ctx)
{
    gauges::GaugeRunInput input;
    input.simulatorFolder = ctx.simulatorFolder;
    input.fleetPaths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    input.dryRun = args.isSet(QStringLiteral("dry-run"));
    FleetCatalogue catalogue;
    // The input holds a pointer to a catalogue that is still empty here. The scan below must fill
    // it before runGaugeCleanup(), and it must outlive that call.
    input.catalogue = &catalogue;
    gauges::GaugeRunResult result;
    QElapsedTimer clock;
    clock.start();
    // Without a Gauges folder there is nothing to clean: said before the fleet scan changes any file.
    const QString gaugesFolder = fs::resolveName(
        fs::withTrailingSeparator(QDir::fromNativeSeparators(ctx.simulatorFolder)), QStringLiteral("Gauges"));
    // When the aircraft folder is missing as well, both checks are skipped and the scan reports
    // that folder instead, so it is named before Gauges.
    const bool haveAircraftFolder = fs::folderExists(input.fleetPaths.aircraftFolder);
    if (haveAircraftFolder && !fs::folderExists(gaugesFolder))
        return report(ctx, Outcome::missing(
                               gauges::missingGaugesFolder(fs::withTrailingSeparator(gaugesFolder)).text()));
    // A target in the way is said before the fleet scan changes any file, as the dry run says it.
    if (haveAircraftFolder)
        gauges::checkRunTargets(ctx.simulatorFolder, input.fleetPaths);
    // Both branches fill the same catalogue, so everything after this line is shared by the dry
    // run and the real one.
    const Outcome scanned = input.dryRun ? readFleetUnchanged(input.fleetPaths, catalogue)
                                         : scanFleet(input.fleetPaths, catalogue);
    if (!scanned.isDone())
        return report(ctx, scanned);
    // Aircraft that were left out do not end the run; the cleanup goes on with the catalogue as it
    // is.
    warnLeftOut(catalogue, ctx);
    // The first time also covers the folder checks before the scan. restart() sets the clock back
    // to zero, so the second covers the cleanup and the printing of its result.
    const qint64 scanMs = clock.restart();
    // When the cleanup is not done, the report is not printed; its message on stderr is all the
    // user gets.
    if (const Outcome run = gauges::runGaugeCleanup(input, result); !run.isDone())
        return report(ctx, run);
    printResult(result, ctx);
    if (args.isSet(QStringLiteral("timing")))
        ctx.error(QStringLiteral("timing\tscan %1 ms\tcleanup %2 ms\n").arg(scanMs).arg(clock.elapsed()));
    return ExitOk;
}

} // namespace

// The help describes behaviour that scripts may rely on: the order of visits, the checks made
// beforehand and the exit code. A change to the steps of runGauges() or to the lines of
// printResult() must be made in this text too.
Command gaugesCommand()
{
    return {
        .name = QStringLiteral("gauges"),
        .summary = QStringLiteral("Changes files: move unused gauge files to GaugesRemoved, copy missing "
                                  "ones back, write missingGauges.xml (--dry-run: change nothing)."),
        .options = {{.name = QStringLiteral("dry-run"),
                     .help = QStringLiteral("Print what a run would do; change nothing.")},
                    {.name = QStringLiteral("timing"),
                     .help = QStringLiteral("Say on stderr how long the fleet scan and the cleanup took.")}},
        .help = QStringLiteral(
            "Cleans the Gauges folder as the window's Clean Gauges page does, after a fleet scan.\n"
            "Prints the counts (active, moved, recovered, missing, TAB-separated), then one line per gauge\n"
            "file moved, per gauge file recovered (with the file it was copied from), per recovery not\n"
            "made because a file of that name is in Gauges already, hidden or a link (kept, with the\n"
            "file not copied), and per missing reference (gauge name, panel.cfg, aircraft).\n"
            "The aircraft are visited in the fleet scan's order: the active ones as the aircraft folder\n"
            "lists them, then the aircraft folders the scan left out (named by their folders), then the\n"
            "disabled ones and those left out among them, then the subfolders of fsfsconv. The first\n"
            "aircraft visited that holds a missing gauge gives it, and the report lists in this order.\n"
            "Changes files: moves unused gauge files into GaugesRemoved (never deletes), copies missing\n"
            "ones back into Gauges (never over a file there), writes missingGauges.xml in the aircraft\n"
            "folder, and the fleet scan adds the prolog line to every active aircraft.cfg that lacks it.\n"
            "Before any of that, fails (exit 1) when GaugesRemoved is no folder or missingGauges.xml is a\n"
            "link, a folder or read-only; a run that fails later names every file it moved or copied.\n"
            "--dry-run prints exactly the same, fails where the run would, and changes nothing.\n"
            "--timing adds, on stderr, the milliseconds the fleet scan and the cleanup took."),
        .run = runGauges};
}

} // namespace hx::cli
