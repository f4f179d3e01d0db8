// SPDX-License-Identifier: GPL-3.0-or-later

// The fleet check over small simulator folders, and its repairs.
#include "support/Corpus.h"
#include "support/TestFleet.h"

#include "core/check/FleetCheck.h"
#include "core/document/AircraftConfig.h"
#include "platform/FileError.h"
#include "platform/fs/FaultHook.h"

#include <QThread>
#include <QtTest>

using namespace hx;
using namespace hx::check;
using hx::test::crlf;
using hx::test::FixtureFile;
using hx::test::makeSymlink;
using hx::test::TestFleet;
using hx::test::treeDigest;

namespace {

// The simulator folder, relative to the root of a TestFleet. Folders placed beside it, such as
// "outside/", lie out of the fleet, and the link and alias tests depend on that.
const QString kSim = QStringLiteral("fs");

// An aircraft folder "fs/aircraft/<folder>" with its aircraft.cfg and every folder or file named in
// `present` ("model/", "texture.1/", "Cub.air", "panel/panel.cfg" ...).
QList<FixtureFile> aircraft(const QString &folder, const QList<QByteArray> &cfg,
                            const QStringList &present = {QStringLiteral("model/"),
                                                          QStringLiteral("texture/"),
                                                          QStringLiteral("panel/"), QStringLiteral("sound/"),
                                                          QStringLiteral("Cub.air")})
{
    // The names in `present` are joined to this base, so it must end in a slash. A trailing slash
    // in such a name stands for a folder: "model/" is the folder fs/aircraft/Cub/model, "Cub.air"
    // a file.
    const QString base = kSim + QStringLiteral("/aircraft/") + folder + QLatin1Char('/');
    QList<FixtureFile> files{{base + QStringLiteral("aircraft.cfg"), crlf(cfg)}};
    for (const QString &name : present)
        files.append({base + name});
    return files;
}

// One variation that names everything the default `aircraft()` folder holds.
QList<QByteArray> variation(int number, const QByteArray &title, const QList<QByteArray> &more = {})
{
    // With no model=, texture=, panel= or sound= line the section uses the plain folders, and
    // sim=Cub asks for Cub.air. The lines in `more` come last, so a key given there follows the
    // default line of the same key instead of replacing it.
    QList<QByteArray> lines{"[fltsim." + QByteArray::number(number) + ']', "title=" + title, "sim=Cub",
                            "ui_type=Cub"};
    return lines + more;
}

FleetPaths pathsOf(const TestFleet &fleet)
{
    return FleetPaths::fromDirectoryBox(fleet.path(kSim));
}

// The findings as "severity kind folder section" lines, in the order the check gives them.
QStringList lines(const CheckResult &result)
{
    // The detail and the aircraft name are left out, so tests that care about them look at the
    // findings directly. A finding about a whole folder has an empty section, and trimming takes
    // off the blank this would leave at the end: "warning no-variations Cub".
    QStringList out;
    for (const Finding &f : result.findings)
        out << QStringList{severityName(f.severity()), kindName(f.kind), f.folder,
                           QString::fromLatin1(f.section)}
                   .join(QLatin1Char(' '))
                   .trimmed();
    return out;
}

// Runs the check and hands back its result even when the outcome is not done; that case shows just
// as a warning in the test log. A test about the outcome itself has to call checkFleet() directly,
// as missingAircraftFolder() does.
CheckResult checked(const TestFleet &fleet)
{
    const CheckRun run = checkFleet(pathsOf(fleet));
    if (!run.outcome.isDone())
        qWarning("%s", qPrintable(run.outcome.message));
    return run.result;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table whose rows its
// namesake then gets one at a time through QFETCH. Each test builds its own TestFleet, so no files
// pass from one row to the next. The fault hook is the one thing set outside a test's own objects.
class TestCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, failed ones included. The
    // hooks capture local variables by reference, so one left in place would reach into a function
    // that has already returned.
    void cleanup() { fs::setFaultHook({}); }

    void kindsHaveNamesAndSeverities();
    void findings_data();
    void findings();
    void findingDetailsNameTheMissingThing();
    void duplicateTitleNamesTheOtherHolders();
    void aliasRule_data();
    void aliasRule();
    void linksOutOfTheFleetAreNotRead();
    void unreadableConfigIsAFinding();
    void checkChangesNoFile();
    void progressIsToldOnTheCallingThread();
    void missingAircraftFolder();
    void corpusChecksClean();

    void repairs_data();
    void repairs();
    void repairWritesTheFirstLineBeforeItsBackup_data();
    void repairWritesTheFirstLineBeforeItsBackup();
    void repairGoesOnAfterAFailedSave();
    void repairOfAReadOnlyFileFailsInTheDryRunToo();
    void repairPlansFromTheFileAsItIsNow();
    void repairCountsTheErrorsItLeaves();
};

// Ties the kind names, their lookup and their severities together. The two lists are written out
// by hand, so adding or renaming a kind makes this test fail until the lists follow.
void TestCheck::kindsHaveNamesAndSeverities()
{
    const QStringList errors{"missing-model", "missing-texture", "missing-air",  "numbering-gap",
                             "missing-title", "duplicate-title", "broken-alias", "unreadable-config"};
    const QStringList warnings{"missing-panel", "missing-sound", "no-variations"};
    QStringList names;
    // A name found in neither list is expected to be a warning here. The size comparison below
    // still catches it: 8 errors and 3 warnings must match the number of names exactly.
    for (const Kind kind : allKinds()) {
        const QString name = kindName(kind);
        names << name;
        QCOMPARE(kindNamed(name), kind);
        QCOMPARE(severityOf(kind), errors.contains(name) ? Severity::Error : Severity::Warning);
    }
    QCOMPARE(names.size(), errors.size() + warnings.size());
    for (const QString &name : errors + warnings)
        QVERIFY2(names.contains(name), qPrintable(name));
    // Names are matched with their letter case, and an empty name matches no kind.
    QVERIFY(!kindNamed(u"Missing-Model"));
    QVERIFY(!kindNamed(u""));
}

// Rows of folder content and the finding lines they must give. The comparison covers order as well
// as content, so a row also fixes the order in which the check tells its findings.
void TestCheck::findings_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QStringList>("expected");

    const QStringList all{"model/", "texture/", "panel/", "sound/", "Cub.air"};
    // Works on a copy, so `all` stays whole for the later rows.
    auto without = [&](const QString &name) {
        QStringList present = all;
        present.removeAll(name);
        return present;
    };

    QTest::newRow("clean") << aircraft("Cub", variation(0, "Cub") + variation(1, "Cub 2")) << QStringList();
    QTest::newRow("disabled aircraft and removed sections are not seen")
        << aircraft("Cub", variation(0, "Cub") + QList<QByteArray>{"[removed fltsim.0]", "title=Cub"}) +
               QList<FixtureFile>{{"fs/aircraftRemoved/Old/aircraft.cfg", crlf({"[fltsim.0]", "model=gone"})}}
        << QStringList();
    // A missing model or texture is told for each section that names it. In fltsim.1 the model
    // comes before the texture although the texture= line stands first, so the order within a
    // section is not that of its keys.
    QTest::newRow("missing model and texture, in each section")
        << aircraft("Cub", variation(0, "A", {"model=x"}) + variation(1, "B", {"texture=1", "model=x"}))
        << QStringList{"error missing-model Cub fltsim.0", "error missing-model Cub fltsim.1",
                       "error missing-texture Cub fltsim.1"};
    // Both variations use the plain panel and sound folders. Each missing folder is told one time,
    // at the first section that needs it, unlike models and textures.
    QTest::newRow("missing panel and sound, once an aircraft")
        << aircraft("Cub", variation(0, "A") + variation(1, "B"), {"model/", "texture/", "Cub.air"})
        << QStringList{"warning missing-panel Cub fltsim.0", "warning missing-sound Cub fltsim.0"};
    // The limit is one finding for each folder and not for each aircraft: fltsim.1 asks for
    // panel.ifr, which is missing although the plain panel folder is there.
    QTest::newRow("a second panel folder is told too")
        << aircraft("Cub", variation(0, "A") + variation(1, "B", {"panel=ifr"}))
        << QStringList{"warning missing-panel Cub fltsim.1"};
    QTest::newRow("no .air file") << aircraft("Cub", variation(0, "A"), without("Cub.air"))
                                  << QStringList{"error missing-air Cub fltsim.0"};
    // In Jet the value is empty once the comment is cut off, which counts the same as having no
    // sim= line.
    QTest::newRow("sim= absent or empty")
        << aircraft("Cub", {"[fltsim.0]", "title=A"}) +
               aircraft("Jet", {"[fltsim.0]", "title=B", "sim= ; none"})
        << QStringList{"error missing-air Cub fltsim.0", "error missing-air Jet fltsim.0"};
    // An entry of the right name is not enough: Cub.air has to be a file.
    QTest::newRow("the .air file is a folder")
        << aircraft("Cub", variation(0, "A"), without("Cub.air") + QStringList{"Cub.air/"})
        << QStringList{"error missing-air Cub fltsim.0"};
    // The names differ in case on both sides, such as Model=Big against MODEL.big and sim=CUB
    // against Cub.AIR. On a case-sensitive file system a plain path lookup would miss them.
    QTest::newRow("letter case of sections, keys, folders and files")
        << aircraft("Cub",
                    {"[FltSim.0]", "TITLE=A", "SIM=cub", "Model=Big", "TEXTURE=Red", "Panel=IFR",
                     "[FLTSIM.1]", "Title=B", "sim=CUB"},
                    {"MODEL.big/", "Texture.RED/", "panel.ifr/", "Model/", "texture/", "Panel/", "SOUND/",
                     "Cub.AIR"})
        << QStringList();
    // Both comment marks end a value. The model= line has nothing left after the cut, so it means
    // the plain model folder, not a folder called "model.".
    QTest::newRow("comments and blanks in values")
        << aircraft("Cub",
                    {"[fltsim.0]", "title = A // mine", "sim = Cub ; flight model", "texture = 1 // red",
                     "model =  ; none"},
                    all + QStringList{"texture.1/"})
        << QStringList();
    // Quotes come off first and blanks inside them after that: texture=" 1 " leads to texture.1,
    // and model="" to the plain model folder.
    QTest::newRow("values in quotes, as the simulator's own aircraft write them")
        << aircraft("Cub", {"[fltsim.0]", "title=\"A\"", "sim=\"Cub\"", "model=\"\"", "texture=\" 1 \""},
                    all + QStringList{"texture.1/"})
        << QStringList();
    // The part after the backslash is a folder inside texture.a. B finds the parent texture.a but
    // no "c" in it, so the whole path must exist, not just its first part.
    QTest::newRow("a value with a subfolder")
        << aircraft("Cub", variation(0, "A", {"texture=a\\b"}) + variation(1, "B", {"texture=a\\c"}),
                    all + QStringList{"texture.a/B/"})
        << QStringList{"error missing-texture Cub fltsim.1"};
    // Walked step by step, texture.x\..\..\Cub climbs out to the aircraft folder and comes back
    // into Cub, which exists. The value still counts as missing, because the path leaves the
    // aircraft's own folder on its way.
    QTest::newRow("a value that leaves the folder names nothing")
        << aircraft("Cub", variation(0, "A", {"texture=x\\..\\..\\Cub"}), all + QStringList{"texture.x/"})
        << QStringList{"error missing-texture Cub fltsim.0"};
    // Number 1 is missing, so sections 2 and 3 are both out of reach and each gets the error. The
    // model=gone in fltsim.2 adds nothing, since an unseen section is not checked for its folders.
    QTest::newRow("gap: every section after it")
        << aircraft("Cub", variation(0, "A") + variation(2, "B", {"model=gone"}) + variation(3, "C"))
        << QStringList{"error numbering-gap Cub fltsim.2", "error numbering-gap Cub fltsim.3"};
    // The numbers have to run from 0 without a gap, but their sections may stand in any order in
    // the file.
    QTest::newRow("file order does not matter")
        << aircraft("Cub", variation(1, "B") + variation(0, "A")) << QStringList();
    // The folder does have a variation section, so the gap is told and not the no-variations
    // warning.
    QTest::newRow("no fltsim.0: nothing is seen")
        << aircraft("Cub", variation(1, "B")) << QStringList{"error numbering-gap Cub fltsim.1"};
    // A leading zero, a letter or a blank in the number makes a section unseen. The bare [fltsim]
    // is not taken for a variation and gives no finding.
    QTest::newRow("numbers not written as the simulator asks")
        << aircraft("Cub",
                    variation(0, "A") + QList<QByteArray>{"[fltsim.01]", "title=B", "[fltsim.x]", "title=C",
                                                          "[fltsim. 1]", "title=D", "[fltsim]", "title=E"})
        << QStringList{"error numbering-gap Cub fltsim.01", "error numbering-gap Cub fltsim.x",
                       "error numbering-gap Cub fltsim. 1"};
    // Both sections are called fltsim.0, so the finding line does not show which one is meant. The
    // absence of a missing-model error does: the first section, with model=gone, is the unseen
    // one.
    QTest::newRow("two sections of one number: the later one is seen")
        << aircraft("Cub", variation(0, "A", {"model=gone"}) + variation(1, "B") + variation(0, "C"))
        << QStringList{"error numbering-gap Cub fltsim.0"};
    // Two sections without a usable title get one error each and are not told as duplicates of
    // each other.
    QTest::newRow("missing or empty title")
        << aircraft("Cub", {"[fltsim.0]", "sim=Cub", "[fltsim.1]", "sim=Cub", "title= ; none"})
        << QStringList{"error missing-title Cub fltsim.0", "error missing-title Cub fltsim.1"};
    // Each holder of a shared title gets its own finding. They come in folder and section order,
    // so the two titles are mixed and not grouped.
    QTest::newRow("duplicate titles, letter case and blanks aside")
        << aircraft("Cub", variation(0, "Piper Cub") + variation(1, "Other")) +
               aircraft("Jet", variation(0, " piper CUB  ; copy")) + aircraft("Kite", variation(0, "Other"))
        << QStringList{"error duplicate-title Cub fltsim.0", "error duplicate-title Cub fltsim.1",
                       "error duplicate-title Jet fltsim.0", "error duplicate-title Kite fltsim.0"};
    // The simulator stops at the gap before fltsim.2, so its title cannot clash with the one in
    // fltsim.0.
    QTest::newRow("an unseen section's title is no duplicate")
        << aircraft("Cub", variation(0, "A") + variation(2, "A"))
        << QStringList{"error numbering-gap Cub fltsim.2"};
    // In Windows-1252 the bytes C9 and E9 are the capital and small form of one letter. A
    // comparison that folds ASCII letters alone would take these two titles for different ones.
    QTest::newRow("accented titles fold as Windows-1252")
        << aircraft("Cub", variation(0, "\xC9t\xE9")) + aircraft("Jet", variation(0, "\xE9T\xC9"))
        << QStringList{"error duplicate-title Cub fltsim.0", "error duplicate-title Jet fltsim.0"};
    // A folder without an aircraft.cfg is told the same way as one whose file has no active
    // section. The loose readme.txt is not an aircraft, and the FSFSConv folder gives no finding
    // although it has no aircraft.cfg of its own.
    QTest::newRow("no variations")
        << aircraft("Cub", {"[General]", "atc_type=Piper", "[removed fltsim.0]", "title=A"}) +
               QList<FixtureFile>{{"fs/aircraft/Empty/panel/"},
                                  {"fs/aircraft/readme.txt", "a file"},
                                  {"fs/aircraft/FSFSConv/Beaver/panel.cfg", "[Window00]"}}
        << QStringList{"warning no-variations Cub", "warning no-variations Empty"};
    // Written out in full because aircraft() spells the file name in small letters. If the file
    // were not found, the row would show a no-variations warning.
    QTest::newRow("aircraft.cfg spelt in capitals")
        << QList<FixtureFile>{{"fs/aircraft/Cub/Aircraft.CFG", crlf(variation(0, "A"))},
                              {"fs/aircraft/Cub/model/"},
                              {"fs/aircraft/Cub/texture/"},
                              {"fs/aircraft/Cub/panel/"},
                              {"fs/aircraft/Cub/sound/"},
                              {"fs/aircraft/Cub/Cub.air"}}
        << QStringList();
    // The text holds zero bytes, so its length is given; without the 6 the array would end at the
    // first of them. The finding carries no section, since the file is refused as a whole.
    QTest::newRow("UTF-16 aircraft.cfg")
        << QList<FixtureFile>{{"fs/aircraft/Wide/aircraft.cfg", QByteArray("\xFF\xFE[\0f\0", 6)}}
        << QStringList{"error unreadable-config Wide"};
    // Ordering by bytes would give A, C, b; the check gives A, b, C. Inside b the section fltsim.1
    // is told first because it stands first in the file.
    QTest::newRow("folders in order, letter case aside; findings in file order")
        << aircraft("b", variation(1, "B1", {"model=x"}) + variation(0, "B0", {"model=x"})) +
               aircraft("A", variation(0, "A", {"texture=x"})) + aircraft("C", {"[fltsim.0]", "title=C"})
        << QStringList{"error missing-texture A fltsim.0", "error missing-model b fltsim.1",
                       "error missing-model b fltsim.0", "error missing-air C fltsim.0"};
}

// Each row also gets an aircraftRemoved folder, so that the disabled aircraft's place exists and
// is shown to add no findings.
void TestCheck::findings()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QStringList, expected);
    TestFleet fleet(files);
    fleet.add(QStringLiteral("fs/aircraftRemoved/"));
    QCOMPARE(lines(checked(fleet)), expected);
}

// Four errors, each of another kind, and the detail of each has to say what to look for. The gap
// at fltsim.2 must name fltsim.1, the number that is missing and not the section that is stranded.
void TestCheck::findingDetailsNameTheMissingThing()
{
    // The folders leave out model/, and with sim=Gone no .air file fits either. The second section
    // has no sim= line, yet as it lies after the gap no missing-air is told for it, which keeps
    // the count at 4.
    TestFleet fleet(aircraft("Cub",
                             {"[fltsim.0]", "title=A", "ui_type=Piper \xC9", "sim=Gone", "model=Big",
                              "texture=a\\b", "[fltsim.2]", "title=B"},
                             {"panel/", "sound/", "texture/"}));
    const CheckResult result = checked(fleet);
    QCOMPARE(result.aircraftChecked, 1);
    QCOMPARE(result.errors(), 4);
    QCOMPARE(result.warnings(), 0);
    const QHash<Kind, QString> names{{Kind::MissingAir, "Gone.air"},
                                     {Kind::MissingModel, "model.Big"},
                                     {Kind::MissingTexture, "texture.a\\b"},
                                     {Kind::NumberingGap, "fltsim.1"}};
    for (const Finding &f : result.findings) {
        QVERIFY2(f.detail.contains(names.value(f.kind)), qPrintable(f.detail));
        // The aircraft name is the raw bytes of ui_type, not decoded. It must also be on the gap
        // finding, although fltsim.2 has no ui_type line of its own.
        QCOMPARE(f.aircraft, QByteArray("Piper \xC9"));
    }
}

// Nine sections share one title. Each finding lists the other eight: the first five by folder and
// section, the rest as a number.
void TestCheck::duplicateTitleNamesTheOtherHolders()
{
    TestFleet fleet;
    for (int i = 0; i < 8; ++i)
        fleet.add(aircraft(QStringLiteral("P%1").arg(i), variation(0, "Same", {"ui_type=Plane"})));
    // Writes over P0's aircraft.cfg from the loop, so P0 holds two of the titles and P1 to P7 one
    // each: 2 + 7 = 9 findings.
    fleet.add(aircraft("P0", variation(0, "Same") + variation(1, "Same")));
    const CheckResult result = checked(fleet);
    QCOMPARE(result.findings.size(), 9);
    const Finding &first = result.findings.first();
    QCOMPARE(first.kind, Kind::DuplicateTitle);
    QCOMPARE(first.section, QByteArray("fltsim.0"));
    // The section itself is left out of its own list. For P0 [fltsim.0] that names P0 [fltsim.1]
    // and P1 to P4, and leaves P5, P6 and P7 as "3 more".
    QCOMPARE(first.detail, QStringLiteral("\"Same\" is also the title of P0 [fltsim.1], P1 [fltsim.0], P2 "
                                          "[fltsim.0], P3 [fltsim.0], P4 [fltsim.0] and 3 more."));
    QCOMPARE(result.findings.last().folder, QStringLiteral("P7"));
    // P7's section has ui_type=Cub from variation() and then ui_type=Plane, so this also shows
    // that the later of two equal keys counts.
    QCOMPARE(result.findings.last().aircraft, QByteArray("Plane"));
    QVERIFY(result.findings.last().detail.startsWith(
        "\"Same\" is also the title of P0 [fltsim.0], P0 [fltsim.1]"));
}

// Rows for the alias line in the config file of a model, panel or sound folder. The Cub aircraft
// is otherwise complete, so an error in a row can come just from its alias.
void TestCheck::aliasRule_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QStringList>("expected");

    const QList<FixtureFile> cub = aircraft("Cub", variation(0, "A"));
    auto aliasFile = [](const QString &path, const QByteArray &text) {
        return QList<FixtureFile>{{"fs/aircraft/Cub/" + path, text}};
    };
    // An alias is read from the aircraft folder, not from the folder that holds it: other\PANEL is
    // fs/aircraft/Other/panel. The Other folder has no aircraft.cfg, hence the warning, which has
    // nothing to do with the alias.
    QTest::newRow("alias to an existing folder, any letter case")
        << cub + aliasFile("panel/panel.cfg", crlf({"[fltsim]", "alias=other\\PANEL ; shared"})) +
               QList<FixtureFile>{{"fs/aircraft/Other/panel/"}}
        << QStringList{"warning no-variations Other"};
    // The finding names the variation that uses the folder, fltsim.0, and not the sound.cfg
    // section that holds the alias.
    QTest::newRow("alias into a moved aircraft")
        << cub + aliasFile("sound/sound.cfg", crlf({"[FLTSIM]", "Alias = Gone\\sound"}))
        << QStringList{"error broken-alias Cub fltsim.0"};
    QTest::newRow("model.cfg spelt in capitals")
        << cub + aliasFile("model/MODEL.CFG", crlf({"[fltsim]", "alias=Gone\\model"}))
        << QStringList{"error broken-alias Cub fltsim.0"};
    // From fs/aircraft, ..\Aircraft goes up to fs and down again, so the path ends where
    // Other\panel would. A leading ".\" changes nothing.
    QTest::newRow("alias up and down again, as Windows reads it")
        << cub + aliasFile("panel/panel.cfg", crlf({"[fltsim]", "alias=..\\Aircraft\\other\\PANEL"})) +
               aliasFile("sound/sound.cfg", crlf({"[fltsim]", "alias=.\\Other\\sound"})) +
               QList<FixtureFile>{{"fs/aircraft/Other/panel/"}, {"fs/aircraft/Other/sound/"}}
        << QStringList{"warning no-variations Other"};
    // One step up from fs/aircraft is fs, which is still the simulator's own folder, so fs/Gauges
    // is allowed as a target.
    QTest::newRow("alias into another folder of the simulator")
        << cub + aliasFile("panel/panel.cfg", crlf({"[fltsim]", "alias=..\\Gauges"})) +
               QList<FixtureFile>{{"fs/Gauges/"}}
        << QStringList();
    // Two steps up leave the simulator folder. The target exists on disk, so it is its place and
    // not its absence that makes the alias broken.
    QTest::newRow("alias that leaves the simulator folder")
        << cub + aliasFile("panel/panel.cfg", crlf({"[fltsim]", "alias=..\\..\\outside"})) +
               QList<FixtureFile>{{"outside/"}}
        << QStringList{"error broken-alias Cub fltsim.0"};
    // The alias line stands above the [fltsim] header, so it belongs to [Window00]; the [fltsim]
    // section itself is empty.
    QTest::newRow("alias outside [fltsim] is no alias")
        << cub + aliasFile("panel/panel.cfg", crlf({"[Window00]", "alias=Gone\\panel", "[fltsim]"}))
        << QStringList();
    QTest::newRow("a commented alias is no alias")
        << cub + aliasFile("panel/panel.cfg", crlf({"[fltsim]", "; alias=Gone\\panel"})) << QStringList();
    QTest::newRow("a texture folder has no alias")
        << cub + aliasFile("texture/texture.cfg", crlf({"[fltsim]", "alias=Gone\\texture"})) << QStringList();
    // Both variations use the plain panel folder, and the error goes to the first of them. The
    // file starts with a UTF-8 byte order mark and has LF line ends, and neither may hide the
    // section or its alias.
    QTest::newRow("one finding for a folder several variations share")
        << aircraft("Cub", variation(0, "A") + variation(1, "B")) +
               aliasFile("panel/panel.cfg", "\xEF\xBB\xBF[fltsim]\nalias=Gone\\panel")
        << QStringList{"error broken-alias Cub fltsim.0"};
}

void TestCheck::aliasRule()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QStringList, expected);
    TestFleet fleet(files);
    QCOMPARE(lines(checked(fleet)), expected);
}

// Cub's aircraft.cfg and Jet's panel.cfg are links to files beside the simulator folder, while
// Kite's panel folder is a link within it. Just the first may give a finding.
void TestCheck::linksOutOfTheFleetAreNotRead()
{
    TestFleet fleet(aircraft("Cub", variation(0, "A")) + aircraft("Jet", variation(0, "B")));
    fleet.add(QStringLiteral("outside/aircraft.cfg"), crlf(variation(0, "Outside")));
    fleet.add(QStringLiteral("outside/panel.cfg"), crlf({"[fltsim]", "alias=Gone\\panel"}));
    // The real file has to go first, as a link cannot be made under a name that is taken.
    QVERIFY(QFile::remove(fleet.path("fs/aircraft/Cub/aircraft.cfg")));
    // Systems that refuse symbolic links skip the test here. Once this link has been made, a
    // failure of the later ones counts as a real failure.
    if (!makeSymlink(QFile::encodeName(fleet.path("outside/aircraft.cfg")),
                     fleet.path("fs/aircraft/Cub/aircraft.cfg")))
        QSKIP("symbolic links cannot be made here");
    // The linked panel.cfg holds a broken alias. If the check followed the link, a broken-alias
    // error for Jet would show up in the comparison below.
    QVERIFY(makeSymlink(QFile::encodeName(fleet.path("outside/panel.cfg")),
                        fleet.path("fs/aircraft/Jet/panel/panel.cfg")));
    // A link that stays inside the fleet is read.
    fleet.add(aircraft("Kite", variation(0, "C"), {"model/", "texture/", "sound/", "Cub.air"}));
    // A relative target starts at the folder that holds the link, so from Kite it leads to Jet's
    // panel. Kite was made without a panel folder to leave the name free, and not following the
    // link would give a missing-panel warning.
    QVERIFY(makeSymlink("../Jet/panel", fleet.path("fs/aircraft/Kite/panel")));

    const CheckResult result = checked(fleet);
    QCOMPARE(lines(result), QStringList{"error unreadable-config Cub"});
    QVERIFY2(result.findings.first().detail.contains("link"), qPrintable(result.findings.first().detail));
}

// One file that cannot be read must not stop the check: A gets an error of its own, and B is still
// checked and its missing model told.
void TestCheck::unreadableConfigIsAFinding()
{
    TestFleet fleet(aircraft("A", variation(0, "A")) + aircraft("B", variation(0, "B", {"model=x"})));
    const QString locked = fleet.path("fs/aircraft/A/aircraft.cfg");
    // A hook that returns true makes the operation fail. Just the reading of A's file matches, so
    // the other reads go on as usual.
    fs::setFaultHook([&](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::Read && path == locked;
    });
    const CheckResult result = checked(fleet);
    QCOMPARE(lines(result), (QStringList{"error unreadable-config A", "error missing-model B fltsim.0"}));
    QVERIFY2(result.findings.first().detail.contains("Cannot read"),
             qPrintable(result.findings.first().detail));
    // The aircraft whose file could not be read counts as checked too.
    QCOMPARE(result.aircraftChecked, 2);
}

// The digest of the whole folder tree is taken before and after, so a new, changed or removed file
// anywhere under the root would show.
void TestCheck::checkChangesNoFile()
{
    // Files as an add-on leaves them: no prolog line, LF line ends, a gap, a broken variation.
    TestFleet fleet(
        aircraft("Cub", {"; an add-on", "[fltsim.0]", "title=A", "sim=Cub", "[fltsim.2]", "model=x"}));
    fleet.add("fs/aircraft/Jet/aircraft.cfg", "[fltsim.0]\ntitle=A\n");
    fleet.add("fs/aircraft/Jet/panel/panel.cfg", "[fltsim]\nalias=Cub\\panel\n");
    const QByteArray before = treeDigest(fleet.root());
    const CheckResult result = checked(fleet);
    // Makes sure the check did find something to complain about; with a clean fleet the unchanged
    // digest would prove little.
    QVERIFY(result.errors() > 0);
    QCOMPARE(treeDigest(fleet.root()), before);
    QVERIFY(!fleet.exists(QStringLiteral("fs/aircraftRemoved")));
}

// The progress function may use objects of the calling thread without locking, because it is
// called on that thread.
void TestCheck::progressIsToldOnTheCallingThread()
{
    TestFleet fleet;
    // The numbers are padded to three digits, P000 to P299, so that name order equals number
    // order. Without the zeros P99 would sort after P299 and the last finding would be another
    // folder's.
    for (int i = 0; i < 300; ++i)
        fleet.add(aircraft(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), {"[fltsim.0]"}, {}));
    QList<int> done;
    // A failing QCOMPARE returns from this lambda alone. The failure is recorded, but the check
    // goes on to its end.
    const CheckRun run = checkFleet(pathsOf(fleet), [&](int n, int total) {
        QCOMPARE(QThread::currentThread(), thread());
        QCOMPARE(total, 300);
        done << n;
    });
    QVERIFY(run.outcome.isDone());
    QCOMPARE(run.result.aircraftChecked, 300);
    QCOMPARE(run.result.findings.size(), 300 * 6); // no title, no .air and no folders
    QCOMPARE(run.result.findings.last().folder, QStringLiteral("P299"));
    // Progress has to come in more than one call, never go backwards and end at the total. One
    // call for each aircraft is not demanded.
    QVERIFY(done.size() > 1);
    QVERIFY(std::is_sorted(done.cbegin(), done.cend()));
    QCOMPARE(done.last(), 300);
}

// A simulator folder without "aircraft" is an outcome of its own, not an empty fleet. It calls
// checkFleet() directly, because checked() would drop the outcome.
void TestCheck::missingAircraftFolder()
{
    TestFleet fleet({{QStringLiteral("fs/Gauges/")}});
    const CheckRun run = checkFleet(pathsOf(fleet));
    QCOMPARE(run.outcome.kind, Outcome::Missing);
    QVERIFY2(run.outcome.message.contains("aircraft"), qPrintable(run.outcome.message));
    QVERIFY(run.result.findings.isEmpty());
}

// Real add-ons' aircraft.cfg files, each in a folder that holds what its variations name, give no error.
void TestCheck::corpusChecksClean()
{
    if (!test::corpusPresent())
        QSKIP("the corpus of real aircraft.cfg files is not present");
    // The value as an installer reads it to make the folders, written out here rather than taken from the
    // check: the comment cut, blanks and a pair of enclosing quotes taken off (model="" is the plain model
    // folder in the simulator's own aircraft).
    const auto plainValue = [](QByteArray value) {
        // Cutting at one mark and then at the other ends at whichever comes first in the line: Cub
        // ; a // b becomes "Cub ; a" and then "Cub".
        for (const QByteArray &comment : {QByteArray("//"), QByteArray(";")}) {
            if (const qsizetype at = value.indexOf(comment); at >= 0)
                value.truncate(at);
        }
        value = value.trimmed();
        // The size test keeps a single quote character out. It both starts and ends with a quote,
        // and taking two characters off it would give a negative length.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2).trimmed();
        return value;
    };
    int files = 0;
    for (const test::CorpusFile &file : test::corpusConfigs()) {
        const QString &source = file.path;
        QVERIFY(file.readable);
        // The corpus file's bytes are copied into a fresh fleet, so the check works on the copy
        // and the corpus folder is not used as a fleet.
        TestFleet fleet({{QStringLiteral("fs/aircraft/Plane/aircraft.cfg"), file.bytes}});
        AircraftConfig doc;
        try {
            doc = AircraftConfig::readWithoutProlog(source);
        } catch (const FileError &) {
            continue; // a file this program does not read (UTF-16) is a finding of its own
        }
        // Real files may hold two sections of one number (a livery added under a number already taken):
        // the simulator sees one of them, so that is a true finding.
        QSet<QByteArray> numbers;
        // `numbers` holds each section name met so far, `taken` those met a second time. Both are
        // in small letters, so [FLTSIM.0] and [fltsim.0] count as the same number.
        QSet<QByteArray> taken;
        for (const AircraftConfig::Section &section : doc.sections()) {
            if (!section.name.toLower().startsWith("fltsim."))
                continue;
            if (numbers.contains(section.name.toLower()))
                taken.insert(section.name.toLower());
            numbers.insert(section.name.toLower());
            // The section's index is its distance from the start of the list, so the loop variable
            // must stay a reference into that list; a copy would give a meaningless number.
            // Reading by index matters because two sections may have the same name.
            const int at = int(&section - doc.sections().constData());
            for (const char *key : {"model", "texture", "panel", "sound"}) {
                // A value of a\b for texture makes the folder texture.a/b, and an empty one the
                // plain texture folder. Sections with a doubled number get their folders too, so
                // whichever one the simulator sees is complete.
                const QByteArray value = plainValue(doc.readValueAt(at, key));
                QString name = QString::fromLatin1(key);
                if (!value.isEmpty())
                    name += QLatin1Char('.') +
                            QString::fromLatin1(value).replace(QLatin1Char('\\'), QLatin1Char('/'));
                fleet.add(QStringLiteral("fs/aircraft/Plane/") + name + QLatin1Char('/'));
            }
            // No .air file is made for a section without a sim= value, so a seen section of that
            // sort would turn up as an error.
            const QByteArray sim = plainValue(doc.readValueAt(at, "sim"));
            if (!sim.isEmpty())
                fleet.add(QStringLiteral("fs/aircraft/Plane/") + QString::fromLatin1(sim) +
                          QStringLiteral(".air"));
        }
        const CheckResult result = checked(fleet);
        QStringList errors;
        for (const Finding &f : result.findings) {
            // Warnings are let through, and so is a gap error on a number the file holds twice.
            // Any other gap is still a failure, as is each error of another kind.
            if (f.severity() == Severity::Error &&
                !(f.kind == Kind::NumberingGap && taken.contains(f.section.toLower())))
                errors << kindName(f.kind) + QLatin1Char(' ') + QString::fromLatin1(f.section) +
                              QLatin1Char(' ') + f.detail;
        }
        QVERIFY2(errors.isEmpty(), qPrintable(source + QLatin1Char('\n') + errors.join(QLatin1Char('\n'))));
        ++files;
    }
    // Files that cannot be parsed are passed over above, so without this the test could pass
    // without having checked one.
    QVERIFY(files > 0);
}

namespace {

const QString kCub = QStringLiteral("fs/aircraft/Cub/aircraft.cfg");

// The steps as "action section" lines (the folder is always Cub here).
QStringList stepLines(const RepairRun &run)
{
    // Steps about the whole file, such as "prolog" and "renumber", have an empty section, and
    // trimming leaves just the action's name.
    QStringList out;
    for (const RepairStep &step : run.steps)
        out << (actionName(step.action) + QLatin1Char(' ') + QString::fromLatin1(step.section)).trimmed();
    return out;
}

// Each section's lines, its header left out, in file order: what a repair must keep.
QList<QList<QByteArray>> bodies(const QString &path)
{
    // The prolog section is left out so that lists from before and after a repair still line up,
    // entry by entry, when the repair adds it.
    QList<QList<QByteArray>> out;
    const AircraftConfig doc = AircraftConfig::readWithoutProlog(path);
    for (const AircraftConfig::Section &section : doc.sections()) {
        if (section.name != "Hangarix Prolog")
            out << section.lines;
    }
    return out;
}

QStringList headers(const QString &path)
{
    // Keeps the letter case of each header, and leaves the prolog out for the same reason as
    // bodies(), so the two lists have matching positions.
    QStringList out;
    for (const QByteArray &name : AircraftConfig::readWithoutProlog(path).sectionList()) {
        if (name != "Hangarix Prolog")
            out << QString::fromLatin1(name);
    }
    return out;
}

// Checks the fleet as it is at this moment and repairs from that result. A test that needs an
// older result calls repairFleet() itself.
RepairRun repaired(const TestFleet &fleet, bool dryRun)
{
    return repairFleet(pathsOf(fleet), checked(fleet), dryRun);
}

} // namespace

// Each row gives the sections, the steps expected from the dry run and the repair alike, and the
// headers afterwards in file order.
void TestCheck::repairs_data()
{
    QTest::addColumn<QList<QByteArray>>("cfg");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("after"); // empty: the file is not saved

    // The new numbers follow the place in the file, not the old numbers: D goes from 3 to 0, A
    // from 0 to 1 and B from 7 to 2. The whole renumbering is a single step.
    QTest::newRow("gaps closed in file order")
        << QList<QByteArray>{"[General]", "atc_type=Piper"} + variation(3, "D") + variation(0, "A") +
               variation(7, "B")
        << QStringList{"renumber"} << QStringList{"General", "fltsim.0", "fltsim.1", "fltsim.2"};
    QTest::newRow("two sections of one number")
        << variation(0, "A") + variation(0, "B") << QStringList{"renumber"}
        << QStringList{"fltsim.0", "fltsim.1"};
    // Active and removed sections are counted apart, each from 0 in file order. Old goes from
    // removed 3 to removed 0, B becomes removed 1, and C moves from 2 to 1 to fill the place B
    // left.
    QTest::newRow("a broken variation disabled, both families numbered again")
        << QList<QByteArray>{"[removed fltsim.3]", "title=Old"} + variation(0, "A") +
               variation(1, "B", {"texture=gone"}) + variation(2, "C")
        << QStringList{"renumber", "disable fltsim.1"}
        << QStringList{"removed fltsim.0", "fltsim.0", "removed fltsim.1", "fltsim.1"};
    QTest::newRow("the variations after a disabled one move down")
        << variation(0, "A") + variation(1, "B") + variation(2, "C", {"model=gone"}) + variation(3, "D")
        << QStringList{"renumber", "disable fltsim.2"}
        << QStringList{"fltsim.0", "fltsim.1", "removed fltsim.0", "fltsim.2"};
    // Just the number changes in a header, and "removed " goes in front; the spelling of the name
    // stays, as in FltSim.5 to FltSim.1. The disable step names the section by its old header.
    QTest::newRow("gap and broken variations, headers in capitals")
        << variation(0, "A") + QList<QByteArray>{"[FLTSIM.2]", "title=B", "sim=Cub", "model=gone",
                                                 "[FltSim.5]", "title=C", "sim=Cub"}
        << QStringList{"renumber", "disable FLTSIM.2"}
        << QStringList{"fltsim.0", "removed FLTSIM.0", "FltSim.1"};
    // Each of the three is broken. One has to stay active, so the first is kept with its error and
    // the other two are disabled.
    QTest::newRow("never the last active variation")
        << variation(0, "A", {"model=gone"}) + variation(1, "B", {"texture=gone"}) +
               variation(2, "C", {"texture=gone"})
        << QStringList{"keep fltsim.0", "disable fltsim.1", "disable fltsim.2"}
        << QStringList{"fltsim.0", "removed fltsim.0", "removed fltsim.1"};
    // Keeping a variation changes nothing in the file, so there is a step to tell but nothing to
    // save.
    QTest::newRow("the only variation is kept, and nothing saved")
        << variation(0, "A", {"model=gone"}) << QStringList{"keep fltsim.0"} << QStringList();
    // The check tells just the gap for fltsim.2, as it does not look into unseen sections. The
    // repair has to find the missing model itself, or it would bring a broken variation into view.
    QTest::newRow("an unseen broken variation is disabled once numbered")
        << variation(0, "A") + variation(2, "B", {"model=gone"})
        << QStringList{"renumber", "disable fltsim.2"} << QStringList{"fltsim.0", "removed fltsim.0"};
}

// Each repair: the dry run changes nothing and tells the steps the repair then takes, naming every
// section whose header changes; the repair saves the file once (one backup), keeps every section's body
// and order, and leaves nothing to repair. (The files have the prolog line: a file without it is the next
// test's.)
void TestCheck::repairs()
{
    QFETCH(QList<QByteArray>, cfg);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    // With the prolog line already there, opening the file adds no "prolog" step and the first
    // backup equals the original bytes.
    TestFleet fleet(aircraft("Cub", QList<QByteArray>{"[Hangarix Prolog]"} + cfg));
    const QString file = fleet.path(kCub);
    const QList<QList<QByteArray>> before = bodies(file);
    const QStringList headersBefore = headers(file);
    const QByteArray original = fleet.read(kCub);
    const QByteArray digest = treeDigest(fleet.root());

    // The dry run goes first, on the same files the repair gets afterwards. That works just
    // because it leaves the tree unchanged, which the digest confirms.
    const RepairRun dry = repaired(fleet, true);
    QCOMPARE(treeDigest(fleet.root()), digest);
    QCOMPARE(stepLines(dry), steps);

    const RepairRun run = repaired(fleet, false);
    QCOMPARE(stepLines(run), steps);
    for (qsizetype i = 0; i < run.steps.size(); ++i)
        QCOMPARE(run.steps.at(i).detail, dry.steps.at(i).detail);
    QCOMPARE(run.filesRepaired, dry.filesRepaired);
    QCOMPARE(run.remainingErrors, dry.remainingErrors);
    // The backups are the entries beside the file whose names contain ".hxb.", and the number at
    // the end starts at 0.
    const QStringList backups =
        fleet.entries(QStringLiteral("fs/aircraft/Cub")).filter(QStringLiteral(".hxb."));
    if (after.isEmpty()) {
        // A file with nothing to save is not touched, not even for the prolog line.
        QCOMPARE(run.filesRepaired, 0);
        QVERIFY(backups.isEmpty());
        QCOMPARE(fleet.read(kCub), original);
        return;
    }
    QCOMPARE(run.filesRepaired, 1);
    QCOMPARE(backups, QStringList{QStringLiteral("aircraft.cfg.hxb.0")});
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraft/Cub/aircraft.cfg.hxb.0")), original);
    QCOMPARE(headers(file), after);
    // Headers may change, but each section's lines must stay the same and in the same place. This
    // also makes it right to pair old and new headers by index below.
    QCOMPARE(bodies(file), before);
    // What the list told is what the file shows: a disabled section in its own step, every other
    // section whose header changed in the renumbering.
    QString told;
    QStringList disabled;
    for (const RepairStep &step : dry.steps) {
        told += step.detail + QLatin1Char('\n');
        if (step.action == RepairStep::Disable)
            disabled << QString::fromLatin1(step.section);
    }
    // In the row with both families, fltsim.1 must be told as "now [removed fltsim.1]", and
    // fltsim.2 as "[fltsim.2] to [fltsim.1]". Headers that did not change need no mention.
    for (qsizetype i = 0; i < after.size(); ++i) {
        const QString &was = headersBefore.at(i);
        const QString &now = after.at(i);
        if (was == now)
            continue;
        const QString named = disabled.contains(was) ? QStringLiteral("now [%1]").arg(now)
                                                     : QStringLiteral("[%1] to [%2]").arg(was, now);
        QVERIFY2(told.contains(named), qPrintable(named + QLatin1String(" is not in:\n") + told));
    }
    // Nothing left that the repair mends: a second repair finds only the variation the first one kept.
    for (const Finding &f : checked(fleet).findings)
        QVERIFY2(f.kind != Kind::NumberingGap, qPrintable(f.detail));
    // What is left is a kept variation, and it counts as one error and as one "keep" step, so the
    // two numbers must agree: 1 where a variation was kept, else 0.
    QCOMPARE(repaired(fleet, false).steps.size(), run.remainingErrors);
}

void TestCheck::repairWritesTheFirstLineBeforeItsBackup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("firstBackup"); // empty: nothing to save, the file stays as it was

    const QByteArray lf = "[fltsim.0]\ntitle=A\nsim=Cub\n[fltsim.2]\ntitle=B\nsim=Cub\n";
    // replace() changes the array it is called on, so it works on a copy and `lf` keeps its bare
    // line ends for the first row.
    const QByteArray crlfWithProlog = "[Hangarix Prolog]\r\n" + QByteArray(lf).replace("\n", "\r\n");
    QTest::newRow("LF ends, no prolog line") << lf << crlfWithProlog;
    QTest::newRow("the prolog line already there") << crlfWithProlog << crlfWithProlog;
    // The only variation is broken and therefore kept, so there is nothing to save, and the
    // missing prolog line alone is no reason to write.
    QTest::newRow("no prolog line, nothing to save")
        << QByteArray("[fltsim.0]\ntitle=A\nsim=Cub\nmodel=gone\n") << QByteArray();
}

// A file that lacks the prolog line gets it, with CR LF line ends, before its one backup (as every first
// open writes it): the dry run and the repair both say so first, and backup 0 holds the file so.
void TestCheck::repairWritesTheFirstLineBeforeItsBackup()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, firstBackup);
    TestFleet fleet(aircraft("Cub", {}));
    // Replaces the empty file made by aircraft(), which passes its lines through crlf(); the raw
    // bytes are needed here to keep the LF ends.
    fleet.add(kCub, file);
    const bool lacksProlog = !file.startsWith("[Hangarix Prolog]");
    const bool saves = !firstBackup.isEmpty();

    const RepairRun dry = repaired(fleet, true);
    QCOMPARE(fleet.read(kCub), file);
    const RepairRun run = repaired(fleet, false);
    QCOMPARE(stepLines(run), stepLines(dry));
    // The prolog step must come first exactly when the line is missing and the file is going to be
    // saved. In the other rows the first step has to be something else.
    QCOMPARE(stepLines(dry).first() == QLatin1String("prolog"), lacksProlog && saves);
    if (lacksProlog && saves)
        QVERIFY2(dry.steps.first().detail.contains(
                     QLatin1String("adds the program's first line and Windows line ends first")),
                 qPrintable(dry.steps.first().detail));
    if (!saves) {
        QCOMPARE(fleet.read(kCub), file);
        return;
    }
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraft/Cub/aircraft.cfg.hxb.0")), firstBackup);
    // Adding the prolog line and renumbering together leave one backup, not one for each change.
    QVERIFY(!fleet.exists(QStringLiteral("fs/aircraft/Cub/aircraft.cfg.hxb.1")));
}

// The two aircraft have the same gap and just A's save fails. A must be left as it was, and B must
// still be repaired.
void TestCheck::repairGoesOnAfterAFailedSave()
{
    // Prolog lines present, so that opening writes nothing and the save is the only write.
    TestFleet fleet(
        aircraft("A", QList<QByteArray>{"[Hangarix Prolog]"} + variation(0, "A") + variation(2, "A2")) +
        aircraft("B", QList<QByteArray>{"[Hangarix Prolog]"} + variation(0, "B") + variation(2, "B2")));
    const QByteArray before = fleet.read("fs/aircraft/A/aircraft.cfg");
    const QStringList entries = fleet.entries("fs/aircraft/A");
    const QString failing = fleet.path("fs/aircraft/A/aircraft.cfg");
    // Fails at the commit, the last stage of a save, so the test covers what has been prepared
    // before it and has to be cleared away again.
    fs::setFaultHook([&](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::Commit && path == failing;
    });
    const RepairRun run = repaired(fleet, false);
    fs::setFaultHook({});
    QCOMPARE(run.steps.size(), 2);
    QCOMPARE(run.steps.at(0).action, RepairStep::Failed);
    QCOMPARE(run.steps.at(0).folder, QStringLiteral("A"));
    QVERIFY2(!run.steps.at(0).detail.isEmpty(), "the failure says why");
    QCOMPARE(run.steps.at(1).action, RepairStep::Renumber);
    QCOMPARE(run.steps.at(1).folder, QStringLiteral("B"));
    QCOMPARE(run.filesRepaired, 1);
    QCOMPARE(run.remainingErrors, 1); // A's gap
    QCOMPARE(fleet.read("fs/aircraft/A/aircraft.cfg"), before);
    // The folder must hold the same names as before: neither a backup nor a half-written file may
    // stay behind after the failed save.
    QCOMPARE(fleet.entries("fs/aircraft/A"), entries);
    QCOMPARE(headers(fleet.path("fs/aircraft/B/aircraft.cfg")), (QStringList{"fltsim.0", "fltsim.1"}));
}

// The dry run has to foresee the failure with the same words. Otherwise it would promise a
// renumbering that the repair cannot carry out.
void TestCheck::repairOfAReadOnlyFileFailsInTheDryRunToo()
{
    TestFleet fleet(aircraft("Cub", variation(0, "A") + variation(2, "B")));
    QVERIFY(QFile::setPermissions(fleet.path(kCub), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray digest = treeDigest(fleet.root());
    const RepairRun dry = repaired(fleet, true);
    const RepairRun run = repaired(fleet, false);
    QCOMPARE(treeDigest(fleet.root()), digest);
    // The file also lacks the prolog line, but "failed" is the only step: nothing is promised for
    // a file that cannot be written.
    QCOMPARE(stepLines(run), QStringList{"failed"});
    QCOMPARE(stepLines(dry), stepLines(run));
    QCOMPARE(dry.steps.first().detail, run.steps.first().detail);
    QVERIFY2(run.steps.first().detail.contains("read-only"), qPrintable(run.steps.first().detail));
    QCOMPARE(run.filesRepaired, 0);
}

// The check result serves to find the aircraft, not as the plan. By the time of the repair its gap
// is gone, so no "renumber" step may appear, and the new broken fltsim.2 is disabled although the
// result knows nothing of it.
void TestCheck::repairPlansFromTheFileAsItIsNow()
{
    TestFleet fleet(aircraft("Cub", variation(0, "A") + variation(2, "B")));
    const CheckResult result = checked(fleet);
    QCOMPARE(lines(result), QStringList{"error numbering-gap Cub fltsim.2"});
    // Mended by hand after the check, with a new broken variation.
    fleet.add(kCub, crlf(variation(0, "A") + variation(1, "B") + variation(2, "C", {"model=gone"})));
    const RepairRun run = repairFleet(pathsOf(fleet), result, false);
    QCOMPARE(stepLines(run), (QStringList{"prolog", "disable fltsim.2"}));
    QCOMPARE(headers(fleet.path(kCub)), (QStringList{"fltsim.0", "fltsim.1", "removed fltsim.0"}));
}

void TestCheck::repairCountsTheErrorsItLeaves()
{
    TestFleet fleet(aircraft("Cub", variation(0, "Same", {"model=gone"})) +
                    aircraft("Jet", variation(0, "Same") + variation(2, "J")) +
                    aircraft("Kite", {"[fltsim.0]", "title=K"}));
    const CheckResult result = checked(fleet);
    // Two duplicate titles and a missing .air stay; so does Cub's broken variation, kept as its last.
    const RepairRun run = repairFleet(pathsOf(fleet), result, false);
    // Cub is not saved, so its missing prolog line gives no step; the "prolog" step is Jet's. Kite
    // has no step at all, as a missing .air file is not something the repair mends.
    QCOMPARE(stepLines(run), (QStringList{"keep fltsim.0", "prolog", "renumber"}));
    // The check finds five errors: two duplicate titles, Cub's model, Jet's gap and Kite's .air
    // file. Closing the gap leaves four.
    QCOMPARE(run.remainingErrors, 4);
    QCOMPARE(run.filesRepaired, 1);
}

// Runs the tests with a core application and no display. The moc file is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
