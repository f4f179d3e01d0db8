// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandHelpers.h"
#include "cli/Commands.h"

#include "core/fleet/FleetFilter.h"
#include "core/fleet/FleetScan.h"

namespace hx::cli {

namespace {

// Collects the matching rows of one table in a buffer and prints them with a single call. Active
// or disabled is read from the row itself, not from the table it came in.
void printRows(const CatalogueTable<AircraftRow> &table, const FleetFilter &filter, const Context &ctx)
{
    QByteArray out;
    for (const AircraftRow &row : table.rows()) {
        if (!filter.matches(row))
            continue;
        out += row.active ? "active" : "disabled";
        out += '\t' + ctx.name(row.directory);
        // The TAB is added before each field even when the field is empty, so the later columns
        // keep their place. These fields are bytes and go through ctx.text(), while the folder
        // goes through ctx.name().
        for (const QByteArray *field : {&row.type, &row.variation, &row.manufacturer})
            out += '\t' + ctx.text(*field);
        out += '\n';
    }
    ctx.print(out);
}

// The same scan the window runs at start-up: active aircraft.cfg files gain the prolog line. --filter
// keeps the rows the window's filter box shows for the same text.
int runScan(const Arguments &args, const Context &ctx)
{
    const FleetFilter filter(args.value(QStringLiteral("filter")));
    const FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    FleetCatalogue catalogue;
    // The filter plays no part in the scan, only in the printing. An aircraft.cfg therefore gains
    // its prolog line even when --filter hides its row. A scan that fails ends the command before
    // any row is printed.
    if (const Outcome scanned = scanForCommand(paths, catalogue); !scanned.isDone())
        return report(ctx, scanned);
    // Two calls, not one merged list, put the active aircraft before the disabled ones.
    printRows(catalogue.aircrafts, filter, ctx);
    printRows(catalogue.rmAircraft, filter, ctx);
    // Warnings about what was left out follow the rows and do not change the exit code.
    warnLeftOut(catalogue, ctx);
    return ExitOk;
}

} // namespace

Command scanCommand()
{
    return {
        .name = QStringLiteral("scan"),
        .summary = QStringLiteral("List the fleet (active aircraft, then disabled ones); adds the prolog "
                                  "line to every active aircraft.cfg that lacks it."),
        .options = {{.name = QStringLiteral("filter"),
                     .valueName = QStringLiteral("TEXT"),
                     .help = QStringLiteral("List only the aircraft whose texts hold every word of TEXT.")}},
        .help = QStringLiteral(
            "Lists one line per aircraft: active or disabled, folder, type, variation, manufacturer, "
            "separated by TAB.\n"
            "--filter TEXT lists only the aircraft the window's filter box shows for TEXT: those whose\n"
            "aircraft (type), variation, manufacturer or folder holds every word of TEXT, without regard to\n"
            "letter case and accents (\"bolkow\" finds \"B\u00f6lkow\"). TEXT is always read as UTF-8.\n"
            "Changes files: like the window's scan, it adds the prolog line to every active aircraft.cfg "
            "that lacks it."),
        .run = runScan};
}

} // namespace hx::cli
