// SPDX-License-Identifier: GPL-3.0-or-later

// The dial pages on the command line: listing an aircraft's force-feedback or flight-tuning values,
// setting some of them as typing into the value boxes and Save would, and the default force-feedback
// section for every aircraft without one.
#include "cli/CommandHelpers.h"
#include "cli/Commands.h"

#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "core/params/ParamFleet.h"
#include "platform/Cp1252.h"

#include <QObject>

namespace hx::cli {

namespace {

// The page named by a SECTION argument; refused, a usage error, when it names neither.
Result<const params::ParamPage *> pageArgument(const QString &section)
{
    if (const params::ParamPage *page = params::pageForSection(section))
        return page;
    return Outcome::refused(
        QObject::tr("SECTION is ForceFeedback or flight_tuning, not \"%1\".").arg(section));
}

// Opens the aircraft's aircraft.cfg as a pick on a dial page does (the prolog line is added when it is
// missing); Refused with the page's status text when it cannot.
Result<AircraftConfig> openAircraft(const FleetPaths &paths, const QString &folder)
{
    Result<AircraftConfig> doc = AircraftConfig::openAddingProlog(paths.aircraftFolder, folder);
    if (!doc)
        return Outcome::refused(doc.message());
    return std::move(doc).value();
}

// One KEY=VALUE argument: the row of the key in the page's table and the value as it is stored.
struct Assignment
{
    int row;
    QByteArray value;
};

// The KEY=VALUE arguments from `first` on; refused, a usage error, when one is malformed, holds a
// character the file cannot hold, or names a key the page does not show.
Result<QList<Assignment>> assignments(const Arguments &args, const Context &ctx, int first,
                                      const params::ParamPage &page)
{
    QList<Assignment> list;
    for (qsizetype i = first; i < args.size(); ++i) {
        if (!args.at(i).contains(QLatin1Char('=')))
            return Outcome::refused(QObject::tr("\"%1\" is no KEY=VALUE.").arg(args.at(i)));
        const Result<QByteArray> stored = ctx.storedText(args, i);
        if (!stored)
            return stored.outcome();
        const auto entry = configlines::splitEntry(QByteArrayView(*stored)); // holds "=", as checked above
        const QByteArrayView key = entry->name;
        int row = -1;
        for (int k = 0; k < int(page.keys.size()) && row < 0; ++k) {
            if (key.compare(QByteArrayView(page.keys[size_t(k)].key), Qt::CaseInsensitive) == 0)
                row = k;
        }
        if (row < 0)
            return Outcome::refused(
                QObject::tr("%1 has no key \"%2\"; \"params FOLDER %1\" lists its keys.")
                    .arg(QLatin1StringView(page.section), cp1252::decode(key.toByteArray())));
        list.append({row, entry->value.toByteArray()});
    }
    return list;
}

int runParams(const Arguments &args, const Context &ctx)
{
    const Result<const params::ParamPage *> named = pageArgument(args.at(1));
    if (!named)
        return ctx.usageError(named.message());
    const params::ParamPage *page = *named;
    const Result<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft)
        return report(ctx, aircraft.outcome());
    const FleetPaths &paths = aircraft->paths;
    const QString &folder = aircraft->folder;
    const Result<AircraftConfig> doc = openAircraft(paths, folder);
    if (!doc)
        return report(ctx, doc.outcome());

    const QList<QByteArray> values = params::sectionValues(*doc, *page);
    QByteArray out;
    for (int i = 0; i < values.size(); ++i)
        out += QByteArray(page->keys[size_t(i)].key) + '\t' + ctx.text(values.at(i)) + '\n';
    ctx.print(out);
    return ExitOk;
}

int runParamSet(const Arguments &args, const Context &ctx)
{
    const Result<const params::ParamPage *> named = pageArgument(args.at(1));
    if (!named)
        return ctx.usageError(named.message());
    const params::ParamPage *page = *named;
    const Result<QList<Assignment>> given = assignments(args, ctx, 2, *page);
    if (!given)
        return ctx.usageError(given.message());
    const Result<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft)
        return report(ctx, aircraft.outcome());
    const FleetPaths &paths = aircraft->paths;
    const QString &folder = aircraft->folder;

    // Every value is checked before the file is opened, so a refused one leaves the file as it was.
    QList<bool> typed(qsizetype(page->keys.size()), false);
    bool refused = false;
    for (const Assignment &a : *given) {
        typed[a.row] = true;
        if (const auto problem =
                params::typedValueProblem(page->keys[size_t(a.row)], cp1252::decode(a.value))) {
            ctx.error(*problem + QLatin1Char('\n'));
            refused = true;
        }
    }
    if (refused)
        return report(ctx, Outcome::refused({}));

    Result<AircraftConfig> doc = openAircraft(paths, folder);
    if (!doc)
        return report(ctx, doc.outcome());
    // As on the page: a value of the file that is no number of its kind is reported and its box emptied
    // (Save then keeps the old line), unless a new value replaces it.
    QList<QByteArray> texts = params::sectionValues(*doc, *page);
    for (int i = 0; i < texts.size(); ++i) {
        if (typed.at(i))
            continue;
        if (const auto problem = params::valueProblem(page->keys[size_t(i)], cp1252::decode(texts.at(i)))) {
            ctx.error(QObject::tr("Warning: %1\n").arg(*problem));
            texts[i].clear();
        }
    }
    for (const Assignment &a : *given)
        texts[a.row] = a.value;
    params::saveValues(*doc, *page, texts);
    return ExitOk;
}

int runFfDefaultsAll(const Arguments &, const Context &ctx)
{
    const FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    FleetCatalogue catalogue;
    if (const Outcome scanned = scanForCommand(paths, catalogue); !scanned.isDone())
        return report(ctx, scanned);
    warnLeftOut(catalogue, ctx);
    const params::FleetPass pass = params::fleetPass(catalogue, paths, params::forceFeedbackPage());
    for (const QString &problem : pass.problems)
        ctx.error(QObject::tr("Warning: passed over an aircraft: %1\n").arg(problem));

    // The list is only where to look: each aircraft.cfg is read again as the run writes it, so one given a
    // section since (by the window, or by another console) keeps it. Each folder is printed as soon as it
    // is written, so that the output tells which aircraft got the section even when the run is cut short.
    const params::DefaultsRun run =
        params::writeDefaultsForAll(catalogue, paths, pass.missing,
                                    [&ctx](const QString &folder) { ctx.print(ctx.name(folder) + '\n'); });
    for (const QString &folder : run.hadSection)
        ctx.error(QObject::tr("Skipped %1: it has a force-feedback section now.\n")
                      .arg(QString::fromUtf8(ctx.name(folder))));
    for (const QString &problem : run.passedOver)
        ctx.error(QObject::tr("Warning: passed over an aircraft: %1\n").arg(problem));
    if (!run.failed())
        return ExitOk;
    return report(ctx, Outcome::refused(params::defaultsRunReport(run)));
}

} // namespace

Command paramsCommand()
{
    return {.name = QStringLiteral("params"),
            .summary = QStringLiteral("List an aircraft's force-feedback or flight-tuning values (SECTION: "
                                      "ForceFeedback or flight_tuning)."),
            .operands = {QStringLiteral("FOLDER"), QStringLiteral("SECTION")},
            .minArgs = 2,
            .maxArgs = 2,
            .help = QStringLiteral(
                "Lists the aircraft's values of SECTION (ForceFeedback or flight_tuning, any letter case), "
                "one line per key of that page in its order: key, TAB, value (empty when the file lacks it). "
                "Adds the prolog line to an aircraft.cfg that lacks it."),
            .run = runParams};
}

Command paramSetCommand()
{
    return {
        .name = QStringLiteral("param-set"),
        .summary = QStringLiteral(
            "Changes files: set force-feedback or flight-tuning values and save the section (one backup)."),
        .operands = {QStringLiteral("FOLDER"), QStringLiteral("SECTION"), QStringLiteral("KEY=VALUE")},
        .minArgs = 3,
        .maxArgs = -1,
        .help = QStringLiteral(
            "Changes files: sets the values of SECTION (ForceFeedback or flight_tuning) as typing into the "
            "page's value boxes would, then saves the section as the page's Save does (one backup; lines of "
            "the section the page does not show are kept). Only the keys named and the keys the section "
            "already holds are written. KEY= empties a value the section holds. A value a box could not hold "
            "(digits only, and one \".\" for a real; at most 9 characters; no sign or exponent) or that is "
            "no number of the key's kind is refused and nothing is written."),
        .run = runParamSet};
}

Command ffDefaultsAllCommand()
{
    return {.name = QStringLiteral("ff-defaults-all"),
            .summary = QStringLiteral(
                "Changes files: write the default force-feedback section into every aircraft without one."),
            .help = QStringLiteral(
                "Changes files: writes the default force-feedback section into every active aircraft whose "
                "aircraft.cfg has none (or one without entries), one backup each, and prints the folders "
                "written, one per line. Each aircraft.cfg is read as it is written: one that has the section "
                "by then (saved by another program since the run began) is left alone and named on stderr. "
                "An aircraft.cfg that is read-only or a link is passed over and named at the end (exit code "
                "1). A save that fails for another reason ends the run; the message names the aircraft "
                "written and those not reached."),
            .run = runFfDefaultsAll};
}

} // namespace hx::cli
