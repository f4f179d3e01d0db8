// SPDX-License-Identifier: GPL-3.0-or-later

// The fleet's everyday work on the command line: moving aircraft out and back in, renaming them, and
// their variations. Each command runs the same core code and gives the same refusals as the window.
#include "cli/CliApp.h"

#include "core/fleet/AircraftMoves.h"
#include "core/fleet/AliasDependants.h"
#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "core/fleet/Variations.h"
#include "platform/Cp1252.h"
#include "platform/fs/Paths.h"

#include <QObject>

namespace hx::cli {

namespace {

int moveCommand(const Arguments &args, const Context &ctx, MoveDirection direction)
{
    const bool out = direction == MoveDirection::Out;
    const Needed<FleetPaths> paths = fleetPaths(ctx);
    if (!paths.value)
        return report(ctx, paths.why);
    // An aircraft that others take a panel, sound or model from stays active unless the user insists.
    if (out && !args.isSet(QStringLiteral("force"))) {
        const QList<AliasDependant> dependants = aliasDependants(*paths.value, args.positional);
        if (!dependants.isEmpty()) {
            ctx.error(aliasDependantsText(dependants) + QLatin1Char('\n') +
                      QObject::tr("Nothing was disabled; give --force to disable them anyway.\n"));
            return ExitFailed;
        }
    }
    const MoveOutcome outcome = moveAircraft(*paths.value, args.positional, direction);
    if (outcome.failures.isEmpty())
        return ExitOk;
    for (const MoveFailure &failure : outcome.failures)
        ctx.error(
            QObject::tr("Could not %1 %2: %3\n")
                .arg(out ? QObject::tr("disable") : QObject::tr("enable"), failure.folder, failure.reason));
    // A script that stops at the failure must know which folders did move.
    for (const QString &folder : outcome.moved)
        ctx.error((out ? QObject::tr("Disabled: %1\n") : QObject::tr("Enabled: %1\n")).arg(folder));
    return ExitFailed;
}

// The variation rows named by Section positions; nothing when one is not listed in `table` (usage error
// printed).
std::optional<QList<int>> rowsAt(const Context &ctx, const CatalogueTable<VariationRow> &table,
                                 const QStringList &positions)
{
    QList<int> rows;
    for (const QString &text : positions) {
        bool ok = false;
        const int section = text.toInt(&ok);
        int found = -1;
        for (int i = 0; ok && i < table.size() && found < 0; ++i) {
            if (table.at(i).section == section)
                found = i;
        }
        if (found < 0 || rows.contains(found)) {
            ctx.usageError(
                QObject::tr("%1 is not a position that \"variations\" lists in this table.").arg(text));
            return std::nullopt;
        }
        rows.append(found);
    }
    return rows;
}

// Checks the folders, reads the variations of the aircraft named by the first argument and runs `work`
// on them.
template <typename Work> int onVariations(const Context &ctx, const Arguments &args, Work work)
{
    const Needed<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft.value)
        return report(ctx, aircraft.why);
    const FleetPaths &paths = aircraft.value->paths;
    const QString &folder = aircraft.value->folder;
    FleetCatalogue catalogue;
    if (const int code = reportFileOutcome(ctx, variations::open(paths, folder, catalogue)); code != ExitOk)
        return code;
    return work(paths, folder, catalogue);
}

// A key the section lacks shows as a single blank in the variations table; it prints as nothing, as
// the fleet list prints it. (A value read from the file is never a lone blank: values are trimmed.)
QByteArray fieldText(const Context &ctx, const QByteArray &stored)
{
    return stored == " " ? QByteArray() : ctx.text(stored);
}

} // namespace

int runDisable(const Arguments &args, const Context &ctx)
{
    return moveCommand(args, ctx, MoveDirection::Out);
}

int runEnable(const Arguments &args, const Context &ctx)
{
    return moveCommand(args, ctx, MoveDirection::In);
}

int runSet(const Arguments &args, const Context &ctx)
{
    const std::optional<Field> field = fieldNamed(args.at(1));
    if (!field || field == Field::Variation || field == Field::Title)
        return ctx.usageError(
            QObject::tr("FIELD is type, Manufacturer or Directory, not \"%1\".").arg(args.at(1)));
    const Needed<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft.value)
        return report(ctx, aircraft.why);
    const FleetPaths &paths = aircraft.value->paths;
    const QString &folder = aircraft.value->folder;

    QString newText;
    QString oldText;  // as the catalogue stores it
    QString oldShown; // as the window shows it
    if (field == Field::Directory) {
        newText = args.at(2);
        oldText = folder;
        oldShown = folder;
    } else {
        const std::optional<QByteArray> stored = ctx.storedText(args, 2);
        if (!stored)
            return ExitUsage;
        newText = cp1252::decode(*stored);
        // The old text is the aircraft's value in the fleet table, as a grid edit takes it.
        const AircraftRead read = readActiveAircraft(paths, folder);
        if (!read.row)
            return report(ctx, Outcome::refused(
                                   read.problem.isEmpty()
                                       ? QObject::tr("%1 holds no aircraft.cfg.")
                                             .arg(fs::displayPath(fs::joinPath(paths.aircraftFolder, folder)))
                                       : read.problem));
        oldText = cp1252::decode(storedText(*read.row, *field));
        oldShown = cp1252::decode(shownValue(storedText(*read.row, *field)));
    }
    if (newText == oldShown)
        return ExitOk; // nothing to change, as when a grid cell is left unchanged
    return reportFileOutcome(ctx, writeAircraftField(paths, folder, *field, newText, oldText));
}

int runVariations(const Arguments &args, const Context &ctx)
{
    return onVariations(ctx, args, [&](const FleetPaths &, const QString &, const FleetCatalogue &catalogue) {
        QByteArray out;
        for (const auto &[label, table] :
             {std::pair{"active", &catalogue.vars}, {"disabled", &catalogue.rmVars}}) {
            for (const VariationRow &row : table->rows()) {
                out += label;
                out += '\t' + QByteArray::number(row.section);
                for (const QByteArray *field : {&row.type, &row.variation, &row.manufacturer, &row.title})
                    out += '\t' + fieldText(ctx, *field);
                out += '\n';
            }
        }
        ctx.print(out);
        return int(ExitOk);
    });
}

namespace {

int variationMove(const Arguments &args, const Context &ctx, bool disable)
{
    return onVariations(
        ctx, args, [&](const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue) {
            const std::optional<QList<int>> rows =
                rowsAt(ctx, disable ? catalogue.vars : catalogue.rmVars, args.positional.mid(1));
            if (!rows)
                return int(ExitUsage);
            return reportFileOutcome(ctx, disable ? variations::disable(paths, folder, catalogue, *rows)
                                                  : variations::enable(paths, folder, catalogue, *rows));
        });
}

} // namespace

int runVariationDisable(const Arguments &args, const Context &ctx)
{
    return variationMove(args, ctx, true);
}

int runVariationEnable(const Arguments &args, const Context &ctx)
{
    return variationMove(args, ctx, false);
}

int runVariationSet(const Arguments &args, const Context &ctx)
{
    const std::optional<Field> field = fieldNamed(args.at(2));
    if (!field || field == Field::Directory)
        return ctx.usageError(
            QObject::tr("FIELD is type, variation, Manufacturer or title, not \"%1\".").arg(args.at(2)));
    const std::optional<QByteArray> stored = ctx.storedText(args, 3);
    if (!stored)
        return ExitUsage;
    return onVariations(
        ctx, args, [&](const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue) {
            const std::optional<QList<int>> rows = rowsAt(ctx, catalogue.vars, {args.at(1)});
            if (!rows)
                return int(ExitUsage);
            const VariationRow &row = catalogue.vars.at(rows->first());
            return reportFileOutcome(
                ctx, variations::writeField(paths, folder, row.section, *field, cp1252::decode(*stored)));
        });
}

} // namespace hx::cli
