// SPDX-License-Identifier: GPL-3.0-or-later

// The fleet's everyday work on the command line: moving aircraft out and back in, renaming them, and
// their variations. Each command runs the same core code and gives the same refusals as the window.
#include "cli/CommandHelpers.h"
#include "cli/Commands.h"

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

// Shared body of "disable" and "enable". Success prints nothing; a refusal or a partial failure
// goes to stderr and gives ExitFailed. Only moving out looks for dependants, since only that takes
// a folder away from other active aircraft.
int moveCommand(const Arguments &args, const Context &ctx, MoveDirection direction)
{
    const bool out = direction == MoveDirection::Out;
    const Result<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return report(ctx, paths.outcome());
    // An aircraft that others take a panel, sound or model from stays active unless the user insists.
    if (out && !args.isSet(QStringLiteral("force"))) {
        // All folders are checked in one call before the first one moves. One aircraft with a
        // dependant therefore holds back the whole command, and the text can truthfully say that
        // nothing was disabled.
        const QList<AliasDependant> dependants = aliasDependants(*paths, args.positional);
        if (!dependants.isEmpty()) {
            ctx.error(aliasDependantsText(dependants) + QLatin1Char('\n') +
                      QObject::tr("Nothing was disabled; give --force to disable them anyway.\n"));
            return ExitFailed;
        }
    }
    // Failures come back per folder, so this is not all or nothing: of three folders two may have
    // moved while one failed. Both lists are then printed and the exit code is 1.
    const MoveOutcome outcome = moveAircraft(*paths, args.positional, direction);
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

// The variation rows named by Section positions; refused, a usage error, when one is not listed in
// `table`.
Result<QList<int>> rowsAt(const CatalogueTable<VariationRow> &table, const QStringList &positions)
{
    // Holds indexes into `table`, not section positions: if the third row has section 7, the text
    // "7" gives 2. Callers must use the result with the same table.
    QList<int> rows;
    for (const QString &text : positions) {
        bool ok = false;
        const int section = text.toInt(&ok);
        int found = -1;
        // Text that is no number leaves `ok` false, so the loop never starts and `found` stays -1,
        // just as for a number that no row has.
        for (int i = 0; ok && i < table.size() && found < 0; ++i) {
            if (table.at(i).section == section)
                found = i;
        }
        // A repeated position is refused too. The test is on the row found, not on the text, so "3
        // 03" counts as a repeat. One bad position refuses the whole list, before the caller has
        // changed any variation.
        if (found < 0 || rows.contains(found))
            return Outcome::refused(
                QObject::tr("%1 is not a position that \"variations\" lists in this table.").arg(text));
        rows.append(found);
    }
    return rows;
}

// Checks the folders, reads the variations of the aircraft named by the first argument and runs `work`
// on them.
template <typename Work> int onVariations(const Context &ctx, const Arguments &args, Work work)
{
    // A folder that is missing here goes through report() and can give ExitMissingFolder, unlike
    // the opening of aircraft.cfg below.
    const Result<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft)
        return report(ctx, aircraft.outcome());
    const FleetPaths &paths = aircraft->paths;
    const QString &folder = aircraft->folder;
    // Lives only as long as this call. `work` gets it by reference and may change it, but must not
    // keep a pointer to it or to its rows.
    FleetCatalogue catalogue;
    // Opening concerns a single aircraft.cfg, so a Missing outcome becomes exit 1 instead of 3.
    // `work` runs only when the tables have been read.
    if (const int code = reportFileOutcome(ctx, variations::open(paths, folder, catalogue)); code != ExitOk)
        return code;
    // What `work` returns is the exit code of the command, so it has to report its own outcome and
    // not just hand it back.
    return work(paths, folder, catalogue);
}

// A key the section lacks shows as a single blank in the variations table; it prints as nothing, as
// the fleet list prints it. (A value read from the file is never a lone blank: values are trimmed.)
QByteArray fieldText(const Context &ctx, const QByteArray &stored)
{
    return stored == " " ? QByteArray() : ctx.text(stored);
}

int runDisable(const Arguments &args, const Context &ctx)
{
    return moveCommand(args, ctx, MoveDirection::Out);
}

int runEnable(const Arguments &args, const Context &ctx)
{
    return moveCommand(args, ctx, MoveDirection::In);
}

// Collects the new text and two forms of the old one, then leaves the writing to
// writeAircraftField(). The field is checked first, so a wrong FIELD is a usage error whether or
// not the aircraft exists.
int runSet(const Arguments &args, const Context &ctx)
{
    // fieldNamed() also knows variation and title, but those belong to a single section and not to
    // the aircraft as a whole; runVariationSet() takes them.
    const std::optional<Field> field = fieldNamed(args.at(1));
    if (!field || field == Field::Variation || field == Field::Title)
        return ctx.usageError(
            QObject::tr("FIELD is type, Manufacturer or Directory, not \"%1\".").arg(args.at(1)));
    const Result<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft)
        return report(ctx, aircraft.outcome());
    const FleetPaths &paths = aircraft->paths;
    const QString &folder = aircraft->folder;

    QString newText;
    QString oldText;  // as the catalogue stores it
    QString oldShown; // as the window shows it
    if (field == Field::Directory) {
        // A folder name is not a text of aircraft.cfg, so it skips storedText(): neither the
        // limits of Windows-1252 nor --raw apply to it.
        newText = args.at(2);
        oldText = folder;
        oldShown = folder;
    } else {
        // Encoding and then decoding is no detour. It refuses characters the file cannot hold, and
        // it brings both kinds of input to one form: "é" typed normally becomes the byte E9 and
        // decodes to "é" again, and the byte E9 given with --raw ends as the same text.
        const Result<QByteArray> stored = ctx.storedText(args, 2);
        if (!stored)
            return ctx.usageError(stored.message());
        newText = cp1252::decode(*stored);
        // The old text is the aircraft's value in the fleet table, as a grid edit takes it.
        const AircraftRead read = readActiveAircraft(paths, folder);
        // Rebuilt as a refusal, so that whatever kept the aircraft from being read gives exit 1
        // and not the code for a missing folder.
        if (!read)
            return report(ctx, Outcome::refused(read.message()));
        // Two forms are kept because they serve different ends: the stored one is handed on as the
        // old text of the write, the shown one is what the user's NEWTEXT can be compared with.
        oldText = cp1252::decode(storedText(*read, *field));
        oldShown = cp1252::decode(shownValue(storedText(*read, *field)));
    }
    // The comparison is exact, so a change of case alone, such as "b737" to "B737", still goes on
    // to the write.
    if (newText == oldShown)
        return ExitOk; // nothing to change, as when a grid cell is left unchanged
    return reportFileOutcome(ctx, writeAircraftField(paths, folder, *field, newText, oldText));
}

// Prints one line per variation, with six columns separated by TAB: label, section position, type,
// variation, manufacturer and title.
int runVariations(const Arguments &args, const Context &ctx)
{
    return onVariations(ctx, args, [&](const FleetPaths &, const QString &, const FleetCatalogue &catalogue) {
        QByteArray out;
        // The order of the two pairs is the order of the output. The tables are reached through
        // pointers, so neither is copied.
        for (const auto &[label, table] :
             {std::pair{"active", &catalogue.vars}, {"disabled", &catalogue.rmVars}}) {
            for (const VariationRow &row : table->rows()) {
                out += label;
                out += '\t' + QByteArray::number(row.section);
                // The TAB is written even when the value is empty, so a key the section lacks
                // leaves an empty column and the later ones keep their place. A TAB inside a value
                // is escaped by ctx.text() and cannot add a column.
                for (const QByteArray *field : {&row.type, &row.variation, &row.manufacturer, &row.title})
                    out += '\t' + fieldText(ctx, *field);
                out += '\n';
            }
        }
        // Passing the QByteArray matters: the QString overload would encode again as UTF-8 and
        // spoil the stored bytes that --raw asks for.
        ctx.print(out);
        return int(ExitOk);
    });
}

// Shared body of "variation-disable" and "variation-enable". `disable` picks both the table
// searched and the operation run, and the two choices must agree, because the rows are indexes
// into that one table.
int variationMove(const Arguments &args, const Context &ctx, bool disable)
{
    return onVariations(
        ctx, args, [&](const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue) {
            // mid(1) drops FOLDER. With "variation-disable B737 2 5" the positions are "2" and
            // "5", looked up among the active variations.
            const Result<QList<int>> rows =
                rowsAt(disable ? catalogue.vars : catalogue.rmVars, args.positional.mid(1));
            // A position that is not listed is a mistake in the command line, so it gives exit 2,
            // whereas a refusal by the operation itself gives 1.
            if (!rows)
                return ctx.usageError(rows.message());
            // All rows go over in one call, so the sections are numbered again for the whole set.
            // Moving them one by one would make the positions the user read from "variations"
            // stale after the first.
            return reportFileOutcome(ctx, disable ? variations::disable(paths, folder, catalogue, *rows)
                                                  : variations::enable(paths, folder, catalogue, *rows));
        });
}

int runVariationDisable(const Arguments &args, const Context &ctx)
{
    return variationMove(args, ctx, true);
}

int runVariationEnable(const Arguments &args, const Context &ctx)
{
    return variationMove(args, ctx, false);
}

// Arguments are FOLDER, POS, FIELD and NEWTEXT, so the field stands at index 2 here, not at 1 as
// in runSet().
int runVariationSet(const Arguments &args, const Context &ctx)
{
    const std::optional<Field> field = fieldNamed(args.at(2));
    if (!field || field == Field::Directory)
        return ctx.usageError(
            QObject::tr("FIELD is type, variation, Manufacturer or title, not \"%1\".").arg(args.at(2)));
    // Checked before onVariations() opens the aircraft, because opening can add the prolog line to
    // aircraft.cfg. A wrong field or text therefore leaves the file as it was; a wrong position
    // shows only once the tables are read.
    const Result<QByteArray> stored = ctx.storedText(args, 3);
    if (!stored)
        return ctx.usageError(stored.message());
    return onVariations(
        ctx, args, [&](const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue) {
            // Only the active table is searched, so the position of a disabled variation is
            // refused as not listed.
            const Result<QList<int>> rows = rowsAt(catalogue.vars, {args.at(1)});
            if (!rows)
                return ctx.usageError(rows.message());
            // One position went in, so a result that is not refused holds exactly one row and
            // first() is valid. The write then goes by the section position of that row, not by
            // its index in the table.
            const VariationRow &row = catalogue.vars.at(rows->first());
            return reportFileOutcome(
                ctx, variations::writeField(paths, folder, row.section, *field, cp1252::decode(*stored)));
        });
}

} // namespace

// A maxArgs of -1 means no upper limit, which synopsis() shows as "FOLDER...". The option has no
// valueName and so is a plain switch, read with isSet() in moveCommand().
Command disableCommand()
{
    return {.name = QStringLiteral("disable"),
            .summary = QStringLiteral(
                "Changes files: disable aircraft by moving their folders into aircraftRemoved."),
            .operands = {QStringLiteral("FOLDER")},
            .minArgs = 1,
            .maxArgs = -1,
            .options = {{.name = QStringLiteral("force"),
                         .help = QStringLiteral("Disable them even when other active aircraft take a panel, "
                                                "sound or model folder from them.")}},
            .help = QStringLiteral(
                "Changes files: moves each aircraft folder from the aircraft folder into aircraftRemoved, "
                "where the simulator does not see it.\n"
                "First looks for other active aircraft whose panel, sound or model folder is an alias= into "
                "one of them (they would lose that folder): when there are some, names each (aircraft, "
                "folder, the aircraft it leads into), moves nothing and exits 1, unless --force is given."),
            .run = runDisable};
}

// Has no --force, since moveCommand() looks for dependants only when moving aircraft out.
Command enableCommand()
{
    return {
        .name = QStringLiteral("enable"),
        .summary = QStringLiteral("Changes files: enable disabled aircraft by moving their folders back."),
        .operands = {QStringLiteral("FOLDER")},
        .minArgs = 1,
        .maxArgs = -1,
        .help = QStringLiteral(
            "Changes files: moves each aircraft folder from aircraftRemoved back into the aircraft folder."),
        .run = runEnable};
}

// Exactly three arguments, which is what lets runSet() read indexes 0 to 2 unchecked. A NEWTEXT
// with blanks must reach the program as one argument.
Command setCommand()
{
    return {.name = QStringLiteral("set"),
            .summary = QStringLiteral(
                "Changes files: rename an aircraft (type), its manufacturer, or its folder (Directory)."),
            .operands = {QStringLiteral("FOLDER"), QStringLiteral("FIELD"), QStringLiteral("NEWTEXT")},
            .minArgs = 3,
            .maxArgs = 3,
            .help =
                QStringLiteral("Changes files: FIELD type or Manufacturer writes NEWTEXT into every section "
                               "of aircraft.cfg that holds the aircraft's current text (one backup); "
                               "Directory renames the aircraft's folder. NEWTEXT is the text as the window "
                               "shows it: a value the file holds in double quotes keeps them."),
            .run = runSet};
}

Command variationsCommand()
{
    return {.name = QStringLiteral("variations"),
            .summary = QStringLiteral("List an aircraft's active and disabled variations."),
            .operands = {QStringLiteral("FOLDER")},
            .minArgs = 1,
            .maxArgs = 1,
            .help = QStringLiteral(
                "Lists the aircraft's variations, active ones first: active or disabled, position of the "
                "section in aircraft.cfg, type, variation, manufacturer, title, separated by TAB, each value "
                "as aircraft.cfg stores it. Adds the prolog line to an aircraft.cfg that lacks it."),
            .run = runVariations};
}

// Two operands are the minimum, so variationMove() gets at least one position after the folder.
// Only the last operand repeats: one call works on one aircraft.
Command variationDisableCommand()
{
    return {.name = QStringLiteral("variation-disable"),
            .summary = QStringLiteral(
                "Changes files: disable variations (section positions as \"variations\" lists them)."),
            .operands = {QStringLiteral("FOLDER"), QStringLiteral("POS")},
            .minArgs = 2,
            .maxArgs = -1,
            .help = QStringLiteral("Changes files: disables the active variations at these section positions "
                                   "and numbers both families again (one backup)."),
            .run = runVariationDisable};
}

Command variationEnableCommand()
{
    return {.name = QStringLiteral("variation-enable"),
            .summary = QStringLiteral("Changes files: enable disabled variations."),
            .operands = {QStringLiteral("FOLDER"), QStringLiteral("POS")},
            .minArgs = 2,
            .maxArgs = -1,
            .help = QStringLiteral("Changes files: enables the disabled variations at these section "
                                   "positions and numbers both families again (two backups)."),
            .run = runVariationEnable};
}

// The minimum and maximum of four match the indexes 0 to 3 that runVariationSet() reads; change
// them together.
Command variationSetCommand()
{
    return {.name = QStringLiteral("variation-set"),
            .summary =
                QStringLiteral("Changes files: write a variation's type, variation, Manufacturer or title."),
            .operands = {QStringLiteral("FOLDER"), QStringLiteral("POS"), QStringLiteral("FIELD"),
                         QStringLiteral("NEWTEXT")},
            .minArgs = 4,
            .maxArgs = 4,
            .help = QStringLiteral(
                "Changes files: writes NEWTEXT as the type, variation, Manufacturer or title of the active "
                "variation at that section position (one backup). NEWTEXT is the text as the window shows "
                "it: a value the file holds in double quotes keeps them."),
            .run = runVariationSet};
}

} // namespace hx::cli
