// SPDX-License-Identifier: GPL-3.0-or-later

// Comparing two aircraft.cfg files by section and key, as the restore page and `hangarix-cli diff` show
// what restoring a backup would change.
#include "support/CliRunner.h"
#include "support/TestFleet.h"

#include "core/backup/ConfigDiff.h"
#include "platform/FileError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace hx;
using namespace hx::configdiff;
using hx::test::aircraftCfg;
using hx::test::CliRun;
using hx::test::crlf;
using hx::test::Fltsim;
using hx::test::makeSymlink;
using hx::test::runCliInProcess;
using hx::test::TestFleet;
using hx::test::treeDigest;

namespace {

// The diff in one line: each section as "[name] change: keys", a key as "k" when unchanged, "+k=v",
// "-k=v" or "~k=old>new"; sections joined by " | ".
QByteArray render(const ConfigDiff &diff)
{
    // Indexed by int(s.change) below, so the words must stand in the order of the enumerators of
    // Change.
    static const char *const kChange[] = {"added", "removed", "changed", "unchanged"};
    QList<QByteArray> sections;
    for (const SectionDiff &s : diff.sections) {
        QList<QByteArray> keys;
        int unchanged = 0;
        for (const KeyDiff &k : s.keys) {
            switch (k.change) {
            case Change::Added:
                keys << '+' + k.key + '=' + k.newValue;
                break;
            case Change::Removed:
                keys << '-' + k.key + '=' + k.oldValue;
                break;
            case Change::Changed:
                keys << '~' + k.key + '=' + k.oldValue + '>' + k.newValue;
                break;
            case Change::Unchanged:
                keys << k.key;
                ++unchanged;
                break;
            }
        }
        // The keys are counted again here, so a wrong unchangedKeys fails in each test that
        // renders the section: the text returned, such as "unchanged count 3 for a", matches no
        // expected diff.
        if (unchanged != s.unchangedKeys)
            return "unchanged count " + QByteArray::number(s.unchangedKeys) + " for " + s.name;
        sections << '[' + s.name + "] " + kChange[int(s.change)] + ": " + keys.join(", ");
    }
    // A diff without sections renders as an empty string, which is what the row "empty files"
    // expects.
    return sections.join(" | ");
}

// Ends the last line too: lf({"[a]", "k=1"}) gives "[a]\nk=1\n".
QByteArray lf(const QList<QByteArray> &lines)
{
    return lines.join('\n') + '\n';
}

// Relative to the fleet's root and ending in a slash, so that file names can be appended directly.
const QString kCub = QStringLiteral("fs/Aircraft/Cub/");

// The Cub with its aircraft.cfg and three backups: .0 as aircraft.cfg is now but for its comments and
// line ends, .1 with a changed, an added and a removed key and a section more, .2 a copy of .1.
TestFleet cubFleet()
{
    const QByteArray now = crlf({"[fltsim.0]", "title=Cub", "ui_variation=Yellow", "texture=1", "",
                                 "[General]", "atc_type=PIPER", "editable=1"});
    // Measured against `now`: editable and texture are gone, ui_variation differs, model is there
    // with an empty value, and [fltsim.1] is new. The single byte \xe9 and the tab are there for
    // the output rows, which check how the command prints them. [general] stands first here but
    // second in `now`, so the expected output shows which file sets the order.
    const QByteArray one = lf({"; a backup", "[general]", "atc_type=PIPER", "[fltsim.0]", "title=Cub",
                               "ui_variation=Caf\xe9\tRouge", "model=", "[fltsim.1]", "title=Cub 2"});
    // The Racer's file is a real target for the rows that try to leave the Cub's folder: they must
    // be refused for the name given, not because nothing is found there.
    return TestFleet({{kCub + "aircraft.cfg", now},
                      {kCub + "aircraft.cfg.hxb.0",
                       lf({"[fltsim.0]", "// the first save", "title = Cub", "ui_variation=Yellow",
                           "texture=1", "[general]", "ATC_TYPE=PIPER", "editable=1"})},
                      {kCub + "aircraft.cfg.hxb.1", one},
                      {kCub + "aircraft.cfg.hxb.2", one},
                      {QStringLiteral("fs/Aircraft/Racer/aircraft.cfg.hxb.1"), "[x]\r\nk=1\r\n"}});
}

} // namespace

// Tests the comparison at two levels. compareFiles(), bigFileDiffsAtOnce() and utf16IsRefused()
// hand bytes straight to compare(); the cli functions run the command inside the test process on a
// fresh cubFleet() and look at exit code, output and error text.
class TestConfigDiff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the functions by name: compareFiles_data() fills the table, then
    // compareFiles() runs once for each row. Renaming one without the other breaks the pair.
    void compareFiles_data();
    void compareFiles();
    void bigFileDiffsAtOnce();
    void utf16IsRefused();

    void cli_data();
    void cli();
    void cliRefusesALinkedBackup();
    void cliWithoutAircraftCfg();
};

void TestConfigDiff::compareFiles_data()
{
    // QFETCH finds the columns by these names and types, so both functions have to change
    // together. `expected` is written in the notation of render().
    QTest::addColumn<QByteArray>("oldText");
    QTest::addColumn<QByteArray>("newText");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray cub = crlf({"[fltsim.0]", "title=Cub", "texture=1", "[General]", "atc_type=PIPER"});
    QTest::newRow("identical") << cub << cub
                               << QByteArray("[fltsim.0] unchanged: title, texture | [General] unchanged: "
                                             "atc_type");
    // Keys come in the order of the new file, and a removed key keeps its old place among them:
    // two is listed between one and three.
    QTest::newRow("added, removed and changed keys")
        << lf({"[a]", "one=1", "two=2", "three=3"}) << lf({"[a]", "one=1", "three=33", "four=4"})
        << QByteArray("[a] changed: one, -two=2, ~three=3>33, +four=4");
    // Names are matched without regard to case beyond ASCII as well: \xe9 and \xc9 are the small
    // and the capital letter in Windows-1252. Where the spellings differ, the diff shows that of
    // the new file.
    QTest::newRow("letter case of sections and keys")
        << lf({"[FLTSIM.0]", "TITLE=Cub", "[Caf\xe9]", "k=v"})
        << lf({"[fltsim.0]", "title=Cub", "[CAF\xc9]", "K=v"})
        << QByteArray("[fltsim.0] unchanged: title | [CAF\xc9] unchanged: K");
    QTest::newRow("letter case of a value is a change")
        << lf({"[a]", "k=Cub"}) << lf({"[a]", "k=CUB"}) << QByteArray("[a] changed: ~k=Cub>CUB");
    // Position alone is no change. The sections are listed in the order of the new file.
    QTest::newRow("sections in another order")
        << lf({"[a]", "k=1", "[b]", "k=2"}) << lf({"[b]", "k=2", "[a]", "k=1"})
        << QByteArray("[b] unchanged: k | [a] unchanged: k");
    QTest::newRow("CR LF and LF") << cub << QByteArray(cub).replace("\r\n", "\n")
                                  << QByteArray("[fltsim.0] unchanged: title, texture | [General] unchanged: "
                                                "atc_type");
    // Only whole lines starting with ; or // are comments, and blanks around names and values are
    // dropped: "  k =  1  " is k with the value 1. If "// k=9" were read as a key, the result
    // would show an added key.
    QTest::newRow("comments, blank lines and blanks around =")
        << lf({"[a]", "k=1", "m=2"})
        << lf({"; header", "[ a ]", "", "// k=9", "  k =  1  ", "; m=5", "m\t=2", "a line without a key"})
        << QByteArray("[a] unchanged: k, m");
    // The value runs to the end of the line, so a ; after it starts no comment and a different
    // remark counts as a changed value.
    QTest::newRow("a comment behind a value is part of it")
        << lf({"[a]", "k=1 ; old"}) << lf({"[a]", "k=1 ; new"})
        << QByteArray("[a] changed: ~k=1 ; old>1 ; new");
    // A removed section is shown at its old place, here [b] between its neighbours [a] and [c],
    // not gathered at the end.
    QTest::newRow("added and removed sections where they stand")
        << lf({"[a]", "k=1", "[b]", "k=2", "[c]", "k=3"}) << lf({"[a]", "k=1", "[c]", "k=3", "[d]", "k=4"})
        << QByteArray("[a] unchanged: k | [b] removed: -k=2 | [c] unchanged: k | [d] added: +k=4");
    // Here no earlier section is left for the removed one to follow, so it has to come out at the
    // front.
    QTest::newRow("removed first section") << lf({"[a]", "k=1", "[b]", "k=2"}) << lf({"[b]", "k=2"})
                                           << QByteArray("[a] removed: -k=1 | [b] unchanged: k");
    // The nth section of a name pairs with the nth of that name in the other file, whatever lies
    // between. The old [A] with k=2 is the second [a], so it meets k=3 although [b] stood before
    // it.
    QTest::newRow("duplicate sections pair in order")
        << lf({"[a]", "k=1", "[b]", "x=0", "[A]", "k=2"}) << lf({"[a]", "k=1", "[a]", "k=3", "[b]", "x=0"})
        << QByteArray("[a] unchanged: k | [a] changed: ~k=2>3 | [b] unchanged: x");
    QTest::newRow("a duplicate section more") << lf({"[a]", "k=1"}) << lf({"[a]", "k=1", "[a]", "k=2"})
                                              << QByteArray("[a] unchanged: k | [a] added: +k=2");
    // The same rule within a section: k=1 meets K=1, k=2 meets k=3, and k=4 has no partner left,
    // so it is added.
    QTest::newRow("duplicate keys pair in order")
        << lf({"[a]", "k=1", "k=2"}) << lf({"[a]", "K=1", "k=3", "k=4"})
        << QByteArray("[a] changed: K, ~k=2>3, +k=4");
    // Sections without keys appear neither as added ([empty]), nor as removed ([Hangarix Prolog]),
    // nor as unchanged ([both]). A commented-out key does not count as one.
    QTest::newRow("a section without keys is nothing")
        << lf({"[Hangarix Prolog]", "; from the add-on", "[a]", "k=1", "[both]"})
        << lf({"[a]", "k=1", "[empty]", "[both]", "// k=1"}) << QByteArray("[a] unchanged: k");
    QTest::newRow("empty files") << QByteArray() << QByteArray() << QByteArray();
    // "m=" is a key with an empty value, which differs from a missing key and is therefore listed.
    QTest::newRow("everything new") << QByteArray() << lf({"[a]", "k=1", "m="})
                                    << QByteArray("[a] added: +k=1, +m=");
    // \xf6 and \xd6 are one letter in two cases. The case folding used for names must not reach
    // the values.
    QTest::newRow("Windows-1252 bytes compare as bytes")
        << lf({"[a]", "ui_manufacturer=B\xf6lkow"}) << lf({"[a]", "ui_manufacturer=B\xd6LKOW"})
        << QByteArray("[a] changed: ~ui_manufacturer=B\xf6lkow>B\xd6LKOW");
}

void TestConfigDiff::compareFiles()
{
    QFETCH(QByteArray, oldText);
    QFETCH(QByteArray, newText);
    QFETCH(QByteArray, expected);
    const ConfigDiff diff = compare(QStringLiteral("old.cfg"), oldText, QStringLiteral("new.cfg"), newText);
    QCOMPARE(render(diff), expected);
    // The expected answer is read off the section headings that render() writes, so no column is
    // needed for it: "[a] changed: ~k=2>3" must not be identical, an empty diff must be.
    QCOMPARE(diff.identical(), !expected.contains(" added:") && !expected.contains(" removed:") &&
                                   !expected.contains(" changed:"));
}

// An AI aircraft of 115 variations, its sections in the other order, one variation changed: the diff is
// found at once and pairs every section.
void TestConfigDiff::bigFileDiffsAtOnce()
{
    QList<Fltsim> fltsims;
    // Nearly every value carries the section's number, so pairing two wrong sections would show up
    // as changed keys.
    for (int i = 0; i < 115; ++i) {
        const QByteArray n = QByteArray::number(i);
        fltsims.append({"Airline " + n,
                        "Livery " + n,
                        "Boeing",
                        {"title=AI 737 " + n, "sim=ai737", "model=", "texture=" + n, "atc_airline=AL" + n,
                         "atc_id=N" + n, "atc_flight_number=" + n, "description=AI traffic " + n}});
    }
    QList<QByteArray> after;
    // Adds 40 sections of 20 keys whose names and values repeat from section to section; only the
    // section name tells them apart.
    for (int i = 0; i < 40; ++i) {
        after << "[contact_point_section." + QByteArray::number(i) + ']';
        for (int p = 0; p < 20; ++p)
            after << "point." + QByteArray::number(p) + "=1, -20.0, 0.0, -4.5, 1600, 0, 1.0, 50.0";
    }
    // Has to be built before the list is altered below. Only the old text gets the prolog, and the
    // section count further down shows that it adds no section to the diff.
    const QByteArray oldText = aircraftCfg({.prolog = true, .fltsims = fltsims, .after = after});
    // Index 3 of `more` is the texture line. 57 is the middle of 0 to 114, so this variation keeps
    // its number when the list is reversed.
    fltsims[57].more[3] = "texture=new";
    std::reverse(fltsims.begin(), fltsims.end());
    QByteArray newText = aircraftCfg({.fltsims = fltsims, .after = after});
    // aircraftCfg() numbers the sections in list order: give each back its own number.
    for (int i = 0; i < 115; ++i)
        newText.replace("[fltsim." + QByteArray::number(i) + "]\r\n",
                        "[x" + QByteArray::number(114 - i) + "]\r\n");
    // The detour over [x…] keeps the numbers from colliding. Renaming 0 straight to 114 would
    // leave two sections called fltsim.114, and a later step would rename both. This way
    // [fltsim.0] becomes [x114] and then [fltsim.114].
    for (int i = 0; i < 115; ++i)
        newText.replace("[x" + QByteArray::number(i) + "]\r\n", "[fltsim." + QByteArray::number(i) + "]\r\n");

    // Only compare() is timed; building the two texts above is left out.
    QElapsedTimer timer;
    timer.start();
    const ConfigDiff diff = compare(QStringLiteral("old.cfg"), oldText, QStringLiteral("new.cfg"), newText);
    const qint64 ms = timer.elapsed();
    QVERIFY2(ms < 500, qPrintable(QStringLiteral("%1 ms").arg(ms)));

    // 115 variations and 40 contact point sections. A section that found no partner would be
    // listed twice, as removed and as added, and raise the count.
    QCOMPARE(diff.sections.size(), 155);
    QList<QByteArray> changed;
    // Each changed section is rendered as a diff of its own, so a failure prints just these and
    // not all 155.
    for (const SectionDiff &s : diff.sections) {
        if (s.change != Change::Unchanged)
            changed << render(ConfigDiff{{s}});
    }
    QCOMPARE(changed,
             QList<QByteArray>{"[fltsim.57] changed: ui_type, ui_variation, ui_manufacturer, title, "
                               "sim, model, ~texture=57>new, atc_airline, atc_id, atc_flight_number, "
                               "description"});
    // The order is that of the new file, which starts with the highest number after the reversal.
    QCOMPARE(diff.sections.first().name, QByteArray("fltsim.114"));
}

void TestConfigDiff::utf16IsRefused()
{
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. The 8 bytes are the UTF-16 little-endian byte order mark and "[a]". One
    // such file is enough for the refusal, though the other is readable.
    QVERIFY_THROWS_EXCEPTION(FileError, compare(QStringLiteral("old.cfg"), QByteArray("\xff\xfe[\0a\0]\0", 8),
                                                QStringLiteral("new.cfg"), "[a]\r\n"));
}

void TestConfigDiff::cli_data()
{
    // `out` is compared as a whole, while `errHas` is just a part of the error text; when empty,
    // it demands that nothing was written there.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("errHas");

    // With one name, aircraft.cfg is the old side and the backup the new one, so "-" lines are
    // what a restore would take away. Unchanged keys such as atc_type are left out, and a changed
    // key takes two lines. The byte \xe9 is printed as UTF-8, the tab as a backslash and a t.
    QTest::newRow("backup against aircraft.cfg")
        << QStringList{"diff", "Cub", "aircraft.cfg.hxb.1"} << 0
        << QByteArray("--- Cub/aircraft.cfg\n+++ Cub/aircraft.cfg.hxb.1\n"
                      "@@ [general] @@\n-editable=1\n"
                      "@@ [fltsim.0] @@\n-ui_variation=Yellow\n+ui_variation=Caf\xc3\xa9\\tRouge\n"
                      "-texture=1\n+model=\n"
                      "@@ [fltsim.1] @@\n+title=Cub 2\n")
        << QString();
    // The second name becomes the old side, the "---" line. --raw passes \xe9 through as it is,
    // but the tab stays escaped. The folder may be typed as "cub"; the output has its real
    // spelling.
    QTest::newRow("raw bytes")
        << QStringList{"--raw", "diff", "cub", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.0"} << 0
        << QByteArray("--- Cub/aircraft.cfg.hxb.0\n+++ Cub/aircraft.cfg.hxb.1\n"
                      "@@ [general] @@\n-editable=1\n"
                      "@@ [fltsim.0] @@\n-ui_variation=Yellow\n+ui_variation=Caf\xe9\\tRouge\n"
                      "-texture=1\n+model=\n"
                      "@@ [fltsim.1] @@\n+title=Cub 2\n")
        << QString();
    // aircraft.cfg is accepted as the second name, though the row "aircraft.cfg is no backup"
    // shows it refused as the first.
    QTest::newRow("identical to aircraft.cfg")
        << QStringList{"diff", "Cub", "aircraft.cfg.hxb.0", "aircraft.cfg"} << 0
        << QByteArray("Cub/aircraft.cfg.hxb.0 and Cub/aircraft.cfg are identical as the simulator reads "
                      "them: restoring changes nothing.\n")
        << QString();
    QTest::newRow("two identical backups")
        << QStringList{"diff", "Cub", "aircraft.cfg.hxb.2", "aircraft.cfg.hxb.1"} << 0
        << QByteArray("Cub/aircraft.cfg.hxb.2 and Cub/aircraft.cfg.hxb.1 are identical as the simulator "
                      "reads them: restoring changes nothing.\n")
        << QString();
    QTest::newRow("not a backup") << QStringList{"diff", "Cub", "aircraft.cfg.hxb.7"} << 1 << QByteArray()
                                  << "aircraft.cfg.hxb.7 is not a backup of the aircraft in";
    // Unlike the folder, a backup's name must match letter for letter.
    QTest::newRow("name in other letters") << QStringList{"diff", "Cub", "AIRCRAFT.CFG.HXB.1"} << 1
                                           << QByteArray() << "AIRCRAFT.CFG.HXB.1 is not a backup";
    QTest::newRow("aircraft.cfg is no backup")
        << QStringList{"diff", "Cub", "aircraft.cfg"} << 1 << QByteArray() << "aircraft.cfg is not a backup";
    QTest::newRow("second name not a backup") << QStringList{"diff", "Cub", "aircraft.cfg.hxb.1", "panel.cfg"}
                                              << 1 << QByteArray() << "panel.cfg is not a backup";
    QTest::newRow("into another folder")
        << QStringList{"diff", "Cub", "../Racer/aircraft.cfg.hxb.1"} << 1 << QByteArray()
        << "\"../Racer/aircraft.cfg.hxb.1\" is no name of a file in the aircraft's folder";
    // Expected on every platform, also where a backslash is an ordinary character in file names.
    QTest::newRow("backslash") << QStringList{"diff", "Cub", "..\\Racer\\aircraft.cfg.hxb.1"} << 1
                               << QByteArray() << "is no name of a file";
    QTest::newRow("dot dot") << QStringList{"diff", "Cub", "aircraft.cfg.hxb.1", ".."} << 1 << QByteArray()
                             << "\"..\" is no name of a file";
    // On Windows such a name means the current folder of drive C, so it could lead out of the
    // aircraft's folder without any slash.
    QTest::newRow("drive colon") << QStringList{"diff", "Cub", "C:aircraft.cfg.hxb.1"} << 1 << QByteArray()
                                 << "is no name of a file";
    // A missing aircraft has its own exit code, 3, apart from 1 for a refused name and 2 for wrong
    // usage.
    QTest::newRow("no such aircraft") << QStringList{"diff", "Jet", "aircraft.cfg.hxb.1"} << 3 << QByteArray()
                                      << "There is no aircraft folder \"Jet\"";
    QTest::newRow("four arguments") << QStringList{"diff", "Cub", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.0",
                                                   "x"}
                                    << 2 << QByteArray() << "diff needs FOLDER and NAME; NAME2 may follow.\n";
    QTest::newRow("one argument") << QStringList{"diff", "Cub"} << 2 << QByteArray()
                                  << "diff needs FOLDER and NAME; NAME2 may follow.\n";
}

void TestConfigDiff::cli()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QString, errHas);
    TestFleet fleet = cubFleet();
    // Taken over the whole fleet and compared again at the end: the command must leave the files
    // as they were, in the failing rows too.
    const QByteArray before = treeDigest(fleet.root());

    const CliRun run = runCliInProcess(fleet.path(QStringLiteral("fs")), args);
    QVERIFY2(run.code == code, run.err.constData());
    QCOMPARE(run.out, out);
    QVERIFY2(errHas.isEmpty() ? run.err.isEmpty() : QString::fromUtf8(run.err).contains(errHas),
             run.err.constData());
    QCOMPARE(treeDigest(fleet.root()), before);
}

// A backup that is a link may lead anywhere on the disk: it is not read, as a restore would not read it.
void TestConfigDiff::cliRefusesALinkedBackup()
{
    // secret.txt lies beside fs, outside the installation that the command is given.
    TestFleet fleet = cubFleet();
    fleet.add(QStringLiteral("secret.txt"), "[secret]\r\npassword=1\r\n");
    // The link takes the name of a backup that existed, so the ordinary file must go first.
    QVERIFY(QFile::remove(fleet.path(kCub + "aircraft.cfg.hxb.2")));
    if (!makeSymlink(QFile::encodeName(fleet.path(QStringLiteral("secret.txt"))),
                     fleet.path(kCub + "aircraft.cfg.hxb.2")))
        QSKIP("no symbolic links here");
    // The link is tried as either side, since each name is opened on its own account.
    for (const QStringList &args : {QStringList{"diff", "Cub", "aircraft.cfg.hxb.2"},
                                    QStringList{"diff", "Cub", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.2"}}) {
        const CliRun run = runCliInProcess(fleet.path(QStringLiteral("fs")), args);
        QCOMPARE(run.code, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains("aircraft.cfg.hxb.2 is a link to another file"), run.err.constData());
    }
}

// Without aircraft.cfg a restore makes the backup the aircraft.cfg: all of it is added.
void TestConfigDiff::cliWithoutAircraftCfg()
{
    TestFleet fleet = cubFleet();
    QVERIFY(QFile::remove(fleet.path(kCub + "aircraft.cfg")));
    // The missing file counts as empty rather than as an error, and the heading still names it.
    // Sections and keys come in the backup's order and spelling (ATC_TYPE), with the blanks of
    // "title = Cub" dropped.
    const CliRun run =
        runCliInProcess(fleet.path(QStringLiteral("fs")), {"diff", "Cub", "aircraft.cfg.hxb.0"});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray("--- Cub/aircraft.cfg\n+++ Cub/aircraft.cfg.hxb.0\n"
                                 "@@ [fltsim.0] @@\n+title=Cub\n+ui_variation=Yellow\n+texture=1\n"
                                 "@@ [general] @@\n+ATC_TYPE=PIPER\n+editable=1\n"));
}

QTEST_GUILESS_MAIN(TestConfigDiff)
#include "tst_configdiff.moc"
