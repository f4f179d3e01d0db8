// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/FleetScan.h"

#include "core/document/AircraftConfig.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Entries.h"
#include "platform/fs/Identity.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/fs/StagedFile.h"
#include "platform/ParallelFor.h"
#include "platform/WriterLock.h"

#include <QFileInfo>
#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace hx {

namespace {

constexpr QByteArrayView kFirstVariation = "fltsim.0";

// The only sections a row reads from: the first variation's (a file may hold it twice; the last counts,
// as the whole document reads it). Contact points, engines and tuning are passed over unparsed.
AircraftConfig familyOf(const QString &path, const QByteArray &bytes)
{
    return AircraftConfig::familyFromFileBytes(path, bytes, kFirstVariation);
}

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
std::vector<std::optional<AircraftRead>> readFolder(const FleetPaths &paths, const QString &folder, Read read,
                                                    FleetCatalogue &catalogue)
{
    const QStringList entries = fs::listEntries(folder, &catalogue.unreadableNames).valueOr({});
    std::vector<std::optional<AircraftRead>> rows(entries.size()); // each thread fills its own slots
    parallelFor(entries.size(), [&](qsizetype i) { rows[i].emplace(read(paths, entries.at(i))); });
    for (const std::optional<AircraftRead> &read : rows) {
        if (read->outcome().kind == Outcome::Refused)
            catalogue.leftOut.append(read->message());
    }
    return rows;
}

// A first scan stages the new files of many aircraft before it puts any in place. It does so holding the
// simulator's writer lock, taken at the first file to stage: a scan with nothing to write neither waits for
// nor blocks anyone. While it stages, this file in the aircraft folder says so. A scan that finds it (under
// the lock, so its writer is gone) knows that the one before was cut short, and clears what that one left
// beside the files of every aircraft it rewrites; a scan that does not find it lists no aircraft's folder
// for that. (Like every name of the program's own, it is left out of listings; it is no temporary file,
// and only a scan holding the lock removes it.)
class StagingMarker
{
public:
    explicit StagingMarker(const FleetPaths &paths)
        : m_simulatorFolder(paths.simulatorFolder),
          m_path(fs::joinPath(paths.aircraftFolder, QStringLiteral(".hangarix-staging")))
    {}

    // Called before each file is staged, from any thread; the first call takes the lock and puts the marker
    // in place (on the disk before any file is staged). Whether every folder rewritten is to be cleared
    // first. Throws FileError when the lock cannot be had (refusal()).
    bool clearFolders()
    {
        std::call_once(m_once, [this] {
            try {
                m_lock.emplace(WriterLock::ofSimulator(m_simulatorFolder));
            } catch (const FileError &e) {
                m_refusal = e.message();
                return;
            }
            m_clear = fs::fileExists(m_path);
            if (m_clear)
                return; // the scan before was cut short: its marker stays until this one is done
            try {
                fs::removeLeftovers(QFileInfo(m_path).path()); // what a cut-short write of the marker left
                fs::writeFileAtomically(
                    m_path,
                    "Hangarix is adding its prolog line to the aircraft.cfg files in these folders.\r\n");
            } catch (const FileError &) {
                m_clear = true; // no marker: every folder is cleared, as before any save
            }
        });
        if (!m_refusal.isEmpty())
            throw FileError(m_refusal);
        return m_clear;
    }

    // Why the lock was not had; empty when it was, or was not needed.
    const QString &refusal() const { return m_refusal; }

    // At the end of the scan, when every staged file is in place or gone, the marker goes (also one that a
    // scan cut short after its last rename left), and the lock with it. If it cannot, the next first scan
    // clears folders.
    void done()
    {
        if (!m_lock)
            return;
        if (fs::fileExists(m_path))
            (void)fs::removeFile(m_path);
        m_lock.reset();
    }

private:
    QString m_simulatorFolder;
    QString m_path;
    std::once_flag m_once;
    std::optional<WriterLock> m_lock;
    QString m_refusal;
    bool m_clear = false;
};

// The aircraft.cfg of the aircraft folder `folderName` inside `folder`, read with one open (no look
// beforehand; the identity comes from the read itself). Nothing when there is none: not an aircraft, or
// gone since the listing. *path gets the path it was read under.
std::optional<QByteArray> readConfig(const QString &folder, const QString &folderName, QString *path,
                                     fs::FileIdentity *readAs = nullptr)
{
    return fs::readFileIn(fs::joinPath(folder, folderName),
                          QString::fromLatin1(AircraftConfig::configFileName), path, readAs);
}

// The answer for a folder without aircraft.cfg: no aircraft, and nothing to tell in a scan.
Outcome noAircraft(const QString &folder, const QString &folderName)
{
    return Outcome::missing(
        QObject::tr("%1 holds no aircraft.cfg.").arg(fs::displayPath(fs::joinPath(folder, folderName))));
}

// An active aircraft as the scan reads it: the row, or the prolog line it still needs written first.
struct ActiveRead
{
    AircraftRead read = Outcome::missing({});
    std::unique_ptr<fs::StagedFile> prolog; // staged; the row stands only once this is in place
};

// `rewritten` is room for the new content, kept from one aircraft to the next: a first scan writes
// thousands of files.
ActiveRead readActive(const FleetPaths &paths, const QString &folderName, StagingMarker &marker,
                      QByteArray &rewritten, bool again = false)
{
    QString path;
    fs::FileIdentity readAs;
    try {
        const std::optional<QByteArray> bytes = readConfig(paths.aircraftFolder, folderName, &path, &readAs);
        if (!bytes)
            return {noAircraft(paths.aircraftFolder, folderName), {}};
        const bool needsProlog = AircraftConfig::withProlog(path, *bytes, rewritten);
        // The prolog line changes nothing below the first section header: the row comes from the bytes
        // as read either way.
        AircraftRow row = rowFrom(familyOf(path, *bytes), folderName, true);
        if (!needsProlog)
            return {std::move(row), {}};
        // What an interrupted first scan left here goes first.
        if (marker.clearFolders())
            fs::removeLeftovers(QFileInfo(path).path());
        // Read before the lock was had, the file may have been given the line by the program that held it.
        if (!again && fs::fileIdentity(path) != readAs)
            return readActive(paths, folderName, marker, rewritten, true);
        auto staged = std::make_unique<fs::StagedFile>(path);
        staged->expectUnchanged(readAs);
        staged->write(rewritten);
        staged->stage();
        return {std::move(row), std::move(staged)};
    } catch (const FileError &e) {
        // unreadable, not single-byte text, or lacks the prolog line and cannot be written: left out
        return {Outcome::refused(e.message()), {}};
    }
}

// The active aircraft folder in one pass, as readFolder() reads one: the files that lack the prolog line
// are staged as they are read and put in place all together at the end (fs::commitStaged), so that a
// first scan over thousands of aircraft waits for the disk twice, not twice per file. An aircraft whose
// file cannot be written is left out.
std::vector<AircraftRead> readActiveFolder(const FleetPaths &paths, FleetCatalogue &catalogue)
{
    const QStringList entries = fs::listEntries(paths.aircraftFolder, &catalogue.unreadableNames).valueOr({});
    std::vector<ActiveRead> reads(entries.size()); // each thread writes its own slots
    StagingMarker marker(paths);
    parallelForWith<QByteArray>(entries.size(), [&](qsizetype i, QByteArray &rewritten) {
        reads[i] = readActive(paths, entries.at(i), marker, rewritten);
    });
    // Another program writes this fleet: nothing was staged, and no aircraft is taken for left out.
    if (!marker.refusal().isEmpty())
        throw FileError(marker.refusal());

    std::vector<fs::StagedFile *> staged;
    std::vector<size_t> writer; // the aircraft of each staged file
    for (size_t i = 0; i < reads.size(); ++i) {
        if (reads[i].prolog) {
            staged.push_back(reads[i].prolog.get());
            writer.push_back(i);
        }
    }
    if (!staged.empty()) {
        const QList<Outcome> committed = fs::commitStaged(staged);
        for (size_t w = 0; w < writer.size(); ++w) {
            if (!committed.at(qsizetype(w)).isDone())
                reads[writer[w]].read = Outcome::refused(committed.at(qsizetype(w)).message);
        }
    }
    marker.done();

    std::vector<AircraftRead> rows;
    rows.reserve(reads.size());
    for (ActiveRead &read : reads) {
        if (read.read.outcome().kind == Outcome::Refused)
            catalogue.leftOut.append(read.read.message());
        rows.push_back(std::move(read.read));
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
    QString path;
    fs::FileIdentity readAs;
    try {
        const std::optional<QByteArray> bytes = readConfig(paths.aircraftFolder, folderName, &path, &readAs);
        if (!bytes)
            return noAircraft(paths.aircraftFolder, folderName);
        return rowFrom(AircraftConfig::openReadAddingProlog(path, *bytes, readAs), folderName, true);
    } catch (const FileError &e) {
        // unreadable, not single-byte text, or lacks the prolog line and cannot be written: left out
        return Outcome::refused(e.message());
    }
}

AircraftRead readDisabledAircraft(const FleetPaths &paths, const QString &folderName)
{
    QString path;
    try {
        const std::optional<QByteArray> bytes = readConfig(paths.removedFolder, folderName, &path);
        if (!bytes)
            return noAircraft(paths.removedFolder, folderName);
        return rowFrom(familyOf(path, *bytes), folderName, false);
    } catch (const FileError &e) {
        return Outcome::refused(e.message());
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
    const auto active = readActiveFolder(paths, catalogue);
    catalogue.aircrafts.clear();
    catalogue.aircraftList.clear();
    for (const AircraftRead &read : active) {
        if (read)
            appendActive(*read, catalogue);
    }

    const auto disabled = readFolder(paths, paths.removedFolder, readDisabledAircraft, catalogue);
    catalogue.rmAircraft.clear();
    for (const std::optional<AircraftRead> &read : disabled) {
        if (*read)
            catalogue.rmAircraft.append(**read);
    }
    return Outcome::done();
}

} // namespace hx
