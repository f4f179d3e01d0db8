// SPDX-License-Identifier: GPL-3.0-or-later

// What the commands that work on aircraft share: the simulator's folders, the FOLDER argument of an
// active aircraft and the fleet scan.
#include "cli/CliApp.h"

#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"

#include <QObject>

namespace hx::cli {

Needed<FleetPaths> fleetPaths(const Context &ctx)
{
    FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    if (!fs::folderExists(paths.aircraftFolder))
        return {std::nullopt, Outcome::missing(missingAircraftFolder(paths.aircraftFolder).text())};
    return {paths, Outcome::done()};
}

// A folder Windows would not name so (an "aux" made on Linux) is still found: it can be renamed.
Needed<AircraftArgument> aircraftArgument(const Context &ctx, const QString &folder)
{
    const Needed<FleetPaths> found = fleetPaths(ctx);
    if (!found.value)
        return {std::nullopt, found.why};
    const FleetPaths &paths = *found.value;
    if (const QString problem = folderPathProblem(folder); !problem.isEmpty())
        return {std::nullopt, Outcome::refused(problem)};
    const QString path = fs::resolveName(paths.aircraftFolder, folder);
    if (!fs::folderExists(path))
        return {std::nullopt, Outcome::missing(QObject::tr("There is no aircraft folder \"%1\" in %2.")
                                                   .arg(folder, fs::displayPath(paths.aircraftFolder)))};
    return {AircraftArgument{paths, path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1)}, Outcome::done()};
}

Outcome scanForCommand(const FleetPaths &paths, FleetCatalogue &catalogue)
{
    return scanFleet(paths, catalogue);
}

} // namespace hx::cli
