// The dial pages on the command line: listing an aircraft's force-feedback or flight-tuning values,
// setting some of them as typing into the value boxes and Save would, and the default force-feedback
// section for every aircraft without one.
#include "cli/CliApp.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "core/params/ParamFleet.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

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
// missing); nothing when it cannot (the message printed, *exitCode set).
std::optional<AircraftConfig> openAircraft(const Context &ctx, const FleetPaths &paths, const QString &folder,
                                           int *exitCode)
{
    QString problem;
    std::optional<AircraftConfig> doc;
    try {
        doc = AircraftConfig::open(paths.aircraftFolder, folder);
        if (!doc)
            problem = AircraftConfig::notFound(paths.aircraftFolder, folder).message;
    } catch (const FileError &e) {
        problem = e.message();
    }
    if (!doc) {
        ctx.error(problem + QLatin1Char('\n'));
        *exitCode = ExitFailed;
    }
    return doc;
}

// One KEY=VALUE argument: the row of the key in the page's table and the value as it is stored.
struct Assignment
{
    int row;
    QByteArray value;
};

// The KEY=VALUE arguments from `first` on; nothing when one is malformed, holds a character the file
// cannot hold, or names a key the page does not show (usage error printed).
std::optional<QList<Assignment>> assignments(const Context &ctx, const QStringList &args, int first,
                                             const params::ParamPage &page)
{
    QList<Assignment> list;
    for (int i = first; i < args.size(); ++i) {
        if (!args.at(i).contains(QLatin1Char('='))) {
            ctx.usageError(QObject::tr("\"%1\" is no KEY=VALUE.").arg(args.at(i)));
            return std::nullopt;
        }
        const std::optional<QByteArray> stored = ctx.storedText(i);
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

int runParams(const QStringList &args, Context &ctx)
{
    if (wantsHelp(args))
        return printHelp(
            ctx, QStringLiteral("params"),
            QObject::tr("Lists the aircraft's values of SECTION (ForceFeedback or flight_tuning, "
                        "any letter case), one line per key of that page in its order: key, "
                        "TAB, value (empty when the file lacks it). Adds the prolog line to an "
                        "aircraft.cfg that lacks it."));
    if (args.size() != 3)
        return ctx.usageError(QObject::tr("params needs FOLDER and SECTION."));
    const params::ParamPage *page = pageArgument(ctx, args.at(2));
    if (!page)
        return ExitUsage;
    const std::optional<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return ExitMissingFolder;
    int exitCode = ExitOk;
    const std::optional<QString> folder = activeAircraft(ctx, *paths, args.at(1), &exitCode);
    if (!folder)
        return exitCode;
    const std::optional<AircraftConfig> doc = openAircraft(ctx, *paths, *folder, &exitCode);
    if (!doc)
        return exitCode;

    const QList<QByteArray> values = params::sectionValues(*doc, *page);
    QByteArray out;
    for (int i = 0; i < values.size(); ++i)
        out += QByteArray(page->keys[size_t(i)].key) + '\t' + ctx.text(values.at(i)) + '\n';
    ctx.print(out);
    return ExitOk;
}

int runParamSet(const QStringList &args, Context &ctx)
{
    if (wantsHelp(args))
        return printHelp(
            ctx, QStringLiteral("param-set"),
            QObject::tr("Changes files: sets the values of SECTION (ForceFeedback or flight_tuning) as "
                        "typing into the page's value boxes would, then saves the section as the page's Save "
                        "does (one backup; lines of the section the page does not show are kept). Only the "
                        "keys named and the keys the section already holds are written. KEY= empties a "
                        "value the section holds. A value a box could not hold (digits only, and one \".\" "
                        "for a real; at most 9 characters; no sign or exponent) or that is no number of the "
                        "key's kind is refused and nothing is written."));
    if (args.size() < 4)
        return ctx.usageError(QObject::tr("param-set needs FOLDER, SECTION and at least one KEY=VALUE."));
    const params::ParamPage *page = pageArgument(ctx, args.at(2));
    if (!page)
        return ExitUsage;
    const std::optional<QList<Assignment>> given = assignments(ctx, args, 3, *page);
    if (!given)
        return ExitUsage;
    const std::optional<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return ExitMissingFolder;
    int exitCode = ExitOk;
    const std::optional<QString> folder = activeAircraft(ctx, *paths, args.at(1), &exitCode);
    if (!folder)
        return exitCode;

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
        return ExitFailed;

    std::optional<AircraftConfig> doc = openAircraft(ctx, *paths, *folder, &exitCode);
    if (!doc)
        return exitCode;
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
    try {
        params::saveValues(*doc, *page, texts);
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
    return ExitOk;
}

int runFfDefaultsAll(const QStringList &args, Context &ctx)
{
    if (wantsHelp(args))
        return printHelp(
            ctx, QStringLiteral("ff-defaults-all"),
            QObject::tr("Changes files: writes the default force-feedback section into every active "
                        "aircraft whose aircraft.cfg has none (or one without entries), one backup each, "
                        "and prints the folders written, one per line. An aircraft.cfg that is read-only or "
                        "a link is passed over and named at the end (exit code 1). A save that fails for "
                        "another reason ends the run; the message names the aircraft written and those "
                        "not reached."));
    if (args.size() != 1)
        return ctx.usageError(QObject::tr("ff-defaults-all takes no arguments."));
    const FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    FleetCatalogue catalogue;
    if (const int scanned = scanForCommand(ctx, paths, catalogue); scanned != ExitOk)
        return scanned;
    warnLeftOut(catalogue, ctx);
    const params::FleetPass pass = params::fleetPass(catalogue, paths, params::forceFeedbackPage());
    for (const QString &problem : pass.problems)
        ctx.error(QObject::tr("Warning: passed over an aircraft: %1\n").arg(problem));

    // Each folder is printed as soon as it is written, so that the output tells which aircraft got the
    // section even when the run is cut short.
    const params::DefaultsRun run =
        params::writeDefaultsForAll(catalogue, paths, pass.missing,
                                    [&ctx](const QString &folder) { ctx.print(ctx.name(folder) + '\n'); });
    for (const QString &problem : run.passedOver)
        ctx.error(QObject::tr("Warning: passed over an aircraft: %1\n").arg(problem));
    if (!run.failed())
        return ExitOk;
    ctx.error(params::defaultsRunReport(run) + QLatin1Char('\n'));
    return ExitFailed;
}

} // namespace hx::cli
