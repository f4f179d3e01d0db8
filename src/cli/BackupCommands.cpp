// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliApp.h"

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
Needed<QString> aircraftOf(const QString &name, const Context &ctx)
{
    const Needed<AircraftArgument> aircraft = aircraftArgument(ctx, name);
    if (!aircraft.value)
        return {std::nullopt, aircraft.why};
    return {
        fs::withTrailingSeparator(fs::joinPath(aircraft.value->paths.aircraftFolder, aircraft.value->folder)),
        Outcome::done()};
}

} // namespace

int runBackups(const Arguments &args, const Context &ctx)
{
    const Needed<QString> folder = aircraftOf(args.at(0), ctx);
    if (!folder.value)
        return report(ctx, folder.why);

    // Number 0 of the ring is the file as it was before the first save, wherever its name sorts.
    const QString original = QStringLiteral("aircraft.cfg.hxb.0");
    QByteArray out;
    for (const backuplist::BackupEntry &backup : backuplist::listBackups(*folder.value)) {
        out += ctx.name(backup.name) + '\t' + backuplist::isoLocal(backup.modified).toUtf8() + '\t';
        if (backup.name.compare(original, Qt::CaseInsensitive) == 0)
            out += "original";
        out += '\n';
    }
    ctx.print(out);
    return ExitOk;
}

int runRestore(const Arguments &args, const Context &ctx)
{
    const Needed<QString> folder = aircraftOf(args.at(0), ctx);
    if (!folder.value)
        return report(ctx, folder.why);
    return report(ctx, restore::restoreBackup(*folder.value, args.at(1)));
}

// Printed as a unified diff of the keys: the file restoring replaces is "---", the backup "+++".
int runDiff(const Arguments &args, const Context &ctx)
{
    const Needed<AircraftArgument> aircraft = aircraftArgument(ctx, args.at(0));
    if (!aircraft.value)
        return report(ctx, aircraft.why);
    const QString folder = fs::joinPath(aircraft.value->paths.aircraftFolder, aircraft.value->folder);
    const configdiff::ComparedBackup compared =
        configdiff::compareBackup(folder, args.at(1), args.size() > 2 ? args.at(2) : QString());
    if (!compared.comparison)
        return report(ctx, compared.why);
    const configdiff::BackupComparison &comparison = *compared.comparison;
    const auto shown = [&](const QString &path) {
        return ctx.name(aircraft.value->folder + QLatin1Char('/') + QFileInfo(path).fileName());
    };

    if (comparison.diff.identical()) {
        ctx.print(shown(comparison.newPath) + " and " + shown(comparison.oldPath) +
                  " are identical as the simulator reads them: restoring changes nothing.\n");
        return ExitOk;
    }
    QByteArray out = "--- " + shown(comparison.oldPath) + "\n+++ " + shown(comparison.newPath) + '\n';
    for (const configdiff::SectionDiff &section : comparison.diff.sections) {
        if (section.change == configdiff::Change::Unchanged)
            continue;
        out += "@@ [" + ctx.text(section.name) + "] @@\n";
        for (const configdiff::KeyDiff &key : section.keys) {
            if (key.change == configdiff::Change::Unchanged)
                continue;
            const QByteArray name = ctx.text(key.key) + '=';
            if (key.change != configdiff::Change::Added)
                out += '-' + name + ctx.text(key.oldValue) + '\n';
            if (key.change != configdiff::Change::Removed)
                out += '+' + name + ctx.text(key.newValue) + '\n';
        }
    }
    ctx.print(out);
    return ExitOk;
}

int runReclaimAll(const Arguments &args, const Context &ctx)
{
    const Needed<FleetPaths> paths = fleetPaths(ctx);
    if (!paths.value)
        return report(ctx, paths.why);
    const QString aircraftFolder = paths.value->aircraftFolder;

    const auto line = [&](const restore::ReclaimItem &item) {
        return ctx.name(item.folderName) + '\t' + ctx.name(QFileInfo(item.original).fileName()) + '\n';
    };
    if (!args.isSet(QStringLiteral("yes"))) {
        const QList<restore::ReclaimItem> plan = restore::reclaimPlan(aircraftFolder);
        for (const restore::ReclaimItem &item : plan)
            ctx.print(line(item));
        // The look ahead fails where the run would.
        if (const QString refusal = restore::reclaimRefusal(plan); !refusal.isEmpty())
            return report(ctx, Outcome::refused(refusal));
        // The plan is all that was asked for: nothing went wrong.
        ctx.error(
            QStringLiteral("Nothing was changed. Add --yes to give the %1 aircraft listed their original "
                           "aircraft.cfg back; every later change to them is lost.\n")
                .arg(plan.size()));
        return ExitOk;
    }
    return report(ctx, restore::reclaimAll(aircraftFolder,
                                           [&](const restore::ReclaimItem &item) { ctx.print(line(item)); }));
}

} // namespace hx::cli
