// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandHelpers.h"
#include "cli/Commands.h"

#include "core/backup/BackupList.h"
#include "core/backup/ConfigDiff.h"
#include "core/backup/Restore.h"
#include "core/fleet/FleetPaths.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>

namespace hx::cli {

namespace {

// The picked aircraft's folder, its letter case as on the disk, checked as the fleet commands check
// FOLDER.
Result<QString> aircraftOf(const QString &name, const Context &ctx)
{
    const Result<AircraftArgument> aircraft = aircraftArgument(ctx, name);
    // The failed outcome is passed on unchanged, so the caller's report gives the reason that
    // aircraftArgument found, not a second wording of it.
    if (!aircraft)
        return aircraft.outcome();
    return fs::withTrailingSeparator(fs::joinPath(aircraft->paths.aircraftFolder, aircraft->folder));
}

// Prints one line per backup, in the order listBackups returns them. An aircraft without backups
// prints no lines and still ends with ExitOk. args.at(0) relies on minArgs being 1 in
// backupsCommand.
int runBackups(const Arguments &args, const Context &ctx)
{
    const Result<QString> folder = aircraftOf(args.at(0), ctx);
    if (!folder)
        return report(ctx, folder.outcome());

    // Number 0 of the ring is the file as it was before the first save, wherever its name sorts.
    const QString original = QStringLiteral("aircraft.cfg.hxb.0");
    QByteArray out;
    for (const backuplist::BackupEntry &backup : backuplist::listBackups(*folder)) {
        // The second tab is written for every backup, so each line has three fields even when the
        // last is empty. A script can split on tabs without a special case.
        out += ctx.name(backup.name) + '\t' + backuplist::isoLocal(backup.modified).toUtf8() + '\t';
        // The whole name is compared, so aircraft.cfg.hxb.10 is not marked. Letter case is
        // ignored, so AIRCRAFT.CFG.HXB.0 is.
        if (backup.name.compare(original, Qt::CaseInsensitive) == 0)
            out += "original";
        out += '\n';
    }
    ctx.print(out);
    return ExitOk;
}

// NAME goes to restoreBackup as it was typed. Whatever comes back, done or refused, is turned into
// the exit code by report. Both operands are read unchecked here and rely on minArgs being 2.
int runRestore(const Arguments &args, const Context &ctx)
{
    const Result<QString> folder = aircraftOf(args.at(0), ctx);
    if (!folder)
        return report(ctx, folder.outcome());
    return report(ctx, restore::restoreBackup(*folder, args.at(1)));
}

// Printed as a unified diff of the keys: the file restoring replaces is "---", the backup "+++".
int runDiff(const Arguments &args, const Context &ctx)
{
    // Calls aircraftArgument itself instead of aircraftOf, because the folder's own name is needed
    // below for the labels, not only the joined path.
    const Result<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft)
        return report(ctx, aircraft.outcome());
    const QString folder = fs::joinPath(aircraft->paths.aircraftFolder, aircraft->folder);
    // NAME2 is optional: with two operands the third argument is an empty string, and the
    // comparison is then with the aircraft's aircraft.cfg.
    const Result<configdiff::BackupComparison> compared =
        configdiff::compareBackup(folder, args.at(1), args.size() > 2 ? args.at(2) : QString());
    if (!compared)
        return report(ctx, compared.outcome());
    const configdiff::BackupComparison &comparison = *compared;
    // Builds a short label from a full path: the aircraft's folder, a forward slash on every
    // platform, and the last part of the path. A path ending in B747/aircraft.cfg is shown as
    // B747/aircraft.cfg, without the folders above it.
    const auto shown = [&](const QString &path) {
        return ctx.name(aircraft->folder + QLatin1Char('/') + QFileInfo(path).fileName());
    };

    // No difference is a normal result with ExitOk. It gets a sentence of its own, since the two
    // header lines alone would look like a diff that was cut short.
    if (comparison.diff.identical()) {
        ctx.print(shown(comparison.newPath) + " and " + shown(comparison.oldPath) +
                  " are identical as the simulator reads them: restoring changes nothing.\n");
        return ExitOk;
    }
    QByteArray out = "--- " + shown(comparison.oldPath) + "\n+++ " + shown(comparison.newPath) + '\n';
    for (const configdiff::SectionDiff &section : comparison.diff.sections) {
        if (section.change == configdiff::Change::Unchanged)
            continue;
        // The section name stands where a unified diff has line ranges, because keys are compared
        // by section and not by position. The output is for reading; a patch tool could not apply
        // it.
        out += "@@ [" + ctx.text(section.name) + "] @@\n";
        for (const configdiff::KeyDiff &key : section.keys) {
            if (key.change == configdiff::Change::Unchanged)
                continue;
            const QByteArray name = ctx.text(key.key) + '=';
            // A key that is neither added nor removed passes both this test and the next, old
            // value first: title going from A to B prints -title=A, then +title=B. An added key
            // gives only the plus line, a removed one only the minus line.
            if (key.change != configdiff::Change::Added)
                out += '-' + name + ctx.text(key.oldValue) + '\n';
            if (key.change != configdiff::Change::Removed)
                out += '+' + name + ctx.text(key.newValue) + '\n';
        }
    }
    ctx.print(out);
    return ExitOk;
}

// Without --yes this lists the plan, checks it and stops; with --yes it does the copying. Only the
// second path calls reclaimAll.
int runReclaimAll(const Arguments &args, const Context &ctx)
{
    const Result<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return report(ctx, paths.outcome());
    const QString aircraftFolder = paths->aircraftFolder;

    // Shared by the listing and the real run, so both print an aircraft in the same form: folder,
    // tab, name of the original.
    const auto line = [&](const restore::ReclaimItem &item) {
        return ctx.name(item.folderName) + '\t' + ctx.name(QFileInfo(item.original).fileName()) + '\n';
    };
    // The listed lines go out through ctx.print and the closing hint through ctx.error, which
    // keeps the hint apart from the list.
    if (!args.isSet(QStringLiteral("yes"))) {
        const QList<restore::ReclaimItem> plan = restore::reclaimPlan(aircraftFolder);
        // The lines are printed before the check, so a plan that is refused has still been shown
        // in full when the reason follows.
        for (const restore::ReclaimItem &item : plan)
            ctx.print(line(item));
        // The look ahead fails where the run would.
        if (const Outcome checked = restore::checkReclaim(plan); !checked.isDone())
            return report(ctx, checked);
        // The plan is all that was asked for: nothing went wrong.
        ctx.error(
            QStringLiteral("Nothing was changed. Add --yes to give the %1 aircraft listed their original "
                           "aircraft.cfg back; every later change to them is lost.\n")
                .arg(plan.size()));
        return ExitOk;
    }
    // Only the folder is handed over, not a plan: a listing printed by an earlier run without
    // --yes is not remembered. Lines appear as reclaimAll calls back for each item.
    return report(ctx, restore::reclaimAll(aircraftFolder,
                                           [&](const restore::ReclaimItem &item) { ctx.print(line(item)); }));
}

} // namespace

Command backupsCommand()
{
    return {
        .name = QStringLiteral("backups"),
        .summary = QStringLiteral("List the backups of an aircraft's aircraft.cfg."),
        .operands = {QStringLiteral("FOLDER")},
        .minArgs = 1,
        .maxArgs = 1,
        .help = QStringLiteral(
            "Lists the backups of the aircraft in FOLDER, one line each: name, date and time of last change "
            "(YYYY-MM-DDTHH:MM:SS, local time), and \"original\" on aircraft.cfg.hxb.0, separated by TAB."),
        .run = runBackups};
}

Command restoreCommand()
{
    // The order of the operands is the order runRestore reads them in: FOLDER at 0, NAME at 1.
    return {.name = QStringLiteral("restore"),
            .summary = QStringLiteral("Changes files: put a backup back as aircraft.cfg, keeping the "
                                      "replaced one as aircraft.cfg.hxb.11."),
            .operands = {QStringLiteral("FOLDER"), QStringLiteral("NAME")},
            .minArgs = 2,
            .maxArgs = 2,
            .help = QStringLiteral(
                "Changes files: puts the backup NAME (one of those \"backups FOLDER\" lists) back as the "
                "aircraft's aircraft.cfg, and keeps the aircraft.cfg it replaces as aircraft.cfg.hxb.11 "
                "(without an aircraft.cfg, the backup becomes one and nothing is kept). A backup that is a "
                "link, or an aircraft.cfg or aircraft.cfg.hxb.11 that cannot be replaced, refuses the "
                "restore; a restore that fails changes nothing."),
            .run = runRestore};
}

Command reclaimAllCommand()
{
    // The option's name must stay the same as the string runReclaimAll passes to isSet; if they
    // differ, the command can no longer be told to go ahead.
    return {
        .name = QStringLiteral("reclaim-all"),
        .summary = QStringLiteral(
            "Changes files: give every active aircraft its original aircraft.cfg back (aircraft.cfg.hxb.0)."),
        .options = {{.name = QStringLiteral("yes"), .help = QStringLiteral("Do it.")}},
        .help = QStringLiteral(
            "Changes files: copies aircraft.cfg.hxb.0, the file as it was before Hangarix first saved it, "
            "over aircraft.cfg in every active aircraft that has one; every later change is lost, and no "
            "safety copy is kept. Prints one line per aircraft: folder, TAB, the file copied.\n"
            "Changes nothing when an original is a link or no file, or an aircraft.cfg cannot be replaced, "
            "and names each such aircraft. A failure while copying ends the run and names the aircraft "
            "reclaimed before it.\n"
            "Without --yes it prints what it would do and changes nothing."),
        .run = runReclaimAll};
}

Command diffCommand()
{
    // The range of two to three operands matches runDiff, which reads the first two unchecked and
    // tests the count before it reads NAME2.
    return {
        .name = QStringLiteral("diff"),
        .summary = QStringLiteral(
            "Show what restoring a backup would change in aircraft.cfg (or in another backup)."),
        .operands = {QStringLiteral("FOLDER"), QStringLiteral("NAME"), QStringLiteral("NAME2")},
        .minArgs = 2,
        .maxArgs = 3,
        .help = QStringLiteral(
            "Compares the backup NAME (one of those \"backups FOLDER\" lists) with the aircraft's "
            "aircraft.cfg,\n"
            "or with the backup NAME2, by section and key as the simulator reads them (letter case of "
            "names,\n"
            "comments, blank lines, line ends and the order of sections make no difference), and prints\n"
            "what restoring NAME would change: \"--- FOLDER/NAME2\" and \"+++ FOLDER/NAME\", then for each\n"
            "section that differs \"@@ [section] @@\" and its keys that differ, \"-key=value\" as it is now\n"
            "and \"+key=value\" as the backup has it. Unchanged sections and keys are not printed; files\n"
            "that do not differ give one line that says so. Exit code 0 with or without differences.\n"
            "Changes no file."),
        .run = runDiff};
}

} // namespace hx::cli
