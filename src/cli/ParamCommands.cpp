// SPDX-License-Identifier: GPL-3.0-or-later

// The dial pages on the command line: listing an aircraft's force-feedback or flight-tuning values,
// setting some of them as typing into the value boxes and Save would, and the default force-feedback
// section for every aircraft without one.
#include "cli/CliApp.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "core/params/ParamFleet.h"
#include "platform/Cp1252.h"

#include <QObject>

namespace hx::cli {

namespace {

// The page named by a SECTION argument; nothing when it names neither (usage error printed).
const params::ParamPage *pageArgument(const Context &ctx, const QString &section)
{
    const params::ParamPage *page = params::pageForSection(section);
    if (!page)
        ctx.usageError(QObject::tr("SECTION is ForceFeedback or flight_tuning, not \"%1\".").arg(section));
    return page;
}

// Opens the aircraft's aircraft.cfg as a pick on a dial page does (the prolog line is added when it is
// missing); Refused with the page's status text when it cannot.
Needed<AircraftConfig> openAircraft(const FleetPaths &paths, const QString &folder)
{
    std::optional<AircraftConfig> doc = AircraftConfig::open(paths.aircraftFolder, folder);
    if (!doc)
        return {std::nullopt,
                Outcome::refused(AircraftConfig::notFound(paths.aircraftFolder, folder).message)};
    return {std::move(doc), Outcome::done()};
}

// One KEY=VALUE argument: the row of the key in the page's table and the value as it is stored.
struct Assignment
{
    int row;
    QByteArray value;
};

// The KEY=VALUE arguments from `first` on; nothing when one is malformed, holds a character the file
// cannot hold, or names a key the page does not show (usage error printed).
std::optional<QList<Assignment>> assignments(const Context &ctx, const Arguments &args, int first,
                                             const params::ParamPage &page)
{
    QList<Assignment> list;
    for (qsizetype i = first; i < args.size(); ++i) {
        if (!args.at(i).contains(QLatin1Char('='))) {
            ctx.usageError(QObject::tr("\"%1\" is no KEY=VALUE.").arg(args.at(i)));
            return std::nullopt;
        }
        const std::optional<QByteArray> stored = ctx.storedText(args, i);
        if (!stored)
            return std::nullopt;
        const qsizetype equals = stored->indexOf('=');
        const QByteArrayView key = QByteArrayView(*stored).first(equals);
        int row = -1;
        for (int k = 0; k < int(page.keys.size()) && row < 0; ++k) {
            if (key.compare(QByteArrayView(page.keys[size_t(k)].key), Qt::CaseInsensitive) == 0)
                row = k;
        }
        if (row < 0) {
            ctx.usageError(QObject::tr("%1 has no key \"%2\"; \"params FOLDER %1\" lists its keys.")
                               .arg(QLatin1StringView(page.section), cp1252::decode(key.toByteArray())));
            return std::nullopt;
        }
        list.append({row, stored->sliced(equals + 1)});
    }
    return list;
}

} // namespace

int runParams(const Arguments &args, const Context &ctx)
{
    const params::ParamPage *page = pageArgument(ctx, args.at(1));
    if (!page)
        return ExitUsage;
    const Needed<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft.value)
        return report(ctx, aircraft.why);
    const FleetPaths &paths = aircraft.value->paths;
    const QString &folder = aircraft.value->folder;
    const Needed<AircraftConfig> doc = openAircraft(paths, folder);
    if (!doc.value)
        return report(ctx, doc.why);

    const QList<QByteArray> values = params::sectionValues(*doc.value, *page);
    QByteArray out;
    for (int i = 0; i < values.size(); ++i)
        out += QByteArray(page->keys[size_t(i)].key) + '\t' + ctx.text(values.at(i)) + '\n';
    ctx.print(out);
    return ExitOk;
}

int runParamSet(const Arguments &args, const Context &ctx)
{
    const params::ParamPage *page = pageArgument(ctx, args.at(1));
    if (!page)
        return ExitUsage;
    const std::optional<QList<Assignment>> given = assignments(ctx, args, 2, *page);
    if (!given)
        return ExitUsage;
    const Needed<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft.value)
        return report(ctx, aircraft.why);
    const FleetPaths &paths = aircraft.value->paths;
    const QString &folder = aircraft.value->folder;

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

    Needed<AircraftConfig> doc = openAircraft(paths, folder);
    if (!doc.value)
        return report(ctx, doc.why);
    // As on the page: a value of the file that is no number of its kind is reported and its box emptied
    // (Save then keeps the old line), unless a new value replaces it.
    QList<QByteArray> texts = params::sectionValues(*doc.value, *page);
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
    params::saveValues(*doc.value, *page, texts);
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

} // namespace hx::cli
