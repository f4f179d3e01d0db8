// SPDX-License-Identifier: GPL-3.0-or-later

// The fleet scan over small simulator folders.
#include "support/LockHolder.h"
#include "support/TestFleet.h"

#include "core/fleet/FleetFilter.h"
#include "core/fleet/FleetScan.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/WriterLock.h"

#include <QFile>
#include <QtTest>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace hx;
using namespace Qt::StringLiterals;
using hx::test::aircraftCfg;
using hx::test::crlf;
using hx::test::TestFleet;

namespace {

// An add-on's aircraft.cfg as the scan meets it: a comment, one variation, a description.
QByteArray addOnCfg(const QByteArray &type, const QByteArray &manufacturer = "Piper")
{
    // The prolog line is not asked for, so the text begins with "; an add-on". Tests rely on this:
    // a file that later starts with "[Hangarix Prolog]" can only have got the line from a scan.
    return aircraftCfg({.before = {"; an add-on"},
                        .fltsims = {{type, "Yellow", manufacturer, {"description=A small plane"}}}});
}

// The pointer leads into the table's own rows, so it must not be kept across another scan. It is
// null when no row has that folder; callers that dereference it directly compare the folder names
// first.
const AircraftRow *rowOf(const CatalogueTable<AircraftRow> &table, const QString &directory)
{
    for (const AircraftRow &row : table.rows()) {
        if (row.directory == directory)
            return &row;
    }
    return nullptr;
}

// Sorted, so a comparison with an expected list does not depend on the order in which the file
// system lists folders. That also means it cannot show a wrong row order; rowsFollowListingOrder
// gathers the names itself for that reason.
QStringList directories(const CatalogueTable<AircraftRow> &table)
{
    QStringList names;
    for (const AircraftRow &row : table.rows())
        names << row.directory;
    names.sort();
    return names;
}

} // namespace

// Each scan test builds its own TestFleet on disk, scans it into its own catalogue, then compares
// both the tables and the files left behind. The fault hook and the writer lock's wait are not
// part of those objects but are set through global calls, so a test that changes them must put
// them back, even when a check ends it early.
class TestFleetScan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanFindsTheFleet();
    void disabledAircraftAreOnlyRead();
    void letterCaseOfWineInstallations();
    void missingFolders();
    void rescanReplacesRows();
    void rowsFollowListingOrder();
    void unreadableFolderNamesAreReported();
    void leftOutAircraftAreNamed();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one runs first and
    // fills the table, then the test runs once for each row.
    void entriesThatAreNoAircraft_data();
    void entriesThatAreNoAircraft();
    void prologWriteFailsForOneAircraft_data();
    void prologWriteFailsForOneAircraft();
    void firstScanWithoutTheLock_data();
    void firstScanWithoutTheLock();
    void filterMatches_data();
    void filterMatches();
};

void TestFleetScan::scanFindsTheFleet()
{
    // Kept in a variable so the file can be compared byte for byte after the scan.
    const QByteArray readOnlyContent = addOnCfg("Locked");
    TestFleet fleet({
        {QStringLiteral("fs/aircraft/Cub/aircraft.cfg"),
         crlf({"; an add-on", "[fltsim.0]", "ui_type = Piper Cub ; my plane", "ui_variation=Yellow",
               "ui_manufacturer=Piper", "description=A small plane"})},
        {QStringLiteral("fs/aircraft/Cub2/aircraft.cfg"), addOnCfg("Piper Cub ; my plane")},
        {QStringLiteral("fs/aircraft/NoFltsim/aircraft.cfg"), crlf({"[General]", "atc_type=X"})},
        {QStringLiteral("fs/aircraft/Long/aircraft.cfg"), addOnCfg(QByteArray(300, 'L'))},
        {QStringLiteral("fs/aircraft/.hidden/aircraft.cfg"), addOnCfg("Hidden")},
        {QStringLiteral("fs/aircraft/NoCfg/panel/panel.cfg"), "[Window00]"},
        {QStringLiteral("fs/aircraft/Locked/aircraft.cfg"), readOnlyContent},
        {QStringLiteral("fs/aircraft/readme.txt"), "not an aircraft"},
    });
    // This file lacks the prolog line and now refuses writing, so the scan cannot bring it into
    // the state it wants for an active aircraft. It has to leave the aircraft out.
    QVERIFY(QFile::setPermissions(fleet.path(QStringLiteral("fs/aircraft/Locked/aircraft.cfg")),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    FleetCatalogue catalogue;
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    QCOMPARE(scanFleet(paths, catalogue).kind, Outcome::Done);

    // Eight entries lie in the folder and four become rows. The hidden folder, the folder without
    // aircraft.cfg, the read-only aircraft and the loose text file give none. A missing [fltsim.0]
    // section is no reason for leaving an aircraft out.
    QCOMPARE(directories(catalogue.aircrafts), QStringList({"Cub", "Cub2", "Long", "NoFltsim"}));
    // Dereferenced without a null check below: the comparison above has already ended the test if
    // Cub had no row.
    const AircraftRow *cub = rowOf(catalogue.aircrafts, QStringLiteral("Cub"));
    QCOMPARE(cub->type, QByteArray("Piper Cub ; my plane")); // values as stored, comment included
    QCOMPARE(cub->variation, QByteArray("Yellow"));
    QCOMPARE(cub->manufacturer, QByteArray("Piper"));
    QCOMPARE(cub->description, QByteArray("A small plane"));
    QVERIFY(cub->active);
    const AircraftRow *none = rowOf(catalogue.aircrafts, QStringLiteral("NoFltsim"));
    QVERIFY(none->type.isEmpty() && none->variation.isEmpty() && none->manufacturer.isEmpty());
    // The type was written with 300 characters and has to come back cut to exactly the field
    // width.
    QCOMPARE(rowOf(catalogue.aircrafts, QStringLiteral("Long"))->type.size(), kFieldWidth);

    // One list entry per row, carrying the row's serial; two aircraft of one type give two entries.
    QCOMPARE(catalogue.aircraftList.size(), catalogue.aircrafts.size());
    // Entries are looked up by serial, not by position. The entry's text only has to be a
    // beginning of the row's type, but for NoFltsim, whose type is empty, nothing except an empty
    // text passes.
    for (const AircraftListEntry &entry : catalogue.aircraftList) {
        const int index = catalogue.aircrafts.indexOfSerial(entry.serial);
        QVERIFY(index >= 0);
        QVERIFY(catalogue.aircrafts.at(index).type.startsWith(entry.text.left(kFieldWidth)));
    }

    // Active files gained the prolog line; the read-only one without it was left out and unchanged.
    QVERIFY(fleet.read(QStringLiteral("fs/aircraft/Cub/aircraft.cfg"))
                .startsWith("[Hangarix Prolog]\r\n; an add-on"));
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraft/Locked/aircraft.cfg")), readOnlyContent);
    QVERIFY(!fleet.read(QStringLiteral("fs/aircraft/.hidden/aircraft.cfg")).startsWith("[Hangarix Prolog]"));

    // The missing removed-aircraft folder was created, and found empty.
    QVERIFY(fs::folderExists(fleet.path(QStringLiteral("fs/aircraftRemoved"))));
    QVERIFY(catalogue.rmAircraft.isEmpty());
}

void TestFleetScan::disabledAircraftAreOnlyRead()
{
    // 0xE9 alone is not valid UTF-8. The manufacturer must reach the row as these same bytes,
    // which a detour through UTF-8 decoding would break.
    const QByteArray old = addOnCfg("Old Timer", "Soci\xE9t\xE9");
    // A path ending in a slash makes an empty folder. The aircraft folder has to exist even with
    // nothing in it, since without it the scan ends with Outcome::Missing.
    TestFleet fleet({{QStringLiteral("fs/aircraft/"), {}},
                     {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), old},
                     {QStringLiteral("fs/aircraftRemoved/Junk/readme.txt"), "x"}});
    FleetCatalogue catalogue;
    QCOMPARE(scanFleet(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))), catalogue).kind,
             Outcome::Done);
    QVERIFY(catalogue.aircrafts.isEmpty());
    QVERIFY(catalogue.aircraftList.isEmpty());
    // Only Old counts; Junk has no aircraft.cfg.
    QCOMPARE(catalogue.rmAircraft.size(), 1);
    QCOMPARE(catalogue.rmAircraft.at(0).manufacturer, QByteArray("Soci\xE9t\xE9"));
    QVERIFY(!catalogue.rmAircraft.at(0).active);
    // The file still has no prolog line. Only active aircraft get one, so a disabled one must stay
    // as it was, byte for byte.
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg")), old);
}

void TestFleetScan::letterCaseOfWineInstallations()
{
    // On a file system that tells letter case apart, none of these names equals "aircraft",
    // "aircraftRemoved" or "aircraft.cfg". The scan has to find them without regard to case and
    // then go on using the names it found.
    TestFleet fleet({{QStringLiteral("fs/Aircraft/Cub/Aircraft.cfg"), addOnCfg("Cub")},
                     {QStringLiteral("fs/AircraftRemoved/Old/AIRCRAFT.CFG"), addOnCfg("Old")}});
    FleetCatalogue catalogue;
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    QCOMPARE(scanFleet(paths, catalogue).kind, Outcome::Done);
    QCOMPARE(catalogue.aircrafts.size(), 1);
    QCOMPARE(catalogue.rmAircraft.size(), 1);
    // The file keeps its own name: no second aircraft.cfg next to Aircraft.cfg, no aircraftRemoved folder.
    QCOMPARE(fleet.entries(QStringLiteral("fs/Aircraft/Cub")), QStringList({"Aircraft.cfg"}));
    QVERIFY(fleet.read(QStringLiteral("fs/Aircraft/Cub/Aircraft.cfg")).startsWith("[Hangarix Prolog]"));
    QCOMPARE(fleet.entries(QStringLiteral("fs")), QStringList({"Aircraft", "AircraftRemoved"}));
}

void TestFleetScan::missingFolders()
{
    // Two simulator folders that fail differently: nofleet has no aircraft folder at all, while
    // blocked has one but also a plain file where the removed-aircraft folder would have to be
    // made.
    TestFleet fleet({{QStringLiteral("nofleet/readme.txt"), "x"},
                     {QStringLiteral("blocked/aircraft/Cub/aircraft.cfg"), addOnCfg("Cub")},
                     {QStringLiteral("blocked/aircraftRemoved"), "a file in the folder's way"}});
    FleetCatalogue catalogue;
    // One empty row in each table serves as a marker: if a failing scan cleared or refilled the
    // tables before it gave up, the sizes checked at the end would differ.
    catalogue.aircrafts.append({});
    catalogue.rmAircraft.append({});

    // A missing aircraft folder is reported through the returned outcome, whereas a
    // removed-aircraft folder that cannot be made is thrown as a FileError.
    QCOMPARE(scanFleet(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("nofleet"))), catalogue).kind,
             Outcome::Missing);
    // The removed-aircraft folder is created only beside an existing aircraft folder, so a wrongly
    // chosen directory gains nothing.
    QVERIFY(!fleet.exists(QStringLiteral("nofleet/aircraftRemoved")));

    const FleetPaths blocked = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("blocked")));
    try {
        (void)scanFleet(blocked, catalogue);
        // Reached only when nothing was thrown; QFAIL records the failure and returns from the
        // test.
        QFAIL("the scan must stop when the removed-aircraft folder cannot be made");
    } catch (const FileError &e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot create ") + fs::displayPath(blocked.removedFolder));
    }
    QCOMPARE(catalogue.aircrafts.size(), 1); // the tables keep what they held
    QCOMPARE(catalogue.rmAircraft.size(), 1);
}

void TestFleetScan::rescanReplacesRows()
{
    TestFleet fleet({{QStringLiteral("fs/aircraft/A/aircraft.cfg"), addOnCfg("A")}});
    FleetCatalogue catalogue;
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    QVERIFY(scanFleet(paths, catalogue).isDone());
    // Remembered because A is scanned again below and must then come back under a different
    // serial.
    const int firstSerial = catalogue.aircrafts.at(0).serial;

    fleet.add(QStringLiteral("fs/aircraft/B/aircraft.cfg"), addOnCfg("B"));
    QVERIFY(scanFleet(paths, catalogue).isDone());
    QCOMPARE(directories(catalogue.aircrafts), QStringList({"A", "B"}));
    // Two entries, not three: the list is replaced along with the rows, and the entry from the
    // first scan does not linger beside the new ones.
    QCOMPARE(catalogue.aircraftList.size(), 2);
    for (const AircraftRow &row : catalogue.aircrafts.rows())
        QVERIFY(row.serial != firstSerial); // a serial never names two rows during a run

    // Only the aircraft go; the folder around them stays. The next scan is therefore a normal one
    // that finds nothing, not Outcome::Missing, and it has to empty both the table and the list.
    QVERIFY(QDir(fleet.path(QStringLiteral("fs/aircraft/A"))).removeRecursively());
    QVERIFY(QDir(fleet.path(QStringLiteral("fs/aircraft/B"))).removeRecursively());
    QVERIFY(scanFleet(paths, catalogue).isDone());
    QVERIFY(catalogue.aircrafts.isEmpty());
    QVERIFY(catalogue.aircraftList.isEmpty());
}

void TestFleetScan::rowsFollowListingOrder()
{
    // Enough aircraft that the files are read on several threads; the rows still come in the order the
    // folder lists them, and a file that cannot be read leaves only its own row out.
    TestFleet fleet;
    // Number 17 starts with a UTF-16 byte order mark and becomes the file that cannot be taken.
    // The length 4 is given because the literal holds a zero byte, at which a conversion from a
    // plain C string would stop.
    for (int i = 0; i < 60; ++i) {
        fleet.add(QStringLiteral("fs/aircraft/A%1/aircraft.cfg").arg(i),
                  i == 17 ? QByteArray("\xFF\xFE[\0", 4) : addOnCfg("Type " + QByteArray::number(i)));
    }
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    // The expected order comes from the listing function itself, since no fixed order can be
    // assumed: A10 may come before or after A2. Should the listing fail, the empty list would not
    // match the scanned rows and the test would fail.
    QStringList expected = fs::listEntries(paths.aircraftFolder).valueOr({});
    expected.removeAll(QStringLiteral("A17"));

    FleetCatalogue catalogue;
    QCOMPARE(scanFleet(paths, catalogue).kind, Outcome::Done);
    // Collected in table order, without sorting, as the order is what is being tested.
    QStringList scanned;
    for (const AircraftRow &row : catalogue.aircrafts.rows())
        scanned << row.directory;
    QCOMPARE(scanned, expected);
    // Rows, list entries and file contents must line up. Folder "A5" gives "5" after mid(1), so
    // its type has to be "Type 5"; a result stored in the slot of another file would show up here.
    for (int i = 0; i < catalogue.aircrafts.size(); ++i) {
        const AircraftRow &row = catalogue.aircrafts.at(i);
        QCOMPARE(catalogue.aircraftList.at(i).serial, row.serial);
        QCOMPARE(catalogue.aircraftList.at(i).text, row.type);
        QCOMPARE(row.type, "Type " + row.directory.mid(1).toLatin1());
    }
}

// A folder whose name is not valid UTF-8 (unpacked from a zip made on Windows) cannot be opened under the
// name Qt gives it: the scan names it instead of dropping the aircraft without a word, and writes nothing
// into it.
void TestFleetScan::unreadableFolderNamesAreReported()
{
    // Both oddly named folders get this content, so a prolog line written into the active one
    // would show in the comparison at the end.
    const QByteArray withoutProlog = addOnCfg("Racer");
    TestFleet fleet({{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"), addOnCfg("Cub")},
                     {QStringLiteral("fs/aircraftRemoved/"), {}}});
    // The helper reports false where such names cannot be made, and the test is then skipped
    // rather than failed. 0xE9 before a space and a lone 0xFF are both invalid in UTF-8.
    if (!hx::test::addRawNamedFolder(fleet.path(QStringLiteral("fs/aircraft")), "Caf\xE9 Racer",
                                     "aircraft.cfg", withoutProlog) ||
        !hx::test::addRawNamedFolder(fleet.path(QStringLiteral("fs/aircraftRemoved")), "Old\xFF",
                                     "aircraft.cfg", withoutProlog))
        QSKIP("folder names of raw bytes are made with POSIX calls");
    // Qt cannot address these folders by name, so they are removed by their bytes. The guard is
    // declared after the fleet and therefore runs before the fleet is destroyed.
    const auto cleanUp = qScopeGuard([&] {
        hx::test::removeRawNamedFolder(fleet.path(QStringLiteral("fs/aircraft")), "Caf\xE9 Racer",
                                       "aircraft.cfg");
        hx::test::removeRawNamedFolder(fleet.path(QStringLiteral("fs/aircraftRemoved")), "Old\xFF",
                                       "aircraft.cfg");
    });

    FleetCatalogue catalogue;
    QCOMPARE(scanFleet(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))), catalogue).kind,
             Outcome::Done);
    QCOMPARE(directories(catalogue.aircrafts), QStringList{"Cub"});
    QVERIFY(catalogue.rmAircraft.isEmpty());
    // Names from both folders go into one list, the active folder's first. The byte that could not
    // be decoded appears as U+FFFD, the replacement character.
    QCOMPARE(catalogue.unreadableNames.size(), 2);
    QCOMPARE(catalogue.unreadableNames.at(0), QStringLiteral("Caf\uFFFD Racer"));
    QVERIFY(catalogue.unreadableNames.at(1).startsWith(QStringLiteral("Old")));
    QVERIFY(unreadableNamesText(catalogue.unreadableNames).contains(QStringLiteral("Caf\uFFFD Racer")));
    QVERIFY(unreadableNamesText({}).isEmpty());

    // Qt cannot name the file either; read it by its bytes.
    FILE *in = std::fopen(
        (QFile::encodeName(fleet.path(QStringLiteral("fs/aircraft"))) + "/Caf\xE9 Racer/aircraft.cfg")
            .constData(),
        "rb");
    QVERIFY(in);
    // The buffer is far larger than the small file, then cut to the number of bytes read. An added
    // prolog line would fit in as well and make the comparison fail.
    QByteArray content(4096, '\0');
    content.resize(qsizetype(std::fread(content.data(), 1, size_t(content.size()), in)));
    std::fclose(in);
    QCOMPARE(content, withoutProlog);
}

// Aircraft whose aircraft.cfg the scan finds but cannot take are left out, each with the reason.
void TestFleetScan::leftOutAircraftAreNamed()
{
    // Wide and Old begin with the two UTF-16 byte order marks, little and big endian. Their
    // lengths, 8 and 4, are spelled out because of the zero bytes inside. Locked is readable text
    // but will not allow the prolog line to be added.
    TestFleet fleet({{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"), addOnCfg("Cub")},
                     {QStringLiteral("fs/aircraft/Wide/aircraft.cfg"), QByteArray("\xFF\xFE[\0f\0]\0", 8)},
                     {QStringLiteral("fs/aircraft/Locked/aircraft.cfg"), addOnCfg("Locked")},
                     {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), QByteArray("\xFE\xFF\0[", 4)}});
    QFile locked(fleet.path(QStringLiteral("fs/aircraft/Locked/aircraft.cfg")));
    QVERIFY(locked.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    FleetCatalogue catalogue;
    QVERIFY(scanFleet(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))), catalogue).isDone());

    QCOMPARE(directories(catalogue.aircrafts), QStringList{"Cub"});
    QCOMPARE(catalogue.rmAircraft.size(), 0);
    // Three reasons in one list: two from the active folder and one from the removed folder. The
    // loop below looks for each folder's name anywhere in the list, so their order does not
    // matter.
    QCOMPARE(catalogue.leftOut.size(), 3);
    for (const char *folder : {"Wide", "Locked", "Old"})
        QVERIFY2(!catalogue.leftOut.filter(QLatin1String(folder)).isEmpty(),
                 qPrintable(catalogue.leftOut.join('|')));
    // Windows does not delete a read-only file, so the file is made writable again before the
    // fleet goes away.
    QVERIFY(locked.setPermissions(locked.permissions() | QFileDevice::WriteOwner));
}

// What stands under the name aircraft.cfg without being a file: no aircraft, no complaint, and the scan
// never waits on it (a pipe opened for reading waits for a writer).
void TestFleetScan::entriesThatAreNoAircraft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << u"folder"_s;
#ifdef Q_OS_UNIX
    // Links and pipes are made with POSIX means, so these rows exist only on Unix.
    QTest::newRow("a link to nothing") << u"broken link"_s;
    QTest::newRow("a pipe") << u"pipe"_s;
#endif
}

void TestFleetScan::entriesThatAreNoAircraft()
{
    QFETCH(QString, kind);
    TestFleet fleet({{u"fs/aircraft/Cub/aircraft.cfg"_s, addOnCfg("Cub")},
                     {u"fs/aircraft/Odd/"_s},
                     {u"fs/aircraftRemoved/Odd/"_s}});
    // The same odd entry is put into the active and the removed folder, as both are searched for
    // aircraft.cfg.
    for (const QString &folder :
         {u"fs/aircraft/Odd/aircraft.cfg"_s, u"fs/aircraftRemoved/Odd/aircraft.cfg"_s}) {
        const QString path = fleet.path(folder);
        // The chain of branches runs across the #ifdef: on Unix the last else makes the pipe,
        // elsewhere the chain simply ends, which is enough because the only row there is "folder".
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkdir(path));
        else if (kind == u"broken link"_s)
            QVERIFY(hx::test::makeSymlink("missing.cfg", path));
#ifdef Q_OS_UNIX
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
#endif
    }
    FleetCatalogue catalogue;
    QVERIFY(scanFleet(FleetPaths::fromDirectoryBox(fleet.path(u"fs"_s)), catalogue).isDone());
    QCOMPARE(directories(catalogue.aircrafts), QStringList{"Cub"});
    QCOMPARE(catalogue.rmAircraft.size(), 0);
    // This is the difference from leftOutAircraftAreNamed: an entry that is no file does not count
    // as an aircraft that was left out.
    QVERIFY2(catalogue.leftOut.isEmpty(), qPrintable(catalogue.leftOut.join('|')));
}

// A first scan writes the prolog line into many files together; one that cannot be written keeps its
// content exactly, leaves no staged file behind and is left out with its reason, while the others get
// the line. Another program's save made meanwhile is kept, never overwritten.
void TestFleetScan::prologWriteFailsForOneAircraft_data()
{
    // The fault point travels through the table as an int and is cast back inside the hook.
    QTest::addColumn<int>("point");
    QTest::addColumn<bool>("savedMeanwhile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full while staging") << int(fs::FaultPoint::StageWrite) << false << u"injected"_s;
    QTest::newRow("cannot take its place") << int(fs::FaultPoint::Commit) << false << u"injected"_s;
    QTest::newRow("cannot reach the disk") << int(fs::FaultPoint::Sync) << false << u"injected"_s;
    // No fault is injected in this row. The sync point is merely the moment at which the other
    // program saves; the scan has to notice the change by itself, hence the different reason.
    QTest::newRow("saved by another program meanwhile")
        << int(fs::FaultPoint::Sync) << true << u"changed by another program"_s;
}

void TestFleetScan::prologWriteFailsForOneAircraft()
{
    QFETCH(int, point);
    QFETCH(bool, savedMeanwhile);
    QFETCH(QString, reason);
    // Already in alphabetical order, because the same list is later compared with the folder's
    // entries.
    const QStringList names{u"Alpha"_s, u"Bravo"_s, u"Charlie"_s};
    TestFleet fleet;
    for (const QString &name : names)
        fleet.add(u"fs/aircraft/"_s + name + u"/aircraft.cfg"_s, addOnCfg(name.toLatin1()));
    fleet.add(u"fs/aircraftRemoved/"_s);
    const QString bravo = u"fs/aircraft/Bravo/aircraft.cfg"_s;
    const QByteArray original = fleet.read(bravo);
    const QByteArray theirs = addOnCfg("Bravo saved elsewhere");

    // Returning true makes the step fail, returning false lets it go on. The test on "/Bravo/"
    // limits the trouble to one aircraft while Alpha and Charlie are written normally.
    fs::setFaultHook([&](fs::FaultPoint at, const QString &path) {
        if (at != fs::FaultPoint(point) || !path.contains(u"/Bravo/"_s))
            return false;
        if (!savedMeanwhile)
            return true;
        QFile other(fleet.path(bravo) + u".other"_s); // another program's save: a new file renamed over
        if (other.open(QIODevice::WriteOnly) && other.write(theirs) == theirs.size()) {
            other.close();
            // QFile::rename does not replace an existing file, so the old one must be removed
            // first.
            QFile::remove(fleet.path(bravo));
            other.rename(fleet.path(bravo));
        }
        return false;
    });
    // The hook refers to local variables, so it must not outlive them. The guard, declared after
    // them, clears it before they are destroyed, also when a check returns early.
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });
    FleetCatalogue catalogue;
    QVERIFY(scanFleet(FleetPaths::fromDirectoryBox(fleet.path(u"fs"_s)), catalogue).isDone());
    // Cleared here as well because the second scan below needs to succeed for Bravo.
    fs::setFaultHook({});

    QCOMPARE(directories(catalogue.aircrafts), QStringList({"Alpha", "Charlie"}));
    QCOMPARE(catalogue.leftOut.size(), 1);
    QVERIFY2(catalogue.leftOut.first().contains(u"Bravo"_s) && catalogue.leftOut.first().contains(reason),
             qPrintable(catalogue.leftOut.first()));
    // After a failure the old bytes must still be there; after the other program's save, that
    // program's bytes.
    QCOMPARE(fleet.read(bravo), savedMeanwhile ? theirs : original);
    // Neither a staged file of the scan nor the ".other" file may remain beside aircraft.cfg.
    QCOMPARE(fleet.entries(u"fs/aircraft/Bravo"_s), QStringList{"aircraft.cfg"});
    QCOMPARE(fleet.entries(u"fs/aircraft"_s), names); // nothing of the scan's own stays beside them
    for (const QString &name : {u"Alpha"_s, u"Charlie"_s}) {
        const QByteArray content = fleet.read(u"fs/aircraft/"_s + name + u"/aircraft.cfg"_s);
        QVERIFY(content.startsWith("[Hangarix Prolog]\r\n"));
        QCOMPARE(fleet.entries(u"fs/aircraft/"_s + name), QStringList{"aircraft.cfg"});
    }

    // The next scan writes the line where it is still missing.
    QVERIFY(scanFleet(FleetPaths::fromDirectoryBox(fleet.path(u"fs"_s)), catalogue).isDone());
    // Being left out is not remembered: Bravo becomes a normal row as soon as its file can be
    // written, and its prolog line goes in front of whatever content the file has by then.
    QCOMPARE(directories(catalogue.aircrafts), QStringList({"Alpha", "Bravo", "Charlie"}));
    QVERIFY(fleet.read(bravo).startsWith("[Hangarix Prolog]\r\n"));
}

// A first scan writes only under the simulator's writer lock. When it cannot have it (another program
// writes the fleet, or the lock file cannot be made) the scan fails as a whole: no aircraft is taken for
// left out, no file is touched, the tables stay as they were. A scan with nothing to write never asks for
// the lock; the scan after the other program has finished writes every line.
void TestFleetScan::firstScanWithoutTheLock_data()
{
    // The two rows differ in how the lock is lost: with true a LockHolder has it, with false the
    // fault hook makes taking it fail.
    QTest::addColumn<bool>("held"); // by another program; else the lock file cannot be made
    QTest::addColumn<QString>("reason");
    QTest::newRow("another program writes the fleet") << true << u"is changing the files of this simulator"_s;
    QTest::newRow("the lock file cannot be made") << false << u"injected"_s;
}

void TestFleetScan::firstScanWithoutTheLock()
{
    QFETCH(bool, held);
    QFETCH(QString, reason);
    // The "fs" fleet needs the prolog line in two files. The "done" fleet already has it, so
    // scanning that one has nothing to write.
    TestFleet fleet(
        {{u"fs/aircraft/Cub/aircraft.cfg"_s, addOnCfg("Cub")},
         {u"fs/aircraft/Beaver/aircraft.cfg"_s, addOnCfg("Beaver")},
         {u"fs/aircraftRemoved/"_s},
         {u"done/aircraft/Cub/aircraft.cfg"_s, aircraftCfg({.prolog = true, .fltsims = {{"Cub"}}})},
         {u"done/aircraftRemoved/"_s}});
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(u"fs"_s));
    const FleetPaths written = FleetPaths::fromDirectoryBox(fleet.path(u"done"_s));
    // One holder for each simulator folder. Holding "done" too is what gives its scan meaning: it
    // can only succeed by not asking for the lock.
    hx::test::LockHolder holder;
    hx::test::LockHolder doneHolder;
    if (held) {
        QVERIFY2(holder.start(fleet.path(u"fs"_s)), qPrintable(holder.why()));
        QVERIFY2(doneHolder.start(fleet.path(u"done"_s)), qPrintable(doneHolder.why()));
    }
    // The scan waits for a held lock before it gives up; 200 milliseconds keep that row short. The
    // guard below restores the normal wait for the tests that follow.
    WriterLock::setWaitForTests(200);
    const auto restore = qScopeGuard([] {
        WriterLock::setWaitForTests(WriterLock::kWaitMilliseconds);
        fs::setFaultHook({});
    });
    // The path is ignored, so the lock fails for both fleets, and the scan of "done" must get by
    // without it here as well.
    if (!held)
        fs::setFaultHook([](fs::FaultPoint at, const QString &) { return at == fs::FaultPoint::Lock; });

    FleetCatalogue catalogue;
    // Besides showing that no lock is needed, this fills the catalogue with a row that the failing
    // scan must not disturb.
    QVERIFY(scanFleet(written, catalogue).isDone());
    QCOMPARE(directories(catalogue.aircrafts), QStringList{u"Cub"_s});
    // Taken after the holder has started, so anything it may have put into the tree counts in both
    // digests.
    const QByteArray before = hx::test::treeDigest(fleet.path(u"fs"_s));
    try {
        (void)scanFleet(paths, catalogue);
        QFAIL("the scan wrote without the lock");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    QCOMPARE(hx::test::treeDigest(fleet.path(u"fs"_s)), before);
    // The single Cub is still the row from "done". Had the failed scan replaced the table, Beaver
    // would stand there too.
    QCOMPARE(directories(catalogue.aircrafts), QStringList{u"Cub"_s});
    QVERIFY(catalogue.leftOut.isEmpty());

    // In the row without a held lock this holder was never started; there, clearing the hook is
    // what opens the way.
    holder.release();
    fs::setFaultHook({});
    QVERIFY(scanFleet(paths, catalogue).isDone());
    QCOMPARE(directories(catalogue.aircrafts), (QStringList{u"Beaver"_s, u"Cub"_s}));
    QVERIFY(fleet.read(u"fs/aircraft/Cub/aircraft.cfg"_s).startsWith("[Hangarix Prolog]\r\n"));
}

void TestFleetScan::filterMatches_data()
{
    // Type, variation and manufacturer are raw bytes as in the file, whereas filter and folder are
    // Unicode text. Both sides have to be brought to one form before they can be compared.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("variation");
    QTest::addColumn<QByteArray>("manufacturer");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("shown");

    // Texts as aircraft.cfg stores them: Windows-1252 bytes (0xF6 is "ö", 0x9C "œ", 0xDF "ß", 0x80 "€").
    QTest::newRow("lower finds upper")
        << "piper" << QByteArray("PIPER Cub") << QByteArray() << QByteArray() << "cub" << true;
    QTest::newRow("upper finds lower")
        << "CUB" << QByteArray("Piper cub") << QByteArray() << QByteArray() << "p" << true;
    // 0xF6 is folded to a plain "o", so "bolkow" matches. The next row goes the other way, with
    // the accent in the typed text only.
    QTest::newRow("plain finds accented")
        << "bolkow" << QByteArray("B\xF6lkow Bo 105") << QByteArray() << QByteArray() << "bo105" << true;
    QTest::newRow("accented finds plain capitals")
        << u"Bölkow"_s << QByteArray("BOLKOW BO 105") << QByteArray() << QByteArray() << "bo105" << true;
    QTest::newRow("accented capital stored")
        << u"österreich"_s << QByteArray() << QByteArray("\xD6STERREICH") << QByteArray() << "x" << true;
    // The stored byte 0x9C has to become the two letters "oe", so that six typed letters match a
    // word stored in five bytes.
    QTest::newRow("ligature stored") << "oeuvre" << QByteArray("Chef d'\x9Cuvre") << QByteArray()
                                     << QByteArray() << "x" << true;
    QTest::newRow("ligature typed") << u"Œuvre"_s << QByteArray("Chef d'oeuvre") << QByteArray()
                                    << QByteArray() << "x" << true;
    // The sharp s counts as "ss". The literal is split because a hex escape takes every hex digit
    // that follows: unsplit, the "e" of "Strasse" would be read as part of the escape.
    QTest::newRow("sharp s") << "strasse" << QByteArray() << QByteArray()
                             << QByteArray("Stra\xDF"
                                           "e Werke")
                             << "x" << true;
    // In Latin-1 the byte 0x80 is a control character; only decoding as Windows-1252 turns it into
    // the euro sign.
    QTest::newRow("byte of the code page above Latin-1")
        << u"€"_s << QByteArray() << QByteArray("1 \x80 livery") << QByteArray() << "x" << true;
    QTest::newRow("words in any fields and order")
        << "yellow cessna" << QByteArray("Cessna 172") << QByteArray("Yellow") << QByteArray("Cessna")
        << "c172" << true;
    // "cessna" is found in two fields, but "red" in none, and one missing word is enough to hide
    // the row.
    QTest::newRow("every word must match") << "cessna red" << QByteArray("Cessna 172") << QByteArray("Yellow")
                                           << QByteArray("Cessna") << "c172" << false;
    // Joining the fields without a separator would give "Cessna 172Yellow", in which "172yellow"
    // would wrongly be found.
    QTest::newRow("no word across two fields")
        << "172yellow" << QByteArray("Cessna 172") << QByteArray("Yellow") << QByteArray() << "c" << false;
    QTest::newRow("folder") << "c172_ai" << QByteArray("Cessna") << QByteArray() << QByteArray()
                            << "C172_AI_0041" << true;
    QTest::newRow("accented folder") << "saberliner" << QByteArray() << QByteArray() << QByteArray()
                                     << u"Säberliner"_s << true;
    // The test gives every row the description "A small plane", so "small" would match if that
    // field were searched.
    QTest::newRow("description is not searched")
        << "small" << QByteArray("Cub") << QByteArray() << QByteArray() << "cub" << false;
    QTest::newRow("blanks around and between")
        << "  cub\t  piper  " << QByteArray("Piper Cub") << QByteArray() << QByteArray() << "x" << true;
    QTest::newRow("no-break space separates")
        << u"cub\u00A0piper"_s << QByteArray("Piper Cub") << QByteArray() << QByteArray() << "x" << true;
    // A filter without words hides nothing, not even a row whose three text fields are all empty.
    QTest::newRow("empty shows all") << "" << QByteArray() << QByteArray() << QByteArray() << "x" << true;
    QTest::newRow("blank shows all") << " \t " << QByteArray() << QByteArray() << QByteArray() << "x" << true;
}

void TestFleetScan::filterMatches()
{
    QFETCH(QString, filter);
    AircraftRow row;
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, variation);
    QFETCH(QByteArray, manufacturer);
    QFETCH(QString, folder);
    QFETCH(bool, shown);
    row.type = type;
    row.variation = variation;
    row.manufacturer = manufacturer;
    row.directory = folder;
    // The same for every table row; it matters for the one that searches for "small".
    row.description = "A small plane";

    const FleetFilter parsed(filter);
    // The row itself must give the right answer for empty filters too. The comparison with the
    // cached text below skips them, since isEmpty() already decides there.
    QCOMPARE(parsed.matches(row), shown);
    // The cached search text gives the same answer as the row itself.
    QCOMPARE(parsed.isEmpty() || parsed.matches(searchTextOf(row)), shown);
}

// Runs the slots with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFleetScan)
#include "tst_fleet.moc"
