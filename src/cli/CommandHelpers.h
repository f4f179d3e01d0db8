// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Context.h"
#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

#include <QString>

namespace hx {
struct FleetCatalogue;
} // namespace hx

// What the commands that work on aircraft share: the simulator's folders, the FOLDER argument of an
// active aircraft and the fleet scan.
namespace hx::cli {

// The simulator's folders; Missing when there is no aircraft folder.
Result<FleetPaths> fleetPaths(const Context &ctx);

// The FOLDER argument of an active aircraft: the simulator's folders and the folder's name as stored.
struct AircraftArgument
{
    FleetPaths paths;
    QString folder;
};
// Missing when there is no aircraft folder or `folder` names no folder in it; Refused when it is no
// folder name.
Result<AircraftArgument> aircraftArgument(const Context &ctx, const QString &folder);

// The fleet scan as a command runs it: Missing when there is no aircraft folder.
Outcome scanForCommand(const FleetPaths &paths, FleetCatalogue &catalogue);

// Names on stderr the aircraft the last scan left out, each with the reason.
void warnLeftOut(const FleetCatalogue &catalogue, const Context &ctx);

} // namespace hx::cli
