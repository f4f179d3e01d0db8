// SPDX-License-Identifier: GPL-3.0-or-later

// What the commands that work on aircraft share: the simulator's folders, the FOLDER argument of an
// active aircraft and the fleet scan.
#include "cli/CommandHelpers.h"

#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FleetScan.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"

#include <QObject>

namespace hx::cli {

Result<FleetPaths> fleetPaths(const Context &ctx)
{
    FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    if (!fs::folderExists(paths.aircraftFolder))
        return Outcome::missing(missingAircraftFolder(paths.aircraftFolder).text());
    return paths;
}

// A folder Windows would not name so (an "aux" made on Linux) is still found: it can be renamed.
Result<AircraftArgument> aircraftArgument(const Context &ctx, const QString &folder)
{
    const Result<FleetPaths> found = fleetPaths(ctx);
    if (!found)
        return found.outcome();
    const FleetPaths &paths = *found;
    if (Outcome checked = checkFolderPath(folder); !checked.isDone())
        return checked;
    const QString path = fs::resolveName(paths.aircraftFolder, folder);
    if (!fs::folderExists(path))
        return Outcome::missing(QObject::tr("There is no aircraft folder \"%1\" in %2.")
                                    .arg(folder, fs::displayPath(paths.aircraftFolder)));
    return AircraftArgument{paths, path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1)};
}

Outcome scanForCommand(const FleetPaths &paths, FleetCatalogue &catalogue)
{
    return scanFleet(paths, catalogue);
}

void warnLeftOut(const FleetCatalogue &catalogue, const Context &ctx)
{
    for (const QString &name : catalogue.unreadableNames)
        ctx.error(QStringLiteral("Warning: left out the folder \"%1\": its name is not valid text on this "
                                 "system; rename it to see it.\n")
                      .arg(name));
    for (const QString &problem : catalogue.leftOut)
        ctx.error(QStringLiteral("Warning: left out an aircraft: %1\n").arg(problem));
}

} // namespace hx::cli
