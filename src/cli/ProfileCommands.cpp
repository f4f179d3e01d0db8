// SPDX-License-Identifier: GPL-3.0-or-later

// Fleet profiles on the command line: the same store and the same plan as the window's buttons, so that a
// profile saved in one is applied by the other.
#include "cli/CommandHelpers.h"
#include "cli/Commands.h"

#include "core/fleet/FleetProfiles.h"

#include <QObject>

namespace hx::cli {

namespace {

// Builds the store object anew at each call, for the simulator folder that fromDirectoryBox
// derives from the raw setting. No outcome is checked here, so list, delete and rename run without
// the path check that save and apply make through fleetPaths().
FleetProfiles profilesOf(const Context &ctx)
{
    return FleetProfiles(FleetPaths::fromDirectoryBox(ctx.simulatorFolder).simulatorFolder);
}

// Makes one plan and uses it for both modes: the warnings come from it first, then --dry-run
// prints what the plan foresees, or applyProfile() carries it out. args.at(1) needs the argument
// count that runProfile() has checked. Warnings leave the exit code alone; only a folder that
// cannot move makes it ExitFailed.
int applyProfileCommand(const Arguments &args, const Context &ctx)
{
    const Result<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return report(ctx, paths.outcome());
    const std::optional<FleetProfile> profile = profilesOf(ctx).find(args.at(1));
    if (!profile)
        return report(ctx,
                      Outcome::refused(QObject::tr("There is no fleet profile \"%1\".").arg(args.at(1))));
    // The plan is made before anything moves, so every warning below is out before the first
    // folder is touched.
    const ProfilePlan plan = planApply(*paths, *profile);

    for (const QString &folder : plan.missing)
        ctx.error(QObject::tr("Warning: %1 is in the profile but no longer in the aircraft folders.\n")
                      .arg(folder));
    for (const QString &folder : plan.disabledNamesakes)
        ctx.error(QObject::tr("Warning: %1 stays disabled: another aircraft of the profile has its name.\n")
                      .arg(folder));
    if (!plan.dependants.isEmpty())
        ctx.error(QObject::tr("Warning: ") + aliasDependantsText(plan.dependants) + QLatin1Char('\n'));

    // The verb is a fixed word that does not go through tr(), so a script reads the same lines in
    // every language: "disable", TAB, folder. Moves go to ctx.print and failures to ctx.error,
    // which keeps the two apart.
    const auto printMoved = [&ctx](const char *verb, const QStringList &folders) {
        for (const QString &folder : folders)
            ctx.print(QByteArray(verb) + '\t' + ctx.name(folder) + '\n');
    };
    // `out` is true for a folder being disabled and false for one being enabled; it only picks the
    // verb of the message.
    const auto printFailure = [&ctx](bool out, const QString &folder, const QString &reason) {
        ctx.error(QObject::tr("Could not %1 %2: %3\n")
                      .arg(out ? QObject::tr("disable") : QObject::tr("enable"), folder, reason));
    };

    if (args.isSet(QStringLiteral("dry-run"))) {
        // What a real run would print: the moves that will be made, then the ones that will fail.
        QHash<QString, QString> blocked;
        // Keyed by folder, so that the loops below can both test whether a folder is blocked and
        // fetch its reason.
        for (const MoveFailure &failure : plan.blocked)
            blocked.insert(failure.folder, failure.reason);
        // Keeps the plan's order and drops the blocked folders. With A and B to disable, C to
        // enable and B blocked, the output is "disable A" and "enable C", then the failure for B,
        // and the exit code is ExitFailed.
        const auto willMove = [&blocked](const QStringList &folders) {
            QStringList moving;
            for (const QString &folder : folders) {
                if (!blocked.contains(folder))
                    moving.append(folder);
            }
            return moving;
        };
        printMoved("disable", willMove(plan.toDisable));
        printMoved("enable", willMove(plan.toEnable));
        // A blocked entry is looked up by folder alone, so the direction comes from the list the
        // folder stands in. The pairs hold pointers to the plan's lists, which spares copying
        // them.
        for (const auto &[out, folders] : {std::pair{true, &plan.toDisable}, {false, &plan.toEnable}}) {
            for (const QString &folder : *folders) {
                if (blocked.contains(folder))
                    printFailure(out, folder, blocked.value(folder));
            }
        }
        // Returning here is what keeps a dry run from changing anything: applyProfile() comes only
        // after this block.
        return blocked.isEmpty() ? ExitOk : ExitFailed;
    }

    // Nothing is printed until applyProfile() has returned. The order then matches the dry run:
    // disabled, enabled, failures to disable, failures to enable. A change to one branch has to be
    // made in the other too.
    const ProfileApplied applied = applyProfile(*paths, plan);
    printMoved("disable", applied.disabled.moved);
    printMoved("enable", applied.enabled.moved);
    for (const MoveFailure &failure : applied.disabled.failures)
        printFailure(true, failure.folder, failure.reason);
    for (const MoveFailure &failure : applied.enabled.failures)
        printFailure(false, failure.folder, failure.reason);
    return applied.failed() ? ExitFailed : ExitOk;
}

// Checks the action, its argument count and its options before the store or a folder is used, so a
// usage error changes nothing. The action is compared as typed: "Save" is not "save".
int runProfile(const Arguments &args, const Context &ctx)
{
    const QString action = args.at(0);
    // The counts include ACTION itself: "rename OLD NEW" is 3. The command table can only give the
    // range 1 to 3, so the exact number is checked here.
    const QHash<QString, int> counts = {{QStringLiteral("list"), 1},
                                        {QStringLiteral("save"), 2},
                                        {QStringLiteral("apply"), 2},
                                        {QStringLiteral("delete"), 2},
                                        {QStringLiteral("rename"), 3}};
    if (!counts.contains(action))
        return ctx.usageError(
            QObject::tr("ACTION is save, apply, list, delete or rename, not \"%1\".").arg(action));
    // Everything below relies on this check when it reads args.at(1) and args.at(2). "profile
    // save" alone has size 1 instead of 2 and is told that it takes one NAME.
    if (args.size() != counts.value(action))
        return ctx.usageError(QObject::tr("profile %1 takes %2.")
                                  .arg(action, action == QLatin1String("list") ? QObject::tr("no NAME")
                                               : action == QLatin1String("rename")
                                                   ? QObject::tr("NAME and NEWNAME")
                                                   : QObject::tr("one NAME")));
    // Both options are declared for the command as a whole, so a misplaced one is refused here. If
    // it were ignored, "profile delete NAME --dry-run" would really delete the profile.
    if (args.isSet(QStringLiteral("replace")) && action != QLatin1String("save"))
        return ctx.usageError(QObject::tr("--replace goes with profile save only."));
    if (args.isSet(QStringLiteral("dry-run")) && action != QLatin1String("apply"))
        return ctx.usageError(QObject::tr("--dry-run goes with profile apply only."));

    if (action == QLatin1String("list")) {
        // The number is the count of folders stored in the profile, not of those still on the
        // disk. An empty store prints nothing and still gives ExitOk.
        for (const FleetProfile &profile : profilesOf(ctx).list())
            ctx.print(ctx.name(profile.name) + '\t' + QByteArray::number(profile.folders.size()) + '\n');
        return ExitOk;
    }
    if (action == QLatin1String("save")) {
        // Save reads the active folders from the disk, so it needs the checked paths; a failure
        // here ends it before the store is written.
        const Result<FleetPaths> paths = fleetPaths(ctx);
        if (!paths)
            return report(ctx, paths.outcome());
        FleetProfiles profiles = profilesOf(ctx);
        return report(ctx, profiles.save(args.at(1), activeAircraftFolders(*paths),
                                         args.isSet(QStringLiteral("replace"))));
    }
    if (action == QLatin1String("apply"))
        return applyProfileCommand(args, ctx);
    // Only delete and rename are left, and rename is the fall-through without a test of its own.
    // An action added to `counts` needs its own branch above, or it would run as a rename.
    FleetProfiles profiles = profilesOf(ctx);
    if (action == QLatin1String("delete"))
        return report(ctx, profiles.remove(args.at(1)));
    return report(ctx, profiles.rename(args.at(1), args.at(2)));
}

} // namespace

// minArgs and maxArgs are the smallest and largest of the counts in runProfile(), and have to
// follow when an action there takes more or fewer arguments.
Command profileCommand()
{
    return {
        .name = QStringLiteral("profile"),
        .summary = QStringLiteral("Changes files (apply) and the profile store (save, rename, delete): fleet "
                                  "profiles, named sets of active aircraft."),
        .operands = {QStringLiteral("ACTION"), QStringLiteral("NAME"), QStringLiteral("NEWNAME")},
        .minArgs = 1,
        .maxArgs = 3,
        .options = {{.name = QStringLiteral("replace"),
                     .help = QStringLiteral("With save: replace a profile of that name.")},
                    {.name = QStringLiteral("dry-run"),
                     .help = QStringLiteral("With apply: print what applying would do; change nothing.")}},
        .help = QStringLiteral(
            "A fleet profile is a named set of active aircraft folders, kept per simulator folder in the "
            "same\n"
            "store the window uses (profiles.json beside the settings).\n"
            "  profile list                   one profile a line: name, TAB, number of aircraft.\n"
            "  profile save NAME [--replace]  changes the profile store: keeps the folders of the active\n"
            "                                 aircraft under NAME; a NAME in use (any letter case) is "
            "refused\n"
            "                                 unless --replace is given.\n"
            "  profile apply NAME [--dry-run] changes files: disables every active aircraft the profile\n"
            "                                 does not hold and enables every disabled one it holds, with "
            "the\n"
            "                                 moves of disable and enable. Prints one line per move made\n"
            "                                 (disable or enable, TAB, folder); warns on stderr of folders "
            "of\n"
            "                                 the profile that no longer exist, of disabled namesakes of\n"
            "                                 its aircraft (left alone) and of active aircraft that take\n"
            "                                 a panel, sound or model from one being disabled. A folder "
            "that\n"
            "                                 cannot move is named on stderr and gives exit code 1.\n"
            "                                 --dry-run prints exactly the same, fails where the run would,\n"
            "                                 and changes nothing.\n"
            "  profile delete NAME            changes the profile store: removes the profile.\n"
            "  profile rename NAME NEWNAME    changes the profile store: refused when NEWNAME is in use.\n"
            "Exit code 1 when the profile does not exist."),
        .run = runProfile};
}

} // namespace hx::cli
