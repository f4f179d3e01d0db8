/*
 * Rebuilds the fleet catalogue from two folders on disk, the active aircraft first and the
 * disabled ones after them. scanFolder() hands each entry that holds an aircraft.cfg to an add
 * function, which reads the file, builds a row through rowFrom() and appends it. An aircraft that
 * fails with a FileError is left out without ending the scan.
 */
#include "fleet/FleetScan.h"

#include "fleet/AircraftConfig.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QObject>

namespace hx {

namespace {

// Both aircraft tables describe an aircraft by this one section, whatever other variations its
// file holds.
constexpr QByteArrayView kFirstVariation = "fltsim.0";

AircraftRow rowFrom(const AircraftConfig &doc, const QString &folderName, bool active)
{
    AircraftRow row;
    row.directory = folderName;
    row.type = doc.readValue(kFirstVariation, "ui_type");
    row.variation = doc.readValue(kFirstVariation, "ui_variation");
    row.manufacturer = doc.readValue(kFirstVariation, "ui_manufacturer");
    row.description = doc.readValue(kFirstVariation, "description");
    row.active = active;
    return row;
}

// One pass over a folder: every entry that holds an aircraft.cfg is an aircraft; anything else (a
// plain file, a folder without aircraft.cfg) is passed over.
template <typename Add> void scanFolder(const QString &folder, Add add)
{
    const QStringList entries = fs::listEntries(folder);
    for (const QString &entry : entries) {
        if (fs::fileExists(AircraftConfig::configPath(folder, entry)))
            add(entry);
    }
}

} // namespace

bool addActiveAircraft(const FleetPaths &paths, const QString &folderName, FleetCatalogue &catalogue)
{
    try {
        const std::optional<AircraftConfig> doc = AircraftConfig::open(paths.aircraftFolder, folderName);
        if (!doc)
            return false;
        // The reference points into the table's own storage, so it is good only until the next
        // append; the serial is read from it at once.
        const AircraftRow &row = catalogue.aircrafts.append(rowFrom(*doc, folderName, true));
        // The list entry takes the text from the document, not from the row: a ui_type of 300
        // bytes is cut to 255 in the row but stays whole here.
        catalogue.aircraftList.append({doc->readValue(kFirstVariation, "ui_type"), row.serial});
        return true;
    } catch (const FileError &) {
        return false; // unreadable, or lacks the prolog line and cannot be written: left out
    }
}

bool addDisabledAircraft(const FleetPaths &paths, const QString &folderName, FleetCatalogue &catalogue)
{
    try {
        // Disabled aircraft take the reading path that leaves the file as it stands, where open()
        // may write the prolog line.
        const AircraftConfig doc =
            AircraftConfig::readWithoutProlog(AircraftConfig::configPath(paths.removedFolder, folderName));
        catalogue.rmAircraft.append(rowFrom(doc, folderName, false));
        return true;
    } catch (const FileError &) {
        return false;
    }
}

ScanResult scanFleet(const FleetPaths &paths, FleetCatalogue &catalogue)
{
    if (!fs::folderExists(paths.aircraftFolder))
        return ScanResult::NoAircraftFolder;

    if (!fs::folderExists(paths.removedFolder) && !fs::createFolder(paths.removedFolder))
        throw FileError(QStringLiteral("Cannot create ") + fs::displayPath(paths.removedFolder));

    // Clearing waits until both folders are settled, so an early return or the throw above leaves
    // the earlier rows in place. From here on the tables change without any model signal; a view
    // over them must already be in a reset, as FleetPage::scan() arranges with ModelReset.
    catalogue.aircrafts.clear();
    catalogue.aircraftList.clear();
    scanFolder(paths.aircraftFolder,
               [&](const QString &entry) { addActiveAircraft(paths, entry, catalogue); });

    catalogue.rmAircraft.clear();
    scanFolder(paths.removedFolder,
               [&](const QString &entry) { addDisabledAircraft(paths, entry, catalogue); });
    return ScanResult::Done;
}

} // namespace hx
