// The fleet's everyday work on the command line: moving aircraft out and back in, renaming them, and
// their variations. Each command runs the same core code and gives the same refusals as the window.
#include "cli/CliApp.h"

#include "core/fleet/AircraftMoves.h"
#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "core/fleet/Variations.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QObject>

namespace hx::cli {

namespace {

// Exit code of a variation operation's outcome; its message goes to stderr.
int report(const Context &ctx, const Outcome &outcome)
{
    if (outcome.isDone())
        return ExitOk;
    ctx.error(outcome.message + QLatin1Char('\n'));
    return ExitFailed;
}

int moveCommand(const QStringList &args, Context &ctx, MoveDirection direction)
{
    const bool out = direction == MoveDirection::Out;
    if (wantsHelp(args))
        return printHelp(
            ctx, args.first(),
            out ? QObject::tr("Changes files: moves each aircraft folder from the aircraft folder "
                              "into aircraftRemoved, where the simulator does not see it.")
                : QObject::tr("Changes files: moves each aircraft folder from aircraftRemoved "
                              "back into the aircraft folder."));
    if (args.size() < 2)
        return ctx.usageError(QObject::tr("%1 needs at least one aircraft folder.").arg(args.first()));
    const std::optional<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return ExitMissingFolder;
    const MoveOutcome outcome = moveAircraft(*paths, args.mid(1), direction);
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

// Checks the folders, reads the variations of the aircraft named by args[1] and runs `work` on them; a
// file error on the way ends the command with its message.
template <typename Work> int onVariations(Context &ctx, const QStringList &args, Work work)
{
    const std::optional<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return ExitMissingFolder;
    int exitCode = ExitOk;
    const std::optional<QString> folder = activeAircraft(ctx, *paths, args.at(1), &exitCode);
    if (!folder)
        return exitCode;
    FleetCatalogue catalogue;
    try {
        if (const int code = report(ctx, variations::open(*paths, *folder, catalogue)); code != ExitOk)
            return code;
        return work(*paths, *folder, catalogue);
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
}

} // namespace

int runDisable(const QStringList &args, Context &ctx)
{
    return moveCommand(args, ctx, MoveDirection::Out);
}

int runEnable(const QStringList &args, Context &ctx)
{
    return moveCommand(args, ctx, MoveDirection::In);
}

int runSet(const QStringList &args, Context &ctx)
{
    if (wantsHelp(args))
        return printHelp(
            ctx, QStringLiteral("set"),
            QObject::tr("Changes files: FIELD type or Manufacturer writes NEWTEXT into every section "
                        "of aircraft.cfg that holds the aircraft's current text (one backup); "
                        "Directory renames the aircraft's folder."));
    if (args.size() != 4)
        return ctx.usageError(QObject::tr("set needs FOLDER, FIELD and NEWTEXT."));
    const std::optional<Field> field = fieldNamed(args.at(2));
    if (!field || field == Field::Variation)
        return ctx.usageError(
            QObject::tr("FIELD is type, Manufacturer or Directory, not \"%1\".").arg(args.at(2)));
    const std::optional<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return ExitMissingFolder;
    int exitCode = ExitOk;
    const std::optional<QString> folder = activeAircraft(ctx, *paths, args.at(1), &exitCode);
    if (!folder)
        return exitCode;

    QString newText;
    QString oldText;
    if (field == Field::Directory) {
        newText = args.at(3);
        oldText = *folder;
    } else {
        const std::optional<QByteArray> stored = ctx.storedText(3);
        if (!stored)
            return ExitUsage;
        newText = cp1252::decode(*stored);
        // The old text is the aircraft's value in the fleet table, as a grid edit takes it.
        const AircraftRead read = readActiveAircraft(*paths, *folder);
        if (!read.row) {
            ctx.error((read.problem.isEmpty()
                           ? QObject::tr("%1 holds no aircraft.cfg.")
                                 .arg(fs::displayPath(fs::joinPath(paths->aircraftFolder, *folder)))
                           : read.problem) +
                      QLatin1Char('\n'));
            return ExitFailed;
        }
        oldText = cp1252::decode(storedText(*read.row, *field));
    }
    if (newText == oldText)
        return ExitOk; // nothing to change, as when a grid cell is left unchanged
    try {
        return report(ctx, writeAircraftField(*paths, *folder, *field, newText, oldText));
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
}

int runVariations(const QStringList &args, Context &ctx)
{
    if (wantsHelp(args))
        return printHelp(
            ctx, QStringLiteral("variations"),
            QObject::tr("Lists the aircraft's variations, active ones first: active or disabled, "
                        "position of the section in aircraft.cfg, type, variation, manufacturer, "
                        "separated by TAB. Adds the prolog line to an aircraft.cfg that lacks it."));
    if (args.size() != 2)
        return ctx.usageError(QObject::tr("variations needs one aircraft folder."));
    return onVariations(ctx, args, [&](const FleetPaths &, const QString &, const FleetCatalogue &catalogue) {
        QByteArray out;
        for (const auto &[label, table] :
             {std::pair{"active", &catalogue.vars}, {"disabled", &catalogue.rmVars}}) {
            for (const VariationRow &row : table->rows()) {
                out += label;
                out += '\t' + QByteArray::number(row.section);
                for (const QByteArray *field : {&row.type, &row.variation, &row.manufacturer})
                    out += '\t' + ctx.text(*field);
                out += '\n';
            }
        }
        ctx.print(out);
        return int(ExitOk);
    });
}

namespace {

int variationMove(const QStringList &args, Context &ctx, bool disable)
{
    const QString name = args.first();
    if (wantsHelp(args))
        return printHelp(ctx, name,
                         disable
                             ? QObject::tr("Changes files: disables the active variations at these section "
                                           "positions and numbers both families again (one backup).")
                             : QObject::tr("Changes files: enables the disabled variations at these section "
                                           "positions and numbers both families again (two backups)."));
    if (args.size() < 3)
        return ctx.usageError(
            QObject::tr("%1 needs an aircraft folder and at least one position.").arg(name));
    return onVariations(ctx, args,
                        [&](const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue) {
                            const std::optional<QList<int>> rows =
                                rowsAt(ctx, disable ? catalogue.vars : catalogue.rmVars, args.mid(2));
                            if (!rows)
                                return int(ExitUsage);
                            return report(ctx, disable ? variations::disable(paths, folder, catalogue, *rows)
                                                       : variations::enable(paths, folder, catalogue, *rows));
                        });
}

} // namespace

int runVariationDisable(const QStringList &args, Context &ctx)
{
    return variationMove(args, ctx, true);
}

int runVariationEnable(const QStringList &args, Context &ctx)
{
    return variationMove(args, ctx, false);
}

int runVariationSet(const QStringList &args, Context &ctx)
{
    if (wantsHelp(args))
        return printHelp(
            ctx, QStringLiteral("variation-set"),
            QObject::tr("Changes files: writes NEWTEXT as the type, variation or Manufacturer of "
                        "the active variation at that section position (one backup)."));
    if (args.size() != 5)
        return ctx.usageError(QObject::tr("variation-set needs FOLDER, POS, FIELD and NEWTEXT."));
    const std::optional<Field> field = fieldNamed(args.at(3));
    if (!field || field == Field::Directory)
        return ctx.usageError(
            QObject::tr("FIELD is type, variation or Manufacturer, not \"%1\".").arg(args.at(3)));
    const std::optional<QByteArray> stored = ctx.storedText(4);
    if (!stored)
        return ExitUsage;
    return onVariations(ctx, args,
                        [&](const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue) {
                            const std::optional<QList<int>> rows = rowsAt(ctx, catalogue.vars, {args.at(2)});
                            if (!rows)
                                return int(ExitUsage);
                            const VariationRow &row = catalogue.vars.at(rows->first());
                            return report(ctx, variations::writeField(paths, folder, row.section, *field,
                                                                      cp1252::decode(*stored)));
                        });
}

} // namespace hx::cli
