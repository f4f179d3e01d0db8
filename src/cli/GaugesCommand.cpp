#include "cli/CliApp.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/FleetScan.h"
#include "core/gauges/GaugeRun.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/ParallelFor.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>

#include <vector>

namespace hx::cli {

namespace {

constexpr QByteArrayView kPrologSection = "Hangarix Prolog";

// The row the window's scan would make of one aircraft folder, read without writing anything. An active
// aircraft.cfg that lacks the prolog line and is read-only is left out, as the scan leaves it out when
// it cannot add the line.
std::optional<AircraftRow> readUnchanged(const QString &parent, const QString &folderName, bool active,
                                         QString &problem)
{
    const QString path = AircraftConfig::configPath(parent, folderName);
    if (!fs::fileExists(path))
        return std::nullopt;
    try {
        const AircraftConfig doc = AircraftConfig::readWithoutProlog(path);
        const bool hasProlog =
            !doc.sections().isEmpty() && cp1252::equalsNoCase(doc.sections().first().name, kPrologSection);
        if (active && !hasProlog && fs::isReadOnly(path)) {
            problem =
                QStringLiteral("Cannot write %1: %2.").arg(fs::displayPath(path), fs::readOnlyReason(path));
            return std::nullopt;
        }
        AircraftRow row;
        row.directory = folderName;
        row.type = doc.readValue("fltsim.0", "ui_type");
        row.active = active;
        return row;
    } catch (const FileError &e) {
        problem = e.message();
        return std::nullopt;
    }
}

void readTableUnchanged(const QString &folder, bool active, CatalogueTable<AircraftRow> &table,
                        FleetCatalogue &catalogue)
{
    const QStringList entries = fs::listEntries(folder, nullptr, &catalogue.unreadableNames);
    std::vector<std::optional<AircraftRow>> rows(entries.size());
    std::vector<QString> problems(entries.size());
    parallelFor(entries.size(),
                [&](qsizetype i) { rows[i] = readUnchanged(folder, entries.at(i), active, problems[i]); });
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i])
            table.append(*rows[i]);
        else if (!problems[i].isEmpty())
            catalogue.leftOut.append(problems[i]);
    }
}

// The fleet tables as the window's scan would fill them, for a dry run: no prolog line is added and a
// missing removed-aircraft folder is not created (it is then empty).
Outcome readFleetUnchanged(const FleetPaths &paths, FleetCatalogue &catalogue)
{
    if (!fs::folderExists(paths.aircraftFolder))
        return Outcome::missing(missingAircraftFolder(paths.aircraftFolder).text());
    readTableUnchanged(paths.aircraftFolder, true, catalogue.aircrafts, catalogue);
    if (fs::folderExists(paths.removedFolder))
        readTableUnchanged(paths.removedFolder, false, catalogue.rmAircraft, catalogue);
    return Outcome::done();
}

void printResult(const gauges::GaugeRunResult &result, const Context &ctx)
{
    QByteArray out;
    out.reserve(160 * (result.moved.size() + result.recovered.size() + result.missing.size() + 4));
    const auto count = [&](const char *what, int n) {
        out += what + QByteArray("\t") + QByteArray::number(n) + '\n';
    };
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

} // namespace

int runGauges(const QStringList &args, Context &ctx)
{
    if (wantsHelp(args))
        return printHelp(
            ctx, args.first(),
            QStringLiteral(
                "Cleans the Gauges folder as the window's Clean Gauges page does, after a fleet scan.\n"
                "Prints the counts (active, moved, recovered, missing, TAB-separated), then one line per "
                "gauge\n"
                "file moved, per gauge file recovered (with the file it was copied from), per recovery not\n"
                "made because a file of that name is in Gauges already, hidden or a link (kept, with the\n"
                "file not copied), and per missing reference (gauge name, panel.cfg, aircraft).\n"
                "The aircraft are visited in the fleet scan's order: the active ones as the aircraft folder\n"
                "lists them, then the aircraft folders the scan left out (named by their folders), then the\n"
                "disabled ones and those left out among them, then the subfolders of fsfsconv. The first\n"
                "aircraft visited that holds a missing gauge gives it, and the report lists in this order.\n"
                "Changes files: moves unused gauge files into GaugesRemoved (never deletes), copies missing\n"
                "ones back into Gauges (never over a file there), writes missingGauges.xml in the aircraft\n"
                "folder, and the fleet scan adds the prolog line to every active aircraft.cfg that lacks "
                "it.\n"
                "Before any of that, fails (exit 1) when GaugesRemoved is no folder or missingGauges.xml is "
                "a\n"
                "link, a folder or read-only; a run that fails later names every file it moved or copied.\n"
                "--dry-run prints exactly the same, fails where the run would, and changes nothing.\n"
                "--timing adds, on stderr, the milliseconds the fleet scan and the cleanup took."));
    QCommandLineParser parser;
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Print what a run would do; change nothing."));
    parser.addOption(dryRun);
    const QCommandLineOption timing(
        QStringLiteral("timing"),
        QStringLiteral("Say on stderr how long the fleet scan and the cleanup took."));
    parser.addOption(timing);
    if (!parser.parse(args))
        return ctx.usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return ctx.usageError(QStringLiteral("gauges takes no arguments."));

    gauges::GaugeRunInput input;
    input.simulatorFolder = ctx.simulatorFolder;
    input.fleetPaths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    input.dryRun = parser.isSet(dryRun);
    FleetCatalogue catalogue;
    input.catalogue = &catalogue;
    gauges::GaugeRunResult result;
    QElapsedTimer clock;
    clock.start();
    qint64 scanMs = 0;
    // Without a Gauges folder there is nothing to clean: said before the fleet scan changes any file.
    const QString gaugesFolder = fs::resolveName(
        fs::withTrailingSeparator(QDir::fromNativeSeparators(ctx.simulatorFolder)), QStringLiteral("Gauges"));
    if (fs::folderExists(input.fleetPaths.aircraftFolder) && !fs::folderExists(gaugesFolder)) {
        ctx.error(gauges::missingGaugesFolder(fs::withTrailingSeparator(gaugesFolder)).text() +
                  QLatin1Char('\n'));
        return ExitMissingFolder;
    }
    try {
        // A target in the way is said before the fleet scan changes any file, as the dry run says it.
        if (fs::folderExists(input.fleetPaths.aircraftFolder))
            gauges::checkRunTargets(ctx.simulatorFolder, input.fleetPaths);
        const Outcome scanned = input.dryRun ? readFleetUnchanged(input.fleetPaths, catalogue)
                                             : scanFleet(input.fleetPaths, catalogue);
        if (scanned.kind == Outcome::Missing) {
            ctx.error(scanned.message + QLatin1Char('\n'));
            return ExitMissingFolder;
        }
        warnLeftOut(catalogue, ctx);
        scanMs = clock.restart();
        if (const Outcome run = gauges::runGaugeCleanup(input, result); run.kind == Outcome::Missing) {
            ctx.error(run.message + QLatin1Char('\n'));
            return ExitMissingFolder;
        }
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
    printResult(result, ctx);
    if (parser.isSet(timing))
        ctx.error(QStringLiteral("timing\tscan %1 ms\tcleanup %2 ms\n").arg(scanMs).arg(clock.elapsed()));
    return ExitOk;
}

} // namespace hx::cli
