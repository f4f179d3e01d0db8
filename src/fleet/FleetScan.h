#pragma once

#include "fleet/Catalogue.h"
#include "fleet/FleetPaths.h"

#include <optional>

namespace hx {

enum class ScanResult
{
    Done,            // both passes ran
    NoAircraftFolder // nothing scanned, tables untouched: the caller takes the setup fall-back
};

// Rebuilds Aircrafts, rmAircraft and the aircraft list from the simulator's folders. Opening an active
// aircraft writes the prolog line into its aircraft.cfg when it lacks it; disabled aircraft are only
// read. Folders without aircraft.cfg and aircraft whose file cannot be read are passed over silently.
// Folders whose names cannot be read as text go to catalogue.unreadableNames (see there).
// Creates the removed-aircraft folder when it is missing; throws FileError("Cannot create " + path) when
// that fails (tables then untouched).
ScanResult scanFleet(const FleetPaths &paths, FleetCatalogue &catalogue);

// What the user is told about folders the scan left out for their names, in the program's words; empty
// when there are none.
QString unreadableNamesText(const QStringList &names);

// The row of one aircraft folder, read from its aircraft.cfg (for an active aircraft through the open that
// writes the prolog line; for a disabled one read as it stands). Nothing when the folder has no
// aircraft.cfg or the file cannot be read. Safe to call for different folders at once.
std::optional<AircraftRow> readActiveAircraft(const FleetPaths &paths, const QString &folderName);
std::optional<AircraftRow> readDisabledAircraft(const FleetPaths &paths, const QString &folderName);

// Appends one row for one folder; false when the folder's aircraft.cfg could not be read (nothing added).
bool addActiveAircraft(const FleetPaths &paths, const QString &folderName, FleetCatalogue &catalogue);
bool addDisabledAircraft(const FleetPaths &paths, const QString &folderName, FleetCatalogue &catalogue);

} // namespace hx
