// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliApp.h"

#include "core/fleet/FleetFilter.h"
#include "core/fleet/FleetScan.h"

namespace hx::cli {

namespace {

void printRows(const CatalogueTable<AircraftRow> &table, const FleetFilter &filter, const Context &ctx)
{
    QByteArray out;
    for (const AircraftRow &row : table.rows()) {
        if (!filter.matches(row))
            continue;
        out += row.active ? "active" : "disabled";
        out += '\t' + ctx.name(row.directory);
        for (const QByteArray *field : {&row.type, &row.variation, &row.manufacturer})
            out += '\t' + ctx.text(*field);
        out += '\n';
    }
    ctx.print(out);
}

} // namespace

void warnLeftOut(const FleetCatalogue &catalogue, const Context &ctx)
{
    for (const QString &name : catalogue.unreadableNames)
        ctx.error(QStringLiteral("Warning: left out the folder \"%1\": its name is not valid text on this "
                                 "system; rename it to see it.\n")
                      .arg(name));
    for (const QString &problem : catalogue.leftOut)
        ctx.error(QStringLiteral("Warning: left out an aircraft: %1\n").arg(problem));
}

// The same scan the window runs at start-up: active aircraft.cfg files gain the prolog line. --filter
// keeps the rows the window's filter box shows for the same text.
int runScan(const Arguments &args, const Context &ctx)
{
    const FleetFilter filter(args.value(QStringLiteral("filter")));
    const FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    FleetCatalogue catalogue;
    if (const Outcome scanned = scanForCommand(paths, catalogue); !scanned.isDone())
        return report(ctx, scanned);
    printRows(catalogue.aircrafts, filter, ctx);
    printRows(catalogue.rmAircraft, filter, ctx);
    warnLeftOut(catalogue, ctx);
    return ExitOk;
}

} // namespace hx::cli
