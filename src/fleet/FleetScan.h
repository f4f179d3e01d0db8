#pragma once

#include "fleet/Catalogue.h"
#include "fleet/FleetPaths.h"

namespace hx {

enum class ScanResult
{
    Done,            // both passes ran
    NoAircraftFolder // nothing scanned, tables untouched: the caller takes the setup fall-back
};

// Rebuilds Aircrafts, rmAircraft and the aircraft list from the simulator's folders. Opening an active
// aircraft writes the prolog line into its aircraft.cfg when it lacks it; disabled aircraft are only
// read. Folders without aircraft.cfg and aircraft whose file cannot be read are passed over silently.
// Creates the removed-aircraft folder when it is missing; throws FileError("Cannot create " + path) when
// that fails (tables then untouched).
ScanResult scanFleet(const FleetPaths &paths, FleetCatalogue &catalogue);

// Appends one row for one folder; false when the folder's aircraft.cfg could not be read (nothing added).
bool addActiveAircraft(const FleetPaths &paths, const QString &folderName, FleetCatalogue &catalogue);
bool addDisabledAircraft(const FleetPaths &paths, const QString &folderName, FleetCatalogue &catalogue);

} // namespace hx
