// What the commands that work on aircraft share: their --help, the simulator's folders, the FOLDER
// argument of an active aircraft and the fleet scan.
#include "cli/CliApp.h"

#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QObject>

namespace hx::cli {

bool wantsHelp(const QStringList &args)
{
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

int printHelp(const Context &ctx, const QString &commandName, const QString &text)
{
    QString synopsis = commandName;
    for (const Command &command : commands()) {
        if (command.name == commandName && !command.synopsis.isEmpty())
            synopsis += QLatin1Char(' ') + command.synopsis;
    }
    ctx.print(QStringLiteral("Usage: hangarix-cli [--sim DIR] [--raw] %1\n%2\n").arg(synopsis, text));
    return ExitOk;
}

// The simulator's folders, or nothing when there is no aircraft folder (the message is printed).
std::optional<FleetPaths> fleetPaths(const Context &ctx)
{
    FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    if (!fs::folderExists(paths.aircraftFolder)) {
        ctx.error(missingAircraftFolder(paths.aircraftFolder).text() + QLatin1Char('\n'));
        return std::nullopt;
    }
    return paths;
}

// The folder argument of an active aircraft, spelt as stored; nothing (message printed, *exitCode set)
// when it does not name one folder inside the aircraft folder (refused) or names no folder (missing). A
// folder Windows would not name so (an "aux" made on Linux) is still found: it can be renamed.
std::optional<QString> activeAircraft(const Context &ctx, const FleetPaths &paths, const QString &folder,
                                      int *exitCode)
{
    if (const QString problem = folderPathProblem(folder); !problem.isEmpty()) {
        ctx.error(problem + QLatin1Char('\n'));
        *exitCode = ExitFailed;
        return std::nullopt;
    }
    const QString path = fs::resolveName(paths.aircraftFolder, folder);
    if (!fs::folderExists(path)) {
        ctx.error(QObject::tr("There is no aircraft folder \"%1\" in %2.\n")
                      .arg(folder, fs::displayPath(paths.aircraftFolder)));
        *exitCode = ExitMissingFolder;
        return std::nullopt;
    }
    return path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
}

int scanForCommand(const Context &ctx, const FleetPaths &paths, FleetCatalogue &catalogue)
{
    try {
        if (const Outcome scanned = scanFleet(paths, catalogue); scanned.kind == Outcome::Missing) {
            ctx.error(scanned.message + QLatin1Char('\n'));
            return ExitMissingFolder;
        }
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace hx::cli
