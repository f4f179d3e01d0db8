// SPDX-License-Identifier: GPL-3.0-or-later

// The gauge cleanup: which panel lines name gauges, the scan of the fleet's panels, the moves, the
// recoveries, the report file and the console command.
#include "support/CliRunner.h"
#include "support/Corpus.h"
#include "support/TestFleet.h"

#include "cli/CliApp.h"
#include "core/fleet/FleetScan.h"
#include "core/gauges/GaugeNames.h"
#include "core/gauges/GaugeRun.h"
#include "demo/DemoInstallation.h"
#include "platform/FileError.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QtTest>
#include <QXmlStreamReader>

using namespace hx;
using hx::test::CliRun;
using hx::test::crlf;
using hx::test::FixtureFile;
using hx::test::makeHidden;
using hx::test::makeSymlink;
using hx::test::runCliInProcess;
using hx::test::TestFleet;
using hx::test::treeDigest;

// QTest::addColumn and QFETCH can only carry types known to Qt's meta-type system, and both of
// these are used as column types below. The macro has to stand at global scope, so it comes before
// the unnamed namespace.
Q_DECLARE_METATYPE(QList<hx::test::FixtureFile>)
Q_DECLARE_METATYPE(hx::fs::FaultPoint)

namespace {

// The type goes into ui_type as raw bytes, so a test can pass "Caf\xe9 Cub" in a single-byte
// encoding. The run uses this text as the aircraft's label in the missing rows.
FixtureFile aircraft(const QString &folder, const QByteArray &type = "Cub")
{
    return {folder + QStringLiteral("/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=" + type})};
}

FixtureFile panel(const QString &path, const QList<QByteArray> &lines)
{
    return {path, crlf(lines)};
}

// The content names the path the file was made at, so a file found elsewhere later still tells
// where it came from: Gauges/b.cab moved into GaugesRemoved still reads "bytes of Gauges/b.cab".
FixtureFile file(const QString &path)
{
    return {path, "bytes of " + path.toUtf8()};
}

// What one cleanup leaves behind for the checks: how it ended, its tables and counts, and how
// often it reported progress through the progressStep callback.
struct Run
{
    Outcome outcome;
    gauges::GaugeRunResult result;
    int steps = 0;
};

// The input keeps a pointer to the catalogue, so the caller's catalogue must outlive the run. The
// visiting orders and the progress callbacks stay unset here; tests that depend on them fill them
// in afterwards.
gauges::GaugeRunInput runInput(const QString &simulatorFolder, const FleetCatalogue &catalogue, bool dryRun)
{
    gauges::GaugeRunInput input;
    input.simulatorFolder = simulatorFolder;
    input.fleetPaths = FleetPaths::fromDirectoryBox(simulatorFolder);
    input.catalogue = &catalogue;
    input.dryRun = dryRun;
    return input;
}

// A cleanup run as the window makes it: a fleet scan, then the run on its tables.
Run runCleanup(const QString &simulatorFolder, bool dryRun = false)
{
    FleetCatalogue catalogue;
    (void)scanFleet(FleetPaths::fromDirectoryBox(simulatorFolder), catalogue);
    Run run;
    gauges::GaugeRunInput input = runInput(simulatorFolder, catalogue, dryRun);
    // Each progress call adds one, and noAircraftAtAll and reportParsesAndHoldsTheRows compare the
    // total with the number of aircraft. The capture by reference is fine because the callback is
    // used while run is still in scope.
    input.progressStep = [&run] { ++run.steps; };
    run.outcome = gauges::runGaugeCleanup(input, run.result);
    return run;
}

// The same text in UTF-16 with its byte-order mark, as some editors save aircraft.cfg and panel.cfg.
QByteArray utf16(const QByteArray &text)
{
    // Little-endian order: the mark is FF FE, and 'A' becomes 41 00. Adding a zero after each byte
    // is a correct conversion only for text whose characters are single bytes with the same code
    // in Unicode, as the ASCII texts passed here are.
    QByteArray out("\xff\xfe", 2);
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// Makes every write of a user file named `path` or lying below it fail from its `nth` try at `point` on;
// `path` ends in '/' for a folder. Installed until the guard goes.
auto failFrom(fs::FaultPoint point, const QString &path, int nth)
{
    // The hook is stored as a function object that may be copied, so the count lives behind a
    // shared pointer and the copies advance the same number.
    auto tries = std::make_shared<int>(0);
    fs::setFaultHook([=](fs::FaultPoint at, const QString &target) {
        // Only tries at the wanted point and path are counted. The path is compared as a prefix,
        // so "Gauges/" covers what lies in that folder but not "GaugesRemoved/", because of the
        // slash.
        if (at != point || !QDir::fromNativeSeparators(target).startsWith(path))
            return false;
        // With nth = 2 the first matching try passes (1 >= 2 is false) and the second and later
        // ones fail, so a retry does not get through either.
        return ++*tries >= nth;
    });
    // The caller has to keep the returned guard in a named variable, or the hook is gone again at
    // once. As a scope guard it also clears the hook when a failed QCOMPARE returns early, so the
    // fault does not leak into the next row.
    return qScopeGuard([] { fs::setFaultHook({}); });
}

} // namespace

// Tests the cleanup from both sides. A test lays out a small simulator folder with TestFleet, runs
// the cleanup through gauges::runGaugeCleanup, as the window does, or through the console command,
// and then compares the counts, the report and the files on disk. Where a dry run and a real run
// are compared, the dry run comes first, since the real one changes the fleet it would have to
// predict. Each test, and each data row, builds its own fleet, so they share no state.
class TestGauges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus "_data" and calls the test once per
    // row added there. Renaming one of a pair without the other breaks the link.
    void gaugeLines_data();
    void gaugeLines();
    void cleanupRuns_data();
    void cleanupRuns();
    void missingNameKeepsItsWholeKey();
    void recoveryTakesTheFirstFolderInOrder();
    void orphanFallback_data();
    void orphanFallback();
    void secondRunFindsNothingToDo();
    void gaugeBroughtBackLaterIsMissingNowhere();
    void gaugeBroughtBackLaterDryRunMatches();
    void noAircraftAtAll();
    void reportParsesAndHoldsTheRows();
    void missingFolders();
    void recoveryNeverReplaces_data();
    void recoveryNeverReplaces();
    void visitsFollowTheGivenOrder();
    void leftOutAircraftKeepTheirGauges_data();
    void leftOutAircraftKeepTheirGauges();
    void targetsAreCheckedFirst_data();
    void targetsAreCheckedFirst();
    void failedRunNamesWhatItChanged_data();
    void failedRunNamesWhatItChanged();
    void dryRunChangesNothing();
    void corpusUtf16Panel();
};

// The name is the text between "=" and the separator, unchanged. Rows with named = false leave the
// name empty, and the test does not compare it for them.
void TestGauges::gaugeLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("name");
    QTest::newRow("file and gauge") << "gauge00=Alpha!Attitude, 10,10" << true << "Alpha";
    QTest::newRow("file alone") << "gauge02=Compass, 20,20" << true << "Compass";
    // The blank after "=" belongs to the name. That matters later: " Alpha" does not match
    // Alpha.gau, as the row "leading blank matches nothing" in cleanupRuns_data() shows.
    QTest::newRow("leading blank kept") << "gauge04= Alpha!Attitude" << true << " Alpha";
    QTest::newRow("indented line") << " \tgauge05=Beta!x, 1,1" << true << "Beta";
    // A "!" ends the name even if a comma stands before it: "A,b!c, 1,1" gives "A,b", not "A". The
    // comma is the separator only when the line has no "!", as in "Compass, 20,20".
    QTest::newRow("! before ,") << "gauge06=A,b!c, 1,1" << true << "A,b";
    QTest::newRow("subfolder") << "gauge12=LVLD\\B767FMC!FMC, 0,0" << true << "LVLD\\B767FMC";
    QTest::newRow("capital G") << "Gauge00=Alpha!Attitude, 10,10" << true << "Alpha";
    QTest::newRow("capitals") << "GAUGE01=Beta!Attitude, 10,10" << true << "Beta";
    QTest::newRow("commented out") << "//gauge00=Alpha!Attitude, 10,10" << false << "";
    QTest::newRow("commented out with ;") << ";Gauge00=Alpha!Attitude, 10,10" << false << "";
    // "Clock" is followed by neither "!" nor ",", so the line names no gauge at all, rather than a
    // gauge called Clock.
    QTest::newRow("no separator") << "gauge03=Clock" << false << "";
    QTest::newRow("no =") << "gauge07 Alpha!x" << false << "";
    // The separator is looked for after "=". Here the "!" comes before it and "Alpha" is followed
    // by nothing, so there is no name.
    QTest::newRow("separator before =") << "gauge08!x=Alpha" << false << "";
}

void TestGauges::gaugeLines()
{
    QFETCH(QString, line);
    QFETCH(bool, named);
    QFETCH(QString, name);
    // The line has to pass isGaugeLine() before gaugeNameOf() is asked for a name. A refusal by
    // either one ends as an empty optional, so a row does not say which of the two turned the line
    // away.
    const std::optional<QString> found =
        gauges::isGaugeLine(line) ? gauges::gaugeNameOf(line) : std::optional<QString>();
    QCOMPARE(found.has_value(), named);
    if (named)
        QCOMPARE(*found, name);
}

// Each row is a whole fleet with the outcome expected of it. A path ending in "/" makes an empty
// folder; rows without a gauge file need "Gauges/" and rows without an active aircraft need
// "Aircraft/", because the run ends with Outcome::Missing when either folder is absent and the
// test expects Outcome::Done.
void TestGauges::cleanupRuns_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QList<int>>("counts"); // active, moved, recovered, missing
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const FixtureFile cub = aircraft(QStringLiteral("Aircraft/Cub"));
    const QString cubPanel = QStringLiteral("Aircraft/Cub/panel/panel.cfg");

    // Files named .gau or .cab are candidates for moving; readme.txt is not one, so it stays and
    // shows up in no count. Of the two candidates a.gau is referenced (active 1) and b.cab is not
    // (moved 1).
    QTest::newRow("used stays, unused moves, other files ignored")
        << QList<FixtureFile>{cub, panel(cubPanel, {"[Window00]", "gauge00=a!Attitude, 10,10"}),
                              file("Gauges/a.gau"), file("Gauges/b.cab"), file("Gauges/readme.txt")}
        << QList<int>{1, 1, 0, 0} << QStringList{"Gauges/a.gau", "Gauges/readme.txt", "GaugesRemoved/b.cab"}
        << QStringList{"Gauges/b.cab"};
    // The second panel finds Alpha in the referenced list: Alpha.cab is not taken by it.
    QTest::newRow(".gau preferred, .cab stays a candidate")
        << QList<FixtureFile>{cub,
                              panel(cubPanel,
                                    {"gauge00=Alpha!Attitude, 10,10", "gauge01=Alpha!Airspeed, 80,10"}),
                              aircraft("Aircraft/Racer"),
                              panel("Aircraft/Racer/panel/panel.cfg", {"gauge00=alpha!Attitude, 10,10"}),
                              file("Gauges/Alpha.cab"),
                              file("Gauges/Alpha.gau")}
        << QList<int>{1, 1, 0, 0} << QStringList{"Gauges/Alpha.gau", "GaugesRemoved/Alpha.cab"}
        << QStringList{};
    // The panel says ALPHA and the file is Alpha.gau. It has to match on file systems that tell
    // letter case apart as well, and the file keeps its own spelling.
    QTest::newRow("letter case ignored")
        << QList<FixtureFile>{cub, panel(cubPanel, {"gauge00=ALPHA!Attitude, 10,10"}),
                              file("Gauges/Alpha.gau")}
        << QList<int>{1, 0, 0, 0} << QStringList{"Gauges/Alpha.gau"} << QStringList{};
    // None of the three lines yields a name: two are commented out and the third has no separator.
    // Alpha.gau is therefore unreferenced and moves, and nothing is reported missing either.
    QTest::newRow("ignored lines protect nothing")
        << QList<FixtureFile>{cub,
                              panel(cubPanel,
                                    {"//gauge00=Alpha!x, 1,1", ";Gauge01=Alpha!x, 1,1", "gauge03=Alpha"}),
                              file("Gauges/Alpha.gau")}
        << QList<int>{0, 1, 0, 0} << QStringList{"GaugesRemoved/Alpha.gau"} << QStringList{};
    QTest::newRow("gauge lines in any letter case")
        << QList<FixtureFile>{cub, panel(cubPanel, {"Gauge00=Alpha!x, 1,1", "GAUGE01=Beta!x, 1,1"}),
                              file("Gauges/Alpha.gau"), file("Gauges/Beta.gau")}
        << QList<int>{2, 0, 0, 0} << QStringList{"Gauges/Alpha.gau", "Gauges/Beta.gau"} << QStringList{};
    // One blank has two effects: the reference " Alpha" finds no file and counts as missing, and
    // Alpha.gau, which nobody else names, moves as unused.
    QTest::newRow("leading blank matches nothing")
        << QList<FixtureFile>{cub, panel(cubPanel, {"gauge04= Alpha!Attitude"}), file("Gauges/Alpha.gau")}
        << QList<int>{0, 1, 0, 1} << QStringList{"GaugesRemoved/Alpha.gau"} << QStringList{};
    // A panel folder is called "panel" or starts with "panel.", whatever the letter case. "panels"
    // is neither, so its panel.cfg is not read and C.gau moves, while A, B and D stay active.
    QTest::newRow("panel folders in any letter case")
        << QList<FixtureFile>{cub,
                              panel("Aircraft/Cub/panel.ifr/panel.cfg", {"gauge00=A!x, 1,1"}),
                              panel("Aircraft/Cub/PANEL.vfr/panel.cfg", {"gauge00=B!x, 1,1"}),
                              panel("Aircraft/Cub/panels/panel.cfg", {"gauge00=C!x, 1,1"}),
                              aircraft("Aircraft/Racer"),
                              panel("Aircraft/Racer/Panel/panel.cfg", {"gauge00=D!x, 1,1"}),
                              file("Gauges/A.gau"),
                              file("Gauges/B.gau"),
                              file("Gauges/C.gau"),
                              file("Gauges/D.gau")}
        << QList<int>{3, 1, 0, 0}
        << QStringList{"Gauges/A.gau", "Gauges/B.gau", "Gauges/D.gau", "GaugesRemoved/C.gau"}
        << QStringList{};
    // On a file system that tells letter case apart, Panel.CFG and ALPHA.GAU are other names than
    // panel.cfg and alpha.gau. Both must still be recognised, or the gauge would be moved as
    // unused.
    QTest::newRow("Wine letter case of panel.cfg and gauge files")
        << QList<FixtureFile>{cub, panel("Aircraft/Cub/panel/Panel.CFG", {"gauge00=alpha!x, 1,1"}),
                              file("Gauges/ALPHA.GAU")}
        << QList<int>{1, 0, 0, 0} << QStringList{"Gauges/ALPHA.GAU"} << QStringList{};
    // Gone and gone in the Cub's panel are one gauge and give one row; the Racer's panel misses it
    // too and gives its own. That makes 2, not 1 per gauge and not 3 per line.
    QTest::newRow("one missing row per panel")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge00=Gone!a, 1,1", "gauge01=gone!b, 1,1"}),
                              aircraft("Aircraft/Racer"),
                              panel("Aircraft/Racer/panel/panel.cfg", {"gauge00=Gone, 1,1"}),
                              {"Gauges/"}}
        << QList<int>{0, 0, 0, 2} << QStringList{} << QStringList{};
    // The first panel visited brings Alpha.gau back, and the second then finds it in Gauges, so
    // recovered is 1. The recovered gauge also counts as active. The file in GaugesRemoved remains
    // because recovery copies.
    QTest::newRow("recovered from GaugesRemoved once, the copy stays")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge00=Alpha!a, 1,1"}),
                              aircraft("Aircraft/Racer"),
                              panel("Aircraft/Racer/panel/panel.cfg", {"gauge00=Alpha!b, 1,1"}),
                              file("GaugesRemoved/Alpha.gau"),
                              {"Gauges/"}}
        << QList<int>{1, 0, 1, 0} << QStringList{"Gauges/Alpha.gau", "GaugesRemoved/Alpha.gau"}
        << QStringList{};
    // The new file takes its base name from the panel line and its extension, in lower case, from
    // the kind of file found: "Special" and SPECIAL.CAB give Special.cab.
    QTest::newRow("recovered from the aircraft's gauges under the panel's spelling")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge00=Special!a, 1,1"}),
                              file("Aircraft/Cub/gauges/SPECIAL.CAB"),
                              {"Gauges/"}}
        << QList<int>{1, 0, 1, 0} << QStringList{"Gauges/Special.cab", "Aircraft/Cub/gauges/SPECIAL.CAB"}
        << QStringList{};
    // The aircraft stands in aircraftRemoved, yet its panel counts as a reference. Otherwise its
    // gauge would be missing once the aircraft is enabled again.
    QTest::newRow("disabled aircraft protect their gauges")
        << QList<FixtureFile>{{"Aircraft/"},
                              aircraft("aircraftRemoved/Old"),
                              panel("aircraftRemoved/Old/panel/panel.cfg", {"gauge00=Alpha!a, 1,1"}),
                              file("Gauges/Alpha.gau")}
        << QList<int>{1, 0, 0, 0} << QStringList{"Gauges/Alpha.gau"} << QStringList{};
    // Under fsfsconv the panel.cfg lies directly in each subfolder, with no panel folder and no
    // aircraft.cfg needed. The one in fsfsconv itself is not read, so A.gau is protected and B.gau
    // moves.
    QTest::newRow("fsfsconv subfolders only")
        << QList<FixtureFile>{{"Aircraft/"},
                              panel("Aircraft/fsfsconv/conv1/panel.cfg", {"gauge00=A!x, 1,1"}),
                              panel("Aircraft/fsfsconv/panel.cfg", {"gauge00=B!x, 1,1"}),
                              file("Gauges/A.gau"),
                              file("Gauges/B.gau")}
        << QList<int>{1, 1, 0, 0} << QStringList{"Gauges/A.gau", "GaugesRemoved/B.gau"} << QStringList{};
    // A name that goes on after ".gau" is still a candidate and moves under its full name. The
    // folder x.gau is counted among the gauges, which gives active 1, but only files are moved.
    QTest::newRow("old.gau.bak moves, folder x.gau counts but stays")
        << QList<FixtureFile>{{"Aircraft/"}, file("Gauges/old.gau.bak"), {"Gauges/x.gau/"}}
        << QList<int>{1, 1, 0, 0} << QStringList{"GaugesRemoved/old.gau.bak", "Gauges/x.gau"}
        << QStringList{};
#ifndef Q_OS_WIN
    // A leading dot hides a file on Unix-like systems but not on Windows, hence the condition
    // around this row. The gauge is reported missing although .h.gau is there, because hidden
    // files are left out of the listing the names are matched against.
    QTest::newRow("hidden gauge file neither counted, moved nor matched")
        << QList<FixtureFile>{cub, panel(cubPanel, {"gauge00=.h!x, 1,1"}), file("Gauges/.h.gau")}
        << QList<int>{0, 0, 0, 1} << QStringList{"Gauges/.h.gau"} << QStringList{};
#endif
    // The text is built by hand here, and the variable hides the utf16() helper for the rest of
    // this method. If the panel were read as single bytes, no line would start with "gauge" and
    // Alpha.gau would move.
    QByteArray utf16("\xff\xfe", 2);
    for (const char c : QByteArray("[Window00]\r\ngauge00=Alpha!Attitude, 10,10\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    QTest::newRow("UTF-16 panel.cfg")
        << QList<FixtureFile>{cub, {cubPanel, utf16}, file("Gauges/Alpha.gau")} << QList<int>{1, 0, 0, 0}
        << QStringList{"Gauges/Alpha.gau"} << QStringList{};
    // Names may lead into subfolders with either slash and in any letter case. Such files satisfy
    // a reference but are not counted as active and do not move. Recovery does not reach into
    // subfolders: Gone.gau lies in GaugesRemoved/LVLD, yet the reference stays missing and no copy
    // appears in Gauges.
    QTest::newRow("gauges in subfolders are found, never candidates")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge12=LVLD\\B767FMC!FMC, 0,0",
                                               "gauge13=boeing/Eicas!x, 1,1", "gauge14=LVLD\\Gone!x, 1,1"}),
                              file("Gauges/lvld/b767fmc.GAU"), file("Gauges/Boeing/EICAS.cab"),
                              file("GaugesRemoved/LVLD/Gone.gau")}
        << QList<int>{0, 0, 0, 1} << QStringList{"Gauges/lvld/b767fmc.GAU", "Gauges/Boeing/EICAS.cab"}
        << QStringList{"Gauges/LVLD/Gone.gau", "Gauges/Gone.gau"};
    // Seen from Aircraft/Cub/panel, "..\\..\\evil" would lead to Aircraft/evil.gau and
    // "../../../evil" to evil.gau in the root, and both files exist, so a lookup that followed the
    // name would recover one. A drive letter, a leading slash and a control character are refused
    // too. Each of the six names counts as missing instead.
    QTest::newRow("names that leave their folder build no path")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge00=..\\..\\evil!x, 0,0", "gauge01=../../../evil!x, 0,0",
                                               "gauge02=C:evil!x, 0,0", "gauge03=/evil!x, 0,0",
                                               "gauge04=\\evil!x, 0,0", "gauge05=ev\x01il!x, 0,0"}),
                              file("evil.gau"),
                              file("Aircraft/evil.gau"),
                              {"Gauges/"}}
        << QList<int>{0, 0, 0, 6} << QStringList{"evil.gau", "Aircraft/evil.gau"}
        << QStringList{"Gauges/evil.gau", "Gauges/ev\x01il.gau"};
}

void TestGauges::cleanupRuns()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    TestFleet fleet(files);

    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.outcome.kind, Outcome::Done);
    const gauges::GaugeRunResult &r = run.result;
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces. The order is that of the counts column: active,
    // moved, recovered, missing.
    QCOMPARE((QList<int>{r.activeCount(), r.movedCount, r.recoveredCount, r.missingCount}), counts);
    // The count and the report's table are separate members of the result and have to agree.
    QCOMPARE(r.missingGauges.size(), r.missingCount);
    for (const QString &path : present)
        QVERIFY2(fleet.exists(path), qPrintable(path));
    for (const QString &path : absent)
        QVERIFY2(!fleet.exists(path), qPrintable(path));
    // A move keeps the bytes; a recovery copies them.
    for (const QString &moved : r.moved)
        QCOMPARE(fleet.read("GaugesRemoved/" + moved), "bytes of Gauges/" + moved.toUtf8());
    for (const gauges::RecoveredGauge &g : r.recovered) {
        // The source has to open after the run as well, which shows that it was left in place. Its
        // bytes are compared with the file in Gauges because the copy may carry another name, as
        // with SPECIAL.CAB and Special.cab.
        QFile source(g.source);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(fleet.read("Gauges/" + g.name), source.readAll());
    }
}

void TestGauges::missingNameKeepsItsWholeKey()
{
    const QByteArray name = "Twenty_Five_Chars_Gauge"; // 23, then two more below
    TestFleet fleet(
        {aircraft("Aircraft/Cub", "Caf\xe9 Cub"),
         panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=" + name + "XY!a, 1,1", "gauge01=" + name + "XY!b"}),
         {"Gauges/"}});
    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.result.missingCount, 1);
    // The report's field holds 20 characters, so the 25-character name appears as
    // "Twenty_Five_Chars_Ga". The list behind it, result.missing, keeps the whole name. value()
    // returns a default row if the table is empty, so a failure shows as a wrong value and not as
    // a crash.
    const gauges::MissingGaugesRow row = run.result.missingGauges.rows().value(0);
    QCOMPARE(row.gaugeFile, QString::fromLatin1(name.left(20)));
    QCOMPARE(row.aircraft, QStringLiteral("Caf\u00e9 Cub"));
    // The Directory field holds the path of the panel.cfg itself, not that of its folder.
    QCOMPARE(row.directory, fs::displayPath(fleet.path("Aircraft/Cub/panel/panel.cfg")));
    QCOMPARE(run.result.missing.value(0).gaugeName, QString::fromLatin1(name + "XY"));
}

void TestGauges::recoveryTakesTheFirstFolderInOrder()
{
    // The removed-gauges folder first, then the panel folder, then the aircraft's gauges folder.
    TestFleet fleet(
        {aircraft("Aircraft/Cub"),
         panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=A!x, 1,1", "gauge01=B!x, 1,1", "gauge02=C!x, 1,1"}),
         file("GaugesRemoved/A.gau"),
         file("Aircraft/Cub/panel/A.gau"),
         file("Aircraft/Cub/panel/B.cab"),
         file("Aircraft/Cub/gauges/B.gau"),
         file("Aircraft/Cub/gauges/C.gau"),
         {"Gauges/"}});
    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.result.recoveredCount, 3);
    QStringList sources;
    // The fleet's root and the slash after it are cut off, which leaves a path relative to the
    // simulator folder that can be compared on any platform.
    for (const gauges::RecoveredGauge &g : run.result.recovered)
        sources += QDir::fromNativeSeparators(g.source).mid(fleet.root().size() + 1);
    // B shows that the order of the folders outranks the preference for .gau: the panel folder has
    // only B.cab, the later gauges folder has B.gau, and B.cab is taken.
    QCOMPARE(sources,
             (QStringList{"GaugesRemoved/A.gau", "Aircraft/Cub/panel/B.cab", "Aircraft/Cub/gauges/C.gau"}));
    QCOMPARE(fleet.entries("Gauges"), (QStringList{"A.gau", "B.cab", "C.gau"}));
}

// These fleets have no aircraft, so each gauge file is unused and would move if its name were free
// in GaugesRemoved. A taken name is not overwritten. The found column is the count after such
// clashes were handled: with c.gau and c.cab both taken it is 0, though both files still lie in
// Gauges.
void TestGauges::orphanFallback_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<int>("found");
    QTest::addColumn<QStringList>("moved");
    QTest::newRow("c.cab moves in place of c.gau")
        << QList<FixtureFile>{file("Gauges/c.gau"), file("Gauges/c.cab"), file("GaugesRemoved/c.gau")} << 2
        << QStringList{"c.cab"};
    QTest::newRow("taken in another letter case")
        << QList<FixtureFile>{file("Gauges/c.gau"), file("GaugesRemoved/C.GAU")} << 1 << QStringList{};
    QTest::newRow("both taken: found count drops")
        << QList<FixtureFile>{file("Gauges/c.gau"), file("Gauges/c.cab"), file("GaugesRemoved/c.gau"),
                              file("GaugesRemoved/c.cab")}
        << 0 << QStringList{};
}

void TestGauges::orphanFallback()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(int, found);
    QFETCH(QStringList, moved);
    TestFleet fleet(files);
    // Without an aircraft folder the run would stop before it looked at the gauges.
    fleet.add(QStringLiteral("Aircraft/"));
    const QStringList before = fleet.entries("Gauges");

    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.result.foundCount, found);
    QCOMPARE(run.result.moved, moved);
    QCOMPARE(run.result.movedCount, int(moved.size()));
    // What remains is worked out from the listing made before the run, so a file that is neither
    // moved nor left in place makes the test fail.
    QStringList left = before;
    for (const QString &name : moved)
        left.removeOne(name);
    QCOMPARE(fleet.entries("Gauges"), left);
}

void TestGauges::secondRunFindsNothingToDo()
{
    TestFleet fleet({aircraft("Aircraft/Cub"),
                     panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=Alpha!a, 1,1", "gauge01=Gone!b, 1,1"}),
                     file("Gauges/Unused.gau"), file("GaugesRemoved/Alpha.gau")});
    // The three gauges cover the three results at once: Unused.gau moves, Alpha.gau comes back
    // from GaugesRemoved, and Gone is found nowhere.
    const Run first = runCleanup(fleet.root());
    QCOMPARE((QList<int>{first.result.movedCount, first.result.recoveredCount, first.result.missingCount}),
             (QList<int>{1, 1, 1}));
    const Run second = runCleanup(fleet.root());
    // Alpha.gau is now in Gauges and referenced, so it counts as active and is neither recovered
    // again nor moved, although its copy still lies in GaugesRemoved. Gone stays missing because a
    // run repairs nothing for it.
    QCOMPARE((QList<int>{second.result.activeCount(), second.result.movedCount, second.result.recoveredCount,
                         second.result.missingCount}),
             (QList<int>{1, 0, 0, 1}));
    QCOMPARE(second.result.missingGauges.rows().value(0).gaugeFile, QStringLiteral("Gone"));
    QVERIFY(fleet.read("Aircraft/missingGauges.xml").contains("GaugeFile=\"Gone\""));
}

// Two panels name one gauge: the first one read has no copy of it, the second's aircraft folder has one.
// The run brings it back, so neither reference is missing: not in the counts, the lines, the report or
// the window's table, as a second run finds too. The dry run says the same.
void TestGauges::gaugeBroughtBackLaterIsMissingNowhere()
{
    // Special is spelled in three ways over three aircraft, and only the Racer's own folder has
    // the file. Lost exists nowhere, so its two references must survive when those to Special are
    // taken back.
    TestFleet fleet(
        {aircraft("Aircraft/Amphib", "Amphib"),
         panel("Aircraft/Amphib/panel/panel.cfg",
               {"gauge00=Lost!a, 1,1", "gauge01=Special!b, 1,1", "gauge02=Special!c, 1,1"}),
         aircraft("Aircraft/Cub", "Cub"),
         panel("Aircraft/Cub/panel.ifr/panel.cfg", {"gauge00=SPECIAL!a, 1,1"}),
         aircraft("Aircraft/Racer", "Racer"),
         panel("Aircraft/Racer/panel/panel.cfg", {"gauge00=special!a, 1,1", "gauge01=Lost!b, 1,1"}),
         file("Aircraft/Racer/gauges/Special.gau"),
         {"Gauges/"}});
    // The grid's order puts the aircraft without a copy first.
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.root());
    FleetCatalogue catalogue;
    QVERIFY(scanFleet(paths, catalogue).isDone());
    QList<int> byFolder;
    for (int i = 0; i < catalogue.aircrafts.size(); ++i)
        byFolder.append(i);
    // Visiting Amphib, Cub, Racer makes the first two look for Special before the Racer's visit
    // can supply it. The scan's own order depends on the folder listing and could hide the case.
    std::sort(byFolder.begin(), byFolder.end(), [&](int a, int b) {
        return catalogue.aircrafts.at(a).directory < catalogue.aircrafts.at(b).directory;
    });
    // The same catalogue and fleet serve each call. The dry run has to be called first, since the
    // real one puts Special into Gauges.
    const auto run = [&](bool dryRun) {
        gauges::GaugeRunInput input = runInput(fleet.root(), catalogue, dryRun);
        input.activeOrder = byFolder;
        gauges::GaugeRunResult result;
        const Outcome outcome = gauges::runGaugeCleanup(input, result);
        return std::make_pair(outcome, result);
    };
    // Flattens both views of the missing gauges, the list the console lines are made from and the
    // table of the report, so that one comparison covers names, aircraft, order and serial
    // numbers.
    const auto missingOf = [](const gauges::GaugeRunResult &result) {
        QStringList refs;
        for (const gauges::MissingReference &ref : result.missing)
            refs += ref.gaugeName + QLatin1Char(' ') + ref.aircraft;
        QStringList rows;
        for (const gauges::MissingGaugesRow &row : result.missingGauges.rows())
            rows += QString::number(row.serial) + QLatin1Char(' ') + row.gaugeFile + QLatin1Char(' ') +
                    row.aircraft;
        return QList<QStringList>{refs, rows};
    };
    // The serials run 1, 2 without a gap: references to Special that were dropped later must not
    // have used up a number.
    const QList<QStringList> expected{{"Lost Amphib", "Lost Racer"}, {"1 Lost Amphib", "2 Lost Racer"}};

    const auto [plannedOutcome, planned] = run(true);
    QCOMPARE(plannedOutcome.kind, Outcome::Done);
    QCOMPARE((QList<int>{planned.recoveredCount, planned.missingCount}), (QList<int>{1, 2}));
    QCOMPARE(missingOf(planned), expected);

    const auto [doneOutcome, done] = run(false);
    QCOMPARE(doneOutcome.kind, Outcome::Done);
    QCOMPARE((QList<int>{done.recoveredCount, done.missingCount}), (QList<int>{1, 2}));
    QCOMPARE(missingOf(done), expected);
    // The copy is spelled "special" because it was the Racer's panel line that brought it back,
    // not the earlier "Special" or "SPECIAL".
    QCOMPARE(fleet.read("Gauges/special.gau"), QByteArray("bytes of Aircraft/Racer/gauges/Special.gau"));
    const QByteArray xml = fleet.read("Aircraft/missingGauges.xml");
    QVERIFY2(!xml.contains("Special") && !xml.contains("SPECIAL") && !xml.contains("special"),
             xml.constData());
    // The report stores the serial the next row would get: two rows, so 3. A higher value would
    // mean that the dropped references had been counted.
    QVERIFY2(xml.contains("AUTOINCVALUE=\"3\""), xml.constData());

    // A second run finds the same references missing, and nothing more.
    const auto [againOutcome, again] = run(false);
    QCOMPARE((QList<int>{again.recoveredCount, again.missingCount}), (QList<int>{0, 2}));
    QCOMPARE(missingOf(again), expected);
    QCOMPARE(fleet.read("Aircraft/missingGauges.xml"), xml);
}

// The console's dry run prints what its run prints for such a fleet, in whatever order the folders are
// listed.
void TestGauges::gaugeBroughtBackLaterDryRunMatches()
{
    TestFleet fleet(
        {aircraft("Aircraft/Amphib", "Amphib"),
         panel("Aircraft/Amphib/panel/panel.cfg", {"gauge00=Lost!a, 1,1", "gauge01=Special!b, 1,1"}),
         aircraft("Aircraft/Racer", "Racer"),
         panel("Aircraft/Racer/panel/panel.cfg", {"gauge00=special!a, 1,1"}),
         file("Aircraft/Racer/gauges/Special.gau"),
         aircraft("Aircraft/Zlin", "Zlin"),
         panel("Aircraft/Zlin/panel/panel.cfg", {"gauge00=Special!a, 1,1"}),
         {"Gauges/"}});
    // The dry run must foresee that the Racer's copy also settles the reference of the Amphib,
    // without the file appearing in Gauges. Zlin adds a third user of the gauge, so the result
    // holds whichever of the folders is listed first.
    const CliRun dry = runCliInProcess({"--sim", fleet.root(), "gauges", "--dry-run"});
    const CliRun real = runCliInProcess({"--sim", fleet.root(), "gauges"});
    QCOMPARE(dry.code, int(cli::ExitOk));
    QCOMPARE(real.code, int(cli::ExitOk));
    QCOMPARE(real.out, dry.out);
    // A missing line has four fields separated by tabs: the kind, the gauge, the panel.cfg and the
    // aircraft. Backslashes are doubled in the output, so a Windows path has to be doubled here as
    // well.
    const QByteArray lost = "missing\tLost\t" +
                            QFile::encodeName(fs::displayPath(fleet.path("Aircraft/Amphib/panel/panel.cfg")))
                                .replace("\\", "\\\\") +
                            "\tAmphib\n";
    // Cutting at the first recovered line leaves just the four counts, which also shows that no
    // moved line stands between them and the recoveries.
    QCOMPARE(real.out.left(real.out.indexOf("recovered\tspecial.gau")),
             QByteArray("active\t1\nmoved\t0\nrecovered\t1\nmissing\t1\n"));
    QVERIFY2(real.out.endsWith(lost), real.out.constData());
}

void TestGauges::noAircraftAtAll()
{
    TestFleet fleet({{"Aircraft/"},
                     panel("Aircraft/fsfsconv/p/panel.cfg", {"gauge00=Kept!x, 1,1"}),
                     file("Gauges/Kept.gau"),
                     file("Gauges/a.gau"),
                     file("Gauges/b.cab")});
    const Run run = runCleanup(fleet.root());
    // Panels below fsfsconv are read, since Kept.gau is protected, but they are not aircraft and
    // bring no progress step.
    QCOMPARE(run.steps, 0);
    QCOMPARE(run.result.activeCount(), 1);
    QCOMPARE(run.result.movedCount, 2);
    QCOMPARE(fleet.entries("Gauges"), QStringList{"Kept.gau"});
}

void TestGauges::reportParsesAndHoldsTheRows()
{
    // The label holds the characters XML has to escape. The gauge name is written as two adjacent
    // literals because a hex escape takes as many hex digits as follow: in one literal, \xfc would
    // swallow the "de" after it.
    TestFleet fleet({aircraft("Aircraft/Cub", "Caf\xe9 & <Cub> \"1\""),
                     panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=Gone!a, 1,1", "gauge01=M\xfc"
                                                                                   "de&Co\tX!b, 1,1"}),
                     aircraft("Aircraft/Racer", "Racer"),
                     {"Gauges/"}});
    const Run run = runCleanup(fleet.root());
    // One step per aircraft, and the Racer counts although it has no panel.
    QCOMPARE(run.steps, 2);
    const QByteArray xml = fleet.read("Aircraft/missingGauges.xml");
    // Characters beyond ASCII have to be written as numeric references, so the file reads the same
    // under any single-byte encoding: the e with acute accent, code 233, appears as &#233;.
    for (const char c : xml)
        QVERIFY2(uchar(c) < 128, "the report is plain ASCII");
    QVERIFY(xml.contains("Caf&#233; &amp; &lt;Cub&gt; &quot;1&quot;"));

    // Reading the report with a real parser undoes the escapes and shows that it is well formed.
    // The tab in the gauge name is a sharp test: XML turns a raw tab in an attribute into a blank,
    // so it comes back as a tab only if it was written as a character reference.
    QXmlStreamReader reader(xml);
    QList<QStringList> rows;
    QStringList fields;
    QString autoInc;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("FIELD"))
            fields += a.value("attrname").toString();
        else if (reader.name() == QLatin1String("PARAMS"))
            autoInc = a.value("AUTOINCVALUE").toString();
        else if (reader.name() == QLatin1String("ROW"))
            rows += QStringList{a.value("Serial").toString(), a.value("GaugeFile").toString(),
                                a.value("Directory").toString(), a.value("Aircraft").toString()};
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(fields, (QStringList{"Serial", "GaugeFile", "Directory", "Aircraft"}));
    QCOMPARE(autoInc, QStringLiteral("3"));
    const QString panelPath = fs::displayPath(fleet.path("Aircraft/Cub/panel/panel.cfg"));
    const QString label = QStringLiteral("Caf\u00e9 & <Cub> \"1\"");
    QCOMPARE(rows, (QList<QStringList>{{"1", "Gone", panelPath, label},
                                       {"2", QStringLiteral("M\u00fcde&Co\tX"), panelPath, label}}));
}

void TestGauges::missingFolders()
{
    // No Gauges folder: GaugesRemoved is made, nothing else; the console says so with exit 3.
    TestFleet noGauges({aircraft("Aircraft/Cub")});
    const Run run = runCleanup(noGauges.root());
    // An absent Gauges folder is returned as an outcome and not thrown as a FileError, unlike the
    // failures in targetsAreCheckedFirst.
    QCOMPARE(run.outcome.kind, Outcome::Missing);
    QVERIFY2(run.outcome.message.contains(fs::displayPath(run.result.gaugesFolder)),
             qPrintable(run.outcome.message));
    QVERIFY(noGauges.exists("GaugesRemoved"));
    QVERIFY(!noGauges.exists("Aircraft/missingGauges.xml"));
    const CliRun cli = runCliInProcess({"--sim", noGauges.root(), "gauges"});
    QCOMPARE(cli.code, int(cli::ExitMissingFolder));
    QVERIFY(cli.err.startsWith("Could not find GAUGES directory"));
    // The message must reach the console as plain text, without tags.
    QVERIFY(!cli.err.contains('<'));
    QVERIFY(cli.out.isEmpty());

    // No aircraft folder: no panel can be read, so nothing is judged unused, created or written.
    TestFleet noAircraft({file("Gauges/a.gau")});
    // An empty catalogue takes the place of a fleet scan here, as there is no aircraft folder to
    // scan. It is a local of this method because the input only points at it.
    const FleetCatalogue empty;
    const gauges::GaugeRunInput input = runInput(noAircraft.root(), empty, false);
    gauges::GaugeRunResult result;
    QCOMPARE(gauges::runGaugeCleanup(input, result).kind, Outcome::Missing);
    QVERIFY(result.gaugesFolder.isEmpty()); // the run looked no further than the aircraft folder
    // GaugesRemoved is not made here, in contrast to the first case: the aircraft folder is
    // checked before that step.
    QCOMPARE(noAircraft.entries(""), (QStringList{"Gauges"}));
    QCOMPARE(runCliInProcess({"--sim", noAircraft.root(), "gauges", "--dry-run"}).code,
             int(cli::ExitMissingFolder));
}

// In each row the gauge looks absent from Gauges although its name is in use: a hidden file is not
// listed, and a link without a target does not count as existing. Recovery then tries to copy
// Alpha.gau there and has to notice what stands in its way.
void TestGauges::recoveryNeverReplaces_data()
{
    QTest::addColumn<QString>("existing"); // what stands in Gauges under the gauge's name
    QTest::addColumn<bool>("link");        // a link that leads nowhere, else a hidden file
    QTest::newRow("hidden file") << "Alpha.gau" << false;
    QTest::newRow("hidden file in another letter case") << "ALPHA.GAU" << false;
    QTest::newRow("link that leads nowhere") << "Alpha.gau" << true;
}

void TestGauges::recoveryNeverReplaces()
{
    QFETCH(QString, existing);
    QFETCH(bool, link);
    TestFleet fleet({aircraft("Aircraft/Cub"),
                     panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=Alpha!a, 1,1"}),
                     file("GaugesRemoved/Alpha.gau"),
                     {"Gauges/"}});
    const QString path = fleet.path("Gauges/" + existing);
    if (link) {
        // The link's target is not created, so the link dangles. Where the platform refuses to
        // make links, the row is skipped instead of failing.
        if (!makeSymlink("nowhere.gau", path))
            QSKIP("no symbolic links here");
    } else {
        fleet.add("Gauges/" + existing, "the newer gauge");
        if (!makeHidden(path))
            QSKIP("no hidden attribute here");
    }

    const CliRun dry = runCliInProcess({"--sim", fleet.root(), "gauges", "--dry-run"});
    const CliRun real = runCliInProcess({"--sim", fleet.root(), "gauges"});
    QCOMPARE(real.code, int(cli::ExitOk));
    QCOMPARE(dry.code, int(cli::ExitOk));
    QCOMPARE(real.out, dry.out);
    // This listing shows hidden files and dangling links too. A single entry proves that no second
    // Alpha.gau was written beside ALPHA.GAU where letter case matters.
    QCOMPARE(fs::listAllEntries(fleet.path("Gauges")), QStringList{existing});
    if (link)
        QVERIFY(QFileInfo(path).isSymLink());
    else
        QCOMPARE(fleet.read("Gauges/" + existing), "the newer gauge");
    // The gauge has its own kind of line, "kept", which names the file that is there. It counts
    // neither as recovered nor as missing.
    QVERIFY2(real.out.contains("kept\t" + existing.toUtf8() + '\t'), real.out.constData());
    QVERIFY(real.out.contains("recovered\t0\n"));
    QVERIFY(real.out.contains("missing\t0\n"));
    // The result the window's summary names it from.
    const Run again = runCleanup(fleet.root());
    QCOMPARE(again.result.kept.size(), 1);
    QCOMPARE(again.result.kept.first().name, existing);
}

void TestGauges::visitsFollowTheGivenOrder()
{
    // Every panel misses the same gauge: the report has one row per panel, in visiting order.
    TestFleet fleet({{"Gauges/"}, panel("Aircraft/fsfsconv/p/panel.cfg", {"gauge00=Lost!x, 1,1"})});
    // Seven folders, four active and three disabled. The two whose names end in "odd" get a UTF-16
    // aircraft.cfg below, which makes the fleet scan leave them out of its tables.
    const QStringList folders = {"Aircraft/a1",         "Aircraft/a2",        "Aircraft/a3",
                                 "Aircraft/odd",        "aircraftRemoved/d1", "aircraftRemoved/d2",
                                 "aircraftRemoved/dodd"};
    for (const QString &folder : folders) {
        // The label is the folder name in capitals, so a1 becomes A1. A left-out aircraft shows up
        // under its folder name instead, which lets the expected order tell "odd" from "ODD".
        const QByteArray name = QFileInfo(folder).fileName().toUpper().toLatin1();
        const QByteArray cfg = crlf({"[fltsim.0]", "ui_type=" + name});
        fleet.add(folder + "/aircraft.cfg", folder.endsWith("odd") ? utf16(cfg) : cfg);
        fleet.add(folder + "/panel/panel.cfg", crlf({"gauge00=Lost!x, 1,1"}));
    }
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.root());
    FleetCatalogue catalogue;
    QVERIFY(scanFleet(paths, catalogue).isDone());
    QCOMPARE(catalogue.leftOut.size(), 2);
    // Both grids sorted by folder, descending.
    const auto descending = [](const CatalogueTable<AircraftRow> &table) {
        QList<int> order;
        for (int i = 0; i < table.size(); ++i)
            order.append(i);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return table.at(a).directory > table.at(b).directory; });
        return order;
    };
    // A dry run is enough, because the visiting order can be read from the table of missing gauges
    // and no file has to be written for it.
    gauges::GaugeRunInput input = runInput(fleet.root(), catalogue, true);
    input.activeOrder = descending(catalogue.aircrafts);
    input.disabledOrder = descending(catalogue.rmAircraft);
    int range = -1;
    int steps = 0;
    input.progressRange = [&](int aircraft) { range = aircraft; };
    int rangeAtFirstStep = -1;
    // The range is noted at the first step to show that progressRange was called before it. If it
    // were not, the -1 set above would still be there.
    input.progressStep = [&] {
        if (steps++ == 0)
            rangeAtFirstStep = range;
    };
    gauges::GaugeRunResult result;
    QCOMPARE(gauges::runGaugeCleanup(input, result).kind, Outcome::Done);
    // Three active and two disabled aircraft from the tables plus the two left out make 7. The
    // panel in fsfsconv adds none.
    QCOMPARE(steps, 7);
    QCOMPARE(rangeAtFirstStep, 7);
    QStringList order;
    for (const gauges::MissingGaugesRow &row : result.missingGauges.rows())
        order += row.aircraft;
    // Each group is visited in turn: active rows in the given order, active aircraft left out by
    // the scan, then the same two groups for the disabled ones, and fsfsconv last.
    QCOMPARE(order, (QStringList{"A3", "A2", "A1", "odd", "D2", "D1", "dodd", "fsfsconv"}));
}

// Each row keeps an aircraft out of the scan's tables for another reason: its prolog line cannot
// be added, or its text is UTF-16. Its panel must be read all the same, or the gauges it uses
// would be moved as unused.
void TestGauges::leftOutAircraftKeepTheirGauges_data()
{
    QTest::addColumn<QString>("config");   // the aircraft.cfg the fleet scan leaves out
    QTest::addColumn<QByteArray>("bytes"); // its content
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("noNewFiles"); // its folder takes no new file: the prolog line cannot be added

    const QByteArray cfg = crlf({"[fltsim.0]", "ui_type=Odd"});
    QTest::newRow("read-only without the prolog line") << "Aircraft/Odd/aircraft.cfg" << cfg << true << false;
    QTest::newRow("folder that takes no new file") << "Aircraft/Odd/aircraft.cfg" << cfg << false << true;
    QTest::newRow("UTF-16 text") << "Aircraft/Odd/aircraft.cfg" << utf16(cfg) << false << false;
    QTest::newRow("disabled, UTF-16 text")
        << "aircraftRemoved/Odd/aircraft.cfg" << utf16(cfg) << false << false;
}

void TestGauges::leftOutAircraftKeepTheirGauges()
{
    QFETCH(QString, config);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readOnly);
    QFETCH(bool, noNewFiles);
    const QString folder = QFileInfo(config).path();
    TestFleet fleet({aircraft("Aircraft/Cub"),
                     {config, bytes},
                     panel(folder + "/panel/panel.cfg", {"gauge00=Alpha!a, 1,1", "gauge01=Lost!b, 1,1"}),
                     file("Gauges/Alpha.gau"),
                     file("Gauges/Unused.gau"),
                     {"aircraftRemoved/"}});
    if (readOnly)
        QVERIFY(QFile::setPermissions(fleet.path(config), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The hook is installed for each row, but "-" begins none of the fleet's paths, so it fires
    // only in the row that asks for it.
    const auto unhook =
        failFrom(fs::FaultPoint::StageWrite, noNewFiles ? fleet.path(config) : QString("-"), 1);

    const CliRun dry = runCliInProcess({"--sim", fleet.root(), "gauges", "--dry-run"});
    const CliRun real = runCliInProcess({"--sim", fleet.root(), "gauges"});
    QCOMPARE(dry.code, int(cli::ExitOk));
    QCOMPARE(real.code, int(cli::ExitOk));
    // The left-out aircraft.cfg is named on the error stream, yet the command ends with ExitOk: it
    // is a notice and does not stop the cleanup.
    QVERIFY2(real.err.contains(QFile::encodeName(fs::displayPath(fleet.path(config)))), real.err.constData());
    QCOMPARE(real.out, dry.out);
    // Alpha.gau is named only by the left-out aircraft, so its staying here proves that the panel
    // was read. Unused.gau shows that the run still does its work.
    QCOMPARE(fleet.entries("Gauges"), QStringList{"Alpha.gau"});
    QCOMPARE(fleet.entries("GaugesRemoved"), QStringList{"Unused.gau"});
    // The console prints a backslash in a field as "\\" (Windows paths have them).
    const QByteArray lost =
        "missing\tLost\t" +
        QFile::encodeName(fs::displayPath(fleet.path(folder + "/panel/panel.cfg"))).replace("\\", "\\\\") +
        "\tOdd\n";
    QVERIFY2(real.out.contains(lost), real.out.constData());
}

// Each row puts something in the way of GaugesRemoved or the report. The run has to find it before
// it changes anything, because the report is written last and a late failure would leave the
// gauges already moved.
void TestGauges::targetsAreCheckedFirst_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>(
        "inTheWay"); // "file", "folder", "link" (to a file outside), "dangling", "read-only"
    QTest::addColumn<QString>("message");
    QTest::newRow("GaugesRemoved is a file") << "GaugesRemoved"
                                             << "file"
                                             << "Cannot create ";
    QTest::newRow("GaugesRemoved is a link that leads nowhere") << "GaugesRemoved"
                                                                << "dangling"
                                                                << "Cannot create ";
    QTest::newRow("report is a link") << "Aircraft/missingGauges.xml"
                                      << "link"
                                      << "Cannot write ";
    QTest::newRow("report is read-only") << "Aircraft/missingGauges.xml"
                                         << "read-only"
                                         << "Cannot write ";
    QTest::newRow("report is a folder") << "Aircraft/missingGauges.xml"
                                        << "folder"
                                        << "Cannot write ";
}

void TestGauges::targetsAreCheckedFirst()
{
    QFETCH(QString, target);
    QFETCH(QString, inTheWay);
    QFETCH(QString, message);
    // A first run: the fleet scan would add the prolog line, a gauge would come back from the aircraft's
    // own folder and one would move.
    TestFleet fleet({aircraft("Aircraft/Cub"),
                     panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=Alpha!a, 1,1", "gauge01=Beta!b, 1,1"}),
                     file("Aircraft/Cub/gauges/Beta.gau"), file("Gauges/Alpha.gau"),
                     file("Gauges/Unused.gau"), file("outside.xml")});
    const QString path = fleet.path(target);
    if (inTheWay == QLatin1String("folder")) {
        fleet.add(target + '/');
    } else if (inTheWay == QLatin1String("link") || inTheWay == QLatin1String("dangling")) {
        // With "link" the target is an existing file, outside.xml, and writing the report through
        // the link would overwrite it. With "dangling" the target is absent, so a plain check for
        // existence would take the name to be free.
        if (!makeSymlink(
                QFile::encodeName(fleet.path(inTheWay == QLatin1String("link") ? "outside.xml" : "none")),
                path))
            QSKIP("no symbolic links here");
    } else {
        fleet.add(target, "in the way");
        if (inTheWay == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    }
    // Taken after the obstacle is in place, so the digest covers the fleet as the commands find
    // it.
    const QByteArray before = treeDigest(fleet.root());

    // A dry run writes nothing but must refuse as well, with the same message, or it would promise
    // a run that cannot take place.
    const CliRun dry = runCliInProcess({"--sim", fleet.root(), "gauges", "--dry-run"});
    QCOMPARE(dry.code, int(cli::ExitFailed));
    QVERIFY2(dry.err.startsWith(message.toUtf8()), dry.err.constData());
    QVERIFY2(dry.err.contains(QFile::encodeName(fs::displayPath(path))), dry.err.constData());
    QVERIFY(dry.out.isEmpty());
    const CliRun real = runCliInProcess({"--sim", fleet.root(), "gauges"});
    QCOMPARE(real.code, int(cli::ExitFailed));
    QCOMPARE(real.err, dry.err);
    QVERIFY(real.out.isEmpty());
    QCOMPARE(treeDigest(fleet.root()), before); // not even the prolog line

    // The window's run, on the tables of its fleet scan, stops at the same place.
    try {
        // runCleanup() scans the fleet first, and that scan may add the prolog line. This is why
        // the digest is not compared again after this point, only the Gauges folder and the file
        // behind the link.
        runCleanup(fleet.root());
        QFAIL("the run went on");
    } catch (const FileError &e) {
        // The console prints the exception's message followed by a line break, so both users of
        // the run show the same text.
        QCOMPARE(e.message() + '\n', QString::fromUtf8(dry.err));
    }
    QCOMPARE(fleet.entries("Gauges"), (QStringList{"Alpha.gau", "Unused.gau"}));
    QCOMPARE(fleet.read("outside.xml"), "bytes of outside.xml");
}

void TestGauges::failedRunNamesWhatItChanged_data()
{
    // The fixture's run moves o1.gau, o2.cab and o3.gau into GaugesRemoved (in listing order), then copies
    // A.gau, B.cab and C.gau into Gauges in that order, then writes the report.
    QTest::addColumn<fs::FaultPoint>("point");
    QTest::addColumn<QString>("path"); // where the fault strikes: a file, or a folder ending in '/'
    QTest::addColumn<int>("nth");      // from this try on
    QTest::addColumn<int>("moved");    // files moved before the failure
    QTest::addColumn<int>("copied");   // files copied before the failure
    using P = fs::FaultPoint;
    // The first three rows fail with nothing moved or copied: the panels are read, GaugesRemoved
    // is made and the report's place is tried before the first gauge moves.
    QTest::newRow("panel.cfg unreadable") << P::Read << "Aircraft/Cub/panel/panel.cfg" << 1 << 0 << 0;
    QTest::newRow("GaugesRemoved cannot be made") << P::CreateFolder << "GaugesRemoved" << 1 << 0 << 0;
    QTest::newRow("report cannot be staged") << P::StageWrite << "Aircraft/missingGauges.xml" << 1 << 0 << 0;
    // Renames are counted by the path they start from or end at in Gauges. Here o1.gau is try 1
    // and passes, and o2.cab is try 2 and fails, so one file has moved.
    QTest::newRow("second move fails") << P::Rename << "Gauges/" << 2 << 1 << 0;
    // Moves are renames and stage nothing, so the first staged write in Gauges belongs to A.gau
    // and the second to B.cab. The three moves are complete by then.
    QTest::newRow("second copy cannot be written") << P::StageWrite << "Gauges/" << 2 << 3 << 1;
    QTest::newRow("second copy cannot reach the disk") << P::Sync << "Gauges/" << 2 << 3 << 1;
    // The three moves use up tries 1 to 3 and A.gau taking its name is try 4, so try 5 is B.cab.
    QTest::newRow("second copy cannot take its name") << P::Rename << "Gauges/" << 5 << 3 << 1;
    QTest::newRow("third source unreadable") << P::Read << "Aircraft/Cub/gauges/C.gau" << 1 << 3 << 2;
    // The copies are synced under Gauges, so the first sync below Aircraft is the report's. It
    // comes after the moves and copies, which gives 3 and 3.
    QTest::newRow("report cannot reach the disk") << P::Sync << "Aircraft/" << 1 << 3 << 3;
    QTest::newRow("report cannot be committed") << P::Commit << "Aircraft/missingGauges.xml" << 1 << 3 << 3;
}

void TestGauges::failedRunNamesWhatItChanged()
{
    QFETCH(fs::FaultPoint, point);
    QFETCH(QString, path);
    QFETCH(int, nth);
    QFETCH(int, moved);
    QFETCH(int, copied);
    // The aircraft.cfg already has its prolog line, so the fleet scan has nothing to write.
    // Otherwise the console's scan could meet the fault first, as in the row that fails the first
    // sync below Aircraft.
    const QList<FixtureFile> files = {
        {"Aircraft/Cub/aircraft.cfg", crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Cub"})},
        panel("Aircraft/Cub/panel/panel.cfg",
              {"gauge00=A!a, 1,1", "gauge01=B!b, 1,1", "gauge02=C!c, 1,1", "gauge03=U!u, 1,1"}),
        file("Aircraft/Cub/panel/A.gau"),
        file("Aircraft/Cub/panel/B.cab"),
        file("Aircraft/Cub/gauges/C.gau"),
        file("Gauges/U.gau"),
        file("Gauges/o1.gau"),
        file("Gauges/o2.cab"),
        file("Gauges/o3.gau")};
    const QStringList copies = {"A.gau", "B.cab", "C.gau"};
    // Runs parallel to copies: the entry at i is the source of the copy at i. Both follow the
    // order of the panel's lines, so i < copied tells which copies were finished.
    const QStringList sources = {"Aircraft/Cub/panel/A.gau", "Aircraft/Cub/panel/B.cab",
                                 "Aircraft/Cub/gauges/C.gau"};
    const QStringList orphans = {"o1.gau", "o2.cab", "o3.gau"};

    // After the failure: each copy whole or absent, each orphan in exactly one of the two folders, no
    // half-made file left, and the message names the failure, then exactly the files changed.
    const auto check = [&](const TestFleet &fleet, const QString &text) {
        QVERIFY2(text.startsWith(QLatin1String("Cannot ")), qPrintable(text));
        // The first line names the failure and may hold the path of the very file that failed,
        // which was not changed. Dropping it leaves the list of changed files.
        const QString message = text.section(QLatin1Char('\n'), 1);
        for (qsizetype i = 0; i < copies.size(); ++i) {
            const QString target = "Gauges/" + copies.at(i);
            QCOMPARE(fleet.exists(target), i < copied);
            if (i < copied)
                QCOMPARE(fleet.read(target), fleet.read(sources.at(i)));
            QCOMPARE(message.contains(fs::displayPath(fleet.path(target))), i < copied);
        }
        int inRemoved = 0;
        for (const QString &name : orphans) {
            const bool there = fleet.exists("GaugesRemoved/" + name);
            // Exactly one of the two must hold the file: finding it in both places or in neither
            // means that a move was left half done.
            QVERIFY2(there != fleet.exists("Gauges/" + name), qPrintable(name));
            QCOMPARE(fleet.read((there ? "GaugesRemoved/" : "Gauges/") + name),
                     "bytes of Gauges/" + name.toUtf8());
            QCOMPARE(message.contains(fs::displayPath(fleet.path("GaugesRemoved/" + name))), there);
            inRemoved += there;
        }
        QCOMPARE(inRemoved, moved);
        QVERIFY(fleet.exists("Gauges/U.gau"));
        QVERIFY(!fleet.exists("Aircraft/missingGauges.xml"));
        for (const QString &folder : QStringList{"Gauges", "GaugesRemoved", "Aircraft"}) {
            // The temporary files behind a staged write begin with a dot, so such a name left in
            // one of these folders would be a remnant. The full listing is used because hidden
            // names are what is looked for.
            for (const QString &name : fs::listAllEntries(fleet.path(folder)))
                QVERIFY2(!name.startsWith('.'), qPrintable(folder + '/' + name));
        }
    };

    {
        // The window's way runs in its own block, so that its hook is removed before the console
        // part sets up a fresh fleet and a fresh count of tries.
        TestFleet fleet(files);
        const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.root());
        FleetCatalogue catalogue;
        QVERIFY(scanFleet(paths, catalogue).isDone());
        // Installed after the scan, so the tries counted are those of the cleanup alone.
        const auto unhook = failFrom(point, fleet.path(path), nth);
        const gauges::GaugeRunInput input = runInput(fleet.root(), catalogue, false);
        gauges::GaugeRunResult result;
        // If nothing is thrown the message stays empty, and check() then fails because it does not
        // begin with "Cannot ".
        QString message;
        try {
            (void)gauges::runGaugeCleanup(input, result);
        } catch (const FileError &e) {
            message = e.message();
        }
        check(fleet, message);
        // A failed QCOMPARE inside the lambda returns from the lambda only. Without this test the
        // method would go on to the console part after a failure.
        if (QTest::currentTestFailed())
            return;
    }
    // The console says the same and ends with exit 1.
    TestFleet fleet(files);
    // Here the hook is in place before the command scans the fleet, so the scan's own reads and
    // writes pass through it as well.
    const auto unhook = failFrom(point, fleet.path(path), nth);
    const CliRun cli = runCliInProcess({"--sim", fleet.root(), "gauges"});
    QCOMPARE(cli.code, int(cli::ExitFailed));
    QVERIFY(cli.out.isEmpty());
    check(fleet, QString::fromUtf8(cli.err));
}

void TestGauges::dryRunChangesNothing()
{
    TestFleet fleet;
    const QString sim = fleet.path(QStringLiteral("sim"));
    demo::writeDemoInstallation(sim, 40);
    // First scan adds the prolog lines: the dry run must not, and must still print what the run will.
    const QByteArray before = treeDigest(fleet.root());
    const CliRun dry = runCliInProcess({"--sim", sim, "gauges", "--dry-run"});
    QCOMPARE(dry.code, int(cli::ExitOk));
    QCOMPARE(treeDigest(fleet.root()), before);
    QVERIFY(!QFileInfo::exists(sim + "/GaugesRemoved"));

    const CliRun real = runCliInProcess({"--sim", sim, "gauges"});
    QCOMPARE(real.code, int(cli::ExitOk));
    QCOMPARE(dry.out, real.out);
    // Shows that the real run had something to do, so the equal digest after the dry run means
    // something.
    QVERIFY(treeDigest(fleet.root()) != before);
    // The demo has moves, recoveries and missing references; each line names one.
    const QList<QByteArray> lines = real.out.split('\n');
    // The output begins with four count lines, active first; the lines that name single gauges
    // start at index 4.
    QVERIFY(lines.value(0).startsWith("active\t"));
    // For each kind the number in its count line must equal the number of lines that name a gauge.
    // With "moved\t12" there have to be twelve further lines that start with "moved\t".
    for (const QByteArray kind : {"moved\t", "recovered\t", "missing\t"}) {
        const qsizetype detailed = std::count_if(lines.begin() + 4, lines.end(),
                                                 [&](const QByteArray &l) { return l.startsWith(kind); });
        const QByteArray countLine = *std::find_if(lines.begin(), lines.begin() + 4,
                                                   [&](const QByteArray &l) { return l.startsWith(kind); });
        QCOMPARE(QByteArray::number(detailed), countLine.mid(kind.size()));
        QVERIFY2(detailed > 0, kind.constData());
    }
    for (const QByteArray &line : lines.mid(4)) {
        // "moved\t" is six characters long, so mid(6) is the file name. It has to be found in
        // GaugesRemoved after the run.
        if (line.startsWith("moved\t"))
            QVERIFY(QFileInfo::exists(sim + "/GaugesRemoved/" + QString::fromUtf8(line.mid(6))));
    }
}

void TestGauges::corpusUtf16Panel()
{
    const QString source =
        test::corpusPath(QStringLiteral("aircraft/sparkcell-mooney-g1000-utf16/panel/panel.cfg"));
    // The sample files may not be there on each machine, so the test is skipped without them
    // instead of failing.
    if (!QFileInfo::exists(source))
        QSKIP("corpus not present");
    QFile in(source);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // The panel is copied byte for byte, with its encoding untouched. The three gauge files are
    // ones it has to reference: if its text were not decoded as UTF-16, they would look unused and
    // move.
    TestFleet fleet({aircraft("Aircraft/Mooney"),
                     {"Aircraft/Mooney/panel/panel.cfg", in.readAll()},
                     file("Gauges/G1000.gau"),
                     file("Gauges/SimIcons.gau"),
                     file("Gauges/n_number_plaque.gau")});
    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.result.movedCount, 0);
    QCOMPARE(fleet.entries("Gauges"), (QStringList{"G1000.gau", "SimIcons.gau", "n_number_plaque.gau"}));
}

// The tests need an event loop and files but no windows, so this main creates a QCoreApplication
// and runs without a display. The moc file is included below because the class with Q_OBJECT is
// defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestGauges)
#include "tst_gauges.moc"
