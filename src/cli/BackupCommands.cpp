#include "cli/CliApp.h"

#include "core/backup/BackupList.h"
#include "core/backup/Restore.h"
#include "core/fleet/FleetPaths.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace hx::cli {
namespace {

// The command's own options and --help; false with the exit code in *exitCode when the command is done.
bool parseCommand(QCommandLineParser &parser, const QStringList &args, const Context &ctx,
                  const QString &help, int *exitCode)
{
    parser.addHelpOption();
    if (!parser.parse(args)) {
        *exitCode = ctx.usageError(parser.errorText());
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ctx.print(help);
        *exitCode = ExitOk;
        return false;
    }
    return true;
}

// The picked aircraft's folder, its letter case as on the disk, checked as the fleet commands check
// FOLDER; the exit code when there is none.
std::optional<QString> aircraftOf(const QString &name, const Context &ctx, int *exitCode)
{
    const std::optional<FleetPaths> paths = fleetPaths(ctx);
    if (!paths) {
        *exitCode = ExitMissingFolder;
        return std::nullopt;
    }
    const std::optional<QString> folder = activeAircraft(ctx, *paths, name, exitCode);
    if (!folder)
        return std::nullopt;
    return fs::withTrailingSeparator(fs::joinPath(paths->aircraftFolder, *folder));
}

} // namespace

int runBackups(const QStringList &args, Context &ctx)
{
    QCommandLineParser parser;
    int exitCode = ExitOk;
    if (!parseCommand(parser, args, ctx,
                      QStringLiteral("Usage: hangarix-cli [--sim DIR] backups FOLDER\n"
                                     "Lists the backups of the aircraft in FOLDER, one line each: name, date "
                                     "and time of last change (YYYY-MM-DDTHH:MM:SS, local time), and "
                                     "\"original\" on the first, separated by TAB.\n"),
                      &exitCode))
        return exitCode;
    if (parser.positionalArguments().size() != 1)
        return ctx.usageError(QStringLiteral("backups takes one FOLDER."));
    const std::optional<QString> folder = aircraftOf(parser.positionalArguments().first(), ctx, &exitCode);
    if (!folder)
        return exitCode;

    const QList<backuplist::BackupEntry> backups = backuplist::listBackups(*folder);
    QByteArray out;
    for (int i = 0; i < backups.size(); ++i) {
        out += ctx.name(backups.at(i).name) + '\t' + backuplist::isoLocal(backups.at(i).modified).toUtf8() +
               '\t';
        if (i == 0)
            out += "original";
        out += '\n';
    }
    ctx.print(out);
    return ExitOk;
}

int runRestore(const QStringList &args, Context &ctx)
{
    QCommandLineParser parser;
    int exitCode = ExitOk;
    if (!parseCommand(parser, args, ctx,
                      QStringLiteral("Usage: hangarix-cli [--sim DIR] restore FOLDER NAME\n"
                                     "Changes files: puts the backup NAME (one of those \"backups FOLDER\" "
                                     "lists) back as the aircraft's aircraft.cfg, and keeps the aircraft.cfg "
                                     "it replaces as aircraft.cfg.hxb.11 (without an aircraft.cfg, the "
                                     "backup becomes one and nothing is kept). A backup that is a link, or "
                                     "an aircraft.cfg or aircraft.cfg.hxb.11 that cannot be replaced, "
                                     "refuses the restore; a restore that fails changes nothing.\n"),
                      &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return ctx.usageError(QStringLiteral("restore takes a FOLDER and the NAME of one of its backups."));
    const std::optional<QString> folder = aircraftOf(positional.at(0), ctx, &exitCode);
    if (!folder)
        return exitCode;
    try {
        if (const Outcome outcome = restore::restoreBackup(*folder, positional.at(1)); !outcome.isDone()) {
            ctx.error(outcome.message + QLatin1Char('\n'));
            return ExitFailed;
        }
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
    return ExitOk;
}

int runReclaimAll(const QStringList &args, Context &ctx)
{
    QCommandLineParser parser;
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("Do it."));
    parser.addOption(yes);
    int exitCode = ExitOk;
    if (!parseCommand(parser, args, ctx,
                      QStringLiteral("Usage: hangarix-cli [--sim DIR] reclaim-all --yes\n"
                                     "Changes files: copies aircraft.cfg.hxb.0, the file as it was before "
                                     "Hangarix first saved it, over aircraft.cfg in every active aircraft "
                                     "that has one; every later change is lost, and no safety copy is "
                                     "kept. Prints one line per aircraft: folder, TAB, the file copied.\n"
                                     "Changes nothing when an original is a link or no file, or an "
                                     "aircraft.cfg cannot be replaced, and names each such aircraft. A "
                                     "failure while copying ends the run and names the aircraft reclaimed "
                                     "before it.\n"
                                     "Without --yes it prints what it would do and changes nothing.\n"),
                      &exitCode))
        return exitCode;
    if (!parser.positionalArguments().isEmpty())
        return ctx.usageError(QStringLiteral("reclaim-all takes no arguments."));
    const std::optional<FleetPaths> paths = fleetPaths(ctx);
    if (!paths)
        return ExitMissingFolder;

    const auto line = [&](const restore::ReclaimItem &item) {
        return ctx.name(item.folderName) + '\t' + ctx.name(QFileInfo(item.original).fileName()) + '\n';
    };
    if (!parser.isSet(yes)) {
        const QList<restore::ReclaimItem> plan = restore::reclaimPlan(paths->aircraftFolder);
        for (const restore::ReclaimItem &item : plan)
            ctx.print(line(item));
        // The look ahead fails where the run would.
        if (const QString refusal = restore::reclaimRefusal(plan); !refusal.isEmpty()) {
            ctx.error(refusal + QLatin1Char('\n'));
            return ExitFailed;
        }
        return ctx.usageError(
            QStringLiteral("Nothing was changed. Add --yes to give the %1 aircraft listed their original "
                           "aircraft.cfg back; every later change to them is lost.")
                .arg(plan.size()));
    }
    try {
        const Outcome outcome = restore::reclaimAll(
            paths->aircraftFolder, [&](const restore::ReclaimItem &item) { ctx.print(line(item)); });
        if (!outcome.isDone()) {
            ctx.error(outcome.message + QLatin1Char('\n'));
            return ExitFailed;
        }
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace hx::cli
