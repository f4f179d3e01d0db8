#include "cli/CliApp.h"

#include "core/fleet/FleetScan.h"
#include "platform/FileError.h"

#include <QCommandLineParser>

namespace hx::cli {

namespace {

void printRows(const CatalogueTable<AircraftRow> &table, const Context &ctx)
{
    QByteArray out;
    for (const AircraftRow &row : table.rows()) {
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

// The same scan the window runs at start-up: active aircraft.cfg files gain the prolog line.
int runScan(const QStringList &args, Context &ctx)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    if (!parser.parse(args)) {
        ctx.error(parser.errorText() + QLatin1Char('\n'));
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ctx.print(QStringLiteral("Usage: hangarix-cli [--sim DIR] [--raw] scan\n"
                                 "Lists one line per aircraft: active or disabled, folder, type, variation, "
                                 "manufacturer, separated by TAB.\n"
                                 "Changes files: like the window's scan, it adds the prolog line to every "
                                 "active aircraft.cfg that lacks it.\n"));
        return ExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        ctx.error(QStringLiteral("scan takes no arguments.\n"));
        return ExitUsage;
    }

    const FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    FleetCatalogue catalogue;
    if (const int scanned = scanForCommand(ctx, paths, catalogue); scanned != ExitOk)
        return scanned;
    printRows(catalogue.aircrafts, ctx);
    printRows(catalogue.rmAircraft, ctx);
    warnLeftOut(catalogue, ctx);
    return ExitOk;
}

} // namespace hx::cli
