// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

namespace hx {

// Rebuilds Aircrafts, rmAircraft and the aircraft list from the simulator's folders. Opening an active
// aircraft writes the prolog line into its aircraft.cfg when it lacks it; disabled aircraft are only
// read. Folders without aircraft.cfg are passed over; aircraft whose file cannot be read (or lacks the
// prolog line and cannot be written) are left out, the reason in catalogue.leftOut.
// Folders whose names cannot be read as text go to catalogue.unreadableNames (see there).
// The prolog lines are written under the simulator's writer lock, taken only when a file needs one;
// FileError, tables untouched and nothing written, when another program holds it beyond the wait.
// Creates the removed-aircraft folder when it is missing; throws FileError("Cannot create " + path) when
// that fails (tables then untouched). Done when both passes ran; Missing when there is no aircraft folder,
// with the could-not-find text: nothing scanned, tables untouched, the window takes the setup fall-back.
Outcome scanFleet(const FleetPaths &paths, FleetCatalogue &catalogue);

// What the user is told about folders the scan left out for their names, in the program's words; empty
// when there are none.
QString unreadableNamesText(const QStringList &names);

// Every aircraft the last scan left out, one line each that names it and says why: the folders whose
// names are not text first, then the aircraft.cfg files the scan could not take. Empty when none.
QStringList leftOutAircraft(const FleetCatalogue &catalogue);

// One aircraft folder read from its aircraft.cfg (for an active aircraft through the open that writes the
// prolog line; for a disabled one read as it stands): its row. Missing, with a text that names the
// folder, when the folder has no aircraft.cfg (it is no aircraft); Refused, with the reason, when the file
// exists but the aircraft had to be left out. Safe to call for different folders at once.
using AircraftRead = Result<AircraftRow>;
AircraftRead readActiveAircraft(const FleetPaths &paths, const QString &folderName);
AircraftRead readDisabledAircraft(const FleetPaths &paths, const QString &folderName);

} // namespace hx
