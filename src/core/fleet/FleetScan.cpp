#include "core/fleet/FleetScan.h"

#include "core/document/AircraftConfig.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/ParallelFor.h"

#include <QObject>

#include <vector>

namespace hx {

namespace {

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

// One pass over a folder: every entry that holds an aircraft.cfg is an aircraft; anything else (a plain
// file, a folder without aircraft.cfg, an unreadable file) is passed over. The files are read on several
// threads: a first scan writes the prolog line into every active aircraft.cfg, and each of those
// crash-safe writes waits for the disk, so the waits overlap instead of adding up over thousands of
// aircraft. The rows are then appended on this thread in listing order, so that the table, its serials
// and the aircraft list are exactly what a scan of one folder after the other gives.
template <typename Read>
std::vector<AircraftRead> readFolder(const FleetPaths &paths, const QString &folder, Read read,
                                     FleetCatalogue &catalogue)
{
    const QStringList entries = fs::listEntries(folder, nullptr, &catalogue.unreadableNames);
    std::vector<AircraftRead> rows(entries.size()); // each thread writes its own slots
    parallelFor(entries.size(), [&](qsizetype i) { rows[i] = read(paths, entries.at(i)); });
    for (const AircraftRead &read : rows) {
        if (!read.problem.isEmpty())
            catalogue.leftOut.append(read.problem);
    }
    return rows;
}

void appendActive(AircraftRow row, FleetCatalogue &catalogue)
{
    QByteArray listText = row.type; // the list shows the whole name; the table cuts it to its width
    const int serial = catalogue.aircrafts.append(std::move(row)).serial;
    catalogue.aircraftList.append({std::move(listText), serial});
}

} // namespace

AircraftRead readActiveAircraft(const FleetPaths &paths, const QString &folderName)
{
    const QString path = AircraftConfig::configPath(paths.aircraftFolder, folderName);
    if (!fs::fileExists(path))
        return {}; // not an aircraft
    try {
        const std::optional<AircraftConfig> doc = AircraftConfig::openPath(path);
        if (doc)
            return {rowFrom(*doc, folderName, true), {}};
        return {}; // gone since the listing
    } catch (const FileError &e) {
        // unreadable, not single-byte text, or lacks the prolog line and cannot be written: left out
        return {std::nullopt, e.message()};
    }
}

AircraftRead readDisabledAircraft(const FleetPaths &paths, const QString &folderName)
{
    const QString path = AircraftConfig::configPath(paths.removedFolder, folderName);
    if (!fs::fileExists(path))
        return {};
    try {
        return {rowFrom(AircraftConfig::readWithoutProlog(path), folderName, false), {}};
    } catch (const FileError &e) {
        return {std::nullopt, e.message()};
    }
}

QString unreadableNamesText(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    return QObject::tr("These aircraft folders were left out: their names hold characters that are not "
                       "valid text on this system (often a zip made on Windows), so Hangarix cannot open "
                       "them and changed nothing in them:\r\n%1\r\nRename them, for example in a file "
                       "manager, to see them in Hangarix.")
        .arg(names.join(QStringLiteral("\r\n")));
}

QStringList leftOutAircraft(const FleetCatalogue &catalogue)
{
    QStringList lines;
    lines.reserve(catalogue.unreadableNames.size() + catalogue.leftOut.size());
    for (const QString &name : catalogue.unreadableNames)
        lines += QObject::tr("The folder \"%1\": its name is not valid text on this system. Rename it, for "
                             "example in a file manager, to see it in Hangarix.")
                     .arg(name);
    lines += catalogue.leftOut;
    return lines;
}

Outcome scanFleet(const FleetPaths &paths, FleetCatalogue &catalogue)
{
    if (!fs::folderExists(paths.aircraftFolder))
        return Outcome::missing(missingAircraftFolder(paths.aircraftFolder).text());

    if (!fs::folderExists(paths.removedFolder) && !fs::createFolder(paths.removedFolder).isDone())
        throw FileError(QStringLiteral("Cannot create ") + fs::displayPath(paths.removedFolder));

    catalogue.unreadableNames.clear();
    catalogue.leftOut.clear();
    const auto active = readFolder(paths, paths.aircraftFolder, readActiveAircraft, catalogue);
    catalogue.aircrafts.clear();
    catalogue.aircraftList.clear();
    for (const AircraftRead &read : active) {
        if (read.row)
            appendActive(*read.row, catalogue);
    }

    const auto disabled = readFolder(paths, paths.removedFolder, readDisabledAircraft, catalogue);
    catalogue.rmAircraft.clear();
    for (const AircraftRead &read : disabled) {
        if (read.row)
            catalogue.rmAircraft.append(*read.row);
    }
    return Outcome::done();
}

} // namespace hx
