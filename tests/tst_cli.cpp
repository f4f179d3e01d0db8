// SPDX-License-Identifier: GPL-3.0-or-later

// hangarix-cli as a user runs it: the real program, its output and its exit codes.
#include "support/CliRunner.h"
#include "support/TestFleet.h"

#include "cli/Command.h"
#include "core/params/ParamTables.h"
#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QtTest>

using hx::test::crlf;
using hx::test::TestFleet;

namespace {

using Run = hx::test::CliRun;
using hx::test::runCli;
using hx::test::runCliInProcess;

} // namespace

// Runs the command-line program on fixture folder trees and checks its exit code, both output
// streams and the files it leaves behind. Most tests come in pairs: a slot ending in _data fills a
// table, and Qt Test calls its partner once per row, which fetches the columns, builds a fresh
// TestFleet, runs one command and compares. Tests that make file operations fail install a fault
// hook in their own process, so they run the commands with runCliInProcess. That hook is the one
// piece of state that outlives a test, which is why a scope guard clears it. The last tests call
// the argument-mending and console helpers directly, or start the program with an unsplit command
// line.
class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanPrintsTheFleet();
    void scanNamesUnreadableFolders();
    // Qt Test pairs a slot with its table by name: scanFilter_data feeds scanFilter. Renaming one
    // without the other leaves the test without its table, and the first QFETCH then aborts the
    // run. The same holds for the pairs below.
    void scanFilter_data();
    void scanFilter();
    void exitCodes_data();
    void exitCodes();
    void commandHelp_data();
    void commandHelp();
    void fleetCommands_data();
    void fleetCommands();
    void titlesAndQuotedValues_data();
    void titlesAndQuotedValues();
    void disableSeesDependants_data();
    void disableSeesDependants();
    void linkRefusalUnderARelativeSimulatorFolder();
    void paramsListsThePage();
    void paramSetSaves_data();
    void paramSetSaves();
    void paramCommandsRefuse_data();
    void paramCommandsRefuse();
    void ffDefaultsAll();
    void ffDefaultsAllStopsAtAFailedSave();
    void ffDefaultsAllPassesOverRefusedFiles();
    void ffDefaultsAllLeavesASectionSavedMeanwhile_data();
    void ffDefaultsAllLeavesASectionSavedMeanwhile();
    void paramSavesUnderFaults_data();
    void paramSavesUnderFaults();
    void checkPrintsTheFindings_data();
    void checkPrintsTheFindings();
    void checkRepairAndItsDryRun_data();
    void checkRepairAndItsDryRun();
    void folderQuotedWithBackslash_data();
    void folderQuotedWithBackslash();
    void folderQuotedWithBackslashOnWindows();
    void consoleHoldsBackSplitCharacters_data();
    void consoleHoldsBackSplitCharacters();
};

// Two scans of one fleet: the first checks both streams in full, the second looks at the active
// row under --raw. Between them they pin down the escaping, the text encoding and the prolog line
// that a scan adds to active aircraft.
void TestCli::scanPrintsTheFleet()
{
    // The tab and the backslash inside ui_type would break a tab-separated row if printed as they
    // are. The text after the semicolon belongs to the value here; the param commands further down
    // cut it off. \xE9 is an accented e in Windows-1252.
    TestFleet fleet({{QStringLiteral("fs/Aircraft/Cub/aircraft.cfg"),
                      crlf({"[fltsim.0]", "ui_type = Piper\tCub \\ J3 ; mine", "ui_variation=Yellow",
                            "ui_manufacturer=Soci\xE9t\xE9"})},
                     {QStringLiteral("fs/aircraftRemoved/Old Timer/aircraft.cfg"),
                      crlf({"[fltsim.0]", "ui_type=Old", "ui_manufacturer=Ford"})}});
    const Run run =
        runCli({QStringLiteral("--sim"), fleet.path(QStringLiteral("fs")), QStringLiteral("scan")});
    QCOMPARE(run.code, 0);
    // A row is state, folder, type, variation and manufacturer. A tab in a value prints as
    // backslash and t, and a backslash is doubled, so splitting a row at tabs gives five fields.
    // Old Timer has no variation: its field stays as an empty one, hence the two tabs between Old
    // and Ford. The stored byte E9 comes out as the UTF-8 pair C3 A9.
    QCOMPARE(run.out, QByteArray("active\tCub\tPiper\\tCub \\\\ J3 ; mine\tYellow\tSoci\xC3\xA9t\xC3\xA9\n"
                                 "disabled\tOld Timer\tOld\t\tFord\n"));
    QVERIFY(run.err.isEmpty());
    // The global options may follow the command; --raw prints the bytes as stored.
    const Run raw = runCli({QStringLiteral("scan"), QStringLiteral("--raw"), QStringLiteral("--sim"),
                            fleet.path(QStringLiteral("fs"))});
    QCOMPARE(raw.code, 0);
    // With --raw the manufacturer keeps its single byte E9, while the tab and the backslash are
    // escaped as before: the option changes the encoding, not the row format.
    QVERIFY(raw.out.startsWith("active\tCub\tPiper\\tCub \\\\ J3 ; mine\tYellow\tSoci\xE9t\xE9\n"));
    // The scan is the window's own: the active file gained the prolog line, the disabled one did not.
    QVERIFY(fleet.read(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg")).startsWith("[Hangarix Prolog]\r\n"));
    QVERIFY(fleet.read(QStringLiteral("fs/aircraftRemoved/Old Timer/aircraft.cfg")).startsWith("[fltsim.0]"));
}

// An aircraft whose folder name is not valid text here is named on stderr, not silently dropped.
void TestCli::scanNamesUnreadableFolders()
{
    // The valid Cub stands beside the unreadable folder, to show that one bad name does not cost
    // the others their rows.
    TestFleet fleet({{QStringLiteral("fs/Aircraft/Cub/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Cub"})}});
    const QString aircraft = fleet.path(QStringLiteral("fs/Aircraft"));
    // The byte E9 followed by nothing is not valid UTF-8, so this name cannot be given as a
    // QString path and the helper takes raw bytes. QSKIP returns from the test, so nothing below
    // runs where the folder could not be made.
    if (!hx::test::addRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg", crlf({"[fltsim.0]"})))
        QSKIP("folder names of raw bytes are made with POSIX calls");
    // A failing QCOMPARE or QVERIFY returns at once, so the removal hangs on a scope guard instead
    // of standing at the end. The guard is declared after the fleet and therefore runs before the
    // fleet is destroyed.
    const auto cleanUp =
        qScopeGuard([&] { hx::test::removeRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg"); });

    const Run run =
        runCli({QStringLiteral("--sim"), fleet.path(QStringLiteral("fs")), QStringLiteral("scan")});
    // A folder that is left out is a warning, not a failure: the exit code stays 0.
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("active\tCub\t"));
    QCOMPARE(run.out.count('\n'), 1);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which stands in the message
    // for the byte that could not be read.
    QVERIFY2(run.err.startsWith("Warning: left out the folder \"Caf\xEF\xBF\xBD\""), run.err.constData());
}

// The rows run on the three aircraft that scanFilter sets up: active Bo105 and Cub, and the
// disabled "Bo105 old". Each expected output is the full listing, so a row too many fails as well
// as a row too few.
void TestCli::scanFilter_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("out");

    // BOLKOW finds the o with the umlaut and ignores letter case. It is in the type of one
    // aircraft and in the manufacturer of the other, so two fields are covered.
    QTest::newRow("accents and case") << QStringList{"--filter", "BOLKOW"}
                                      << QByteArray("active\tBo105\tB\xC3\xB6lkow Bo 105\tADAC\tMBB\n"
                                                    "disabled\tBo105 old\tBo 105\t\tB\xC3\xB6lkow\n");
    // The words are looked up one by one and may stand in different fields: "cub" is in the folder
    // and type, "yellow" in the variation. As one phrase the text occurs nowhere.
    QTest::newRow("every word, any field")
        << QStringList{"--filter", "cub yellow"} << QByteArray("active\tCub\tPiper Cub\tYellow\tPiper\n");
    // "old" occurs only in the folder name "Bo105 old", so this row fails if the folder field is
    // left out of the search.
    QTest::newRow("folder") << QStringList{"--filter", "old"}
                            << QByteArray("disabled\tBo105 old\tBo 105\t\tB\xC3\xB6lkow\n");
    // "cub" alone would match, but "red" is in no field, and all words have to be found. An empty
    // result still exits with 0, as scanFilter requires for each row.
    QTest::newRow("no row") << QStringList{"--filter", "cub red"} << QByteArray();
    QTest::newRow("blank is no filter") << QStringList{"--filter", " "}
                                        << QByteArray("active\tBo105\tB\xC3\xB6lkow Bo 105\tADAC\tMBB\n"
                                                      "active\tCub\tPiper Cub\tYellow\tPiper\n"
                                                      "disabled\tBo105 old\tBo 105\t\tB\xC3\xB6lkow\n");
    // The filter reads text; --raw changes only how the rows print.
    QTest::newRow("with --raw") << QStringList{"--raw", "--filter", "b\xC3\xB6lkow"}
                                << QByteArray("active\tBo105\tB\xF6lkow Bo 105\tADAC\tMBB\n"
                                              "disabled\tBo105 old\tBo 105\t\tB\xF6lkow\n");
}

// The rows the window's filter box shows for the same text, in the scan's order.
void TestCli::scanFilter()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, out);
    // The files hold the umlaut as the Windows-1252 byte F6, while the filter text arrives as
    // Unicode: the match works only on decoded values.
    TestFleet fleet(
        {{QStringLiteral("fs/Aircraft/Bo105/aircraft.cfg"),
          crlf({"[fltsim.0]", "ui_type=B\xF6lkow Bo 105", "ui_variation=ADAC", "ui_manufacturer=MBB"})},
         {QStringLiteral("fs/Aircraft/Cub/aircraft.cfg"),
          crlf({"[fltsim.0]", "ui_type=Piper Cub", "ui_variation=Yellow", "ui_manufacturer=Piper"})},
         {QStringLiteral("fs/aircraftRemoved/Bo105 old/aircraft.cfg"),
          crlf({"[fltsim.0]", "ui_type=Bo 105", "ui_manufacturer=B\xF6lkow"})}});
    // The options follow the command word, so the row with --raw also relies on global options
    // being accepted there.
    const Run run = runCliInProcess(fleet.path(QStringLiteral("fs")), QStringList{"scan"} + options);
    QCOMPARE(run.code, 0);
    // The scan lists folders as the file system does: compare the rows of each state as a set.
    QList<QByteArray> got = run.out.split('\n');
    // Both sides end in a line feed and so split into the rows plus one empty element. For no
    // output both lists hold just that empty element, so the comparison needs no special case.
    QList<QByteArray> want = out.split('\n');
    // Sorting both lists takes the folder order out of the comparison; duplicates remain and would
    // still be noticed.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    QCOMPARE(got, want);
    QVERIFY(run.err.isEmpty());
}

// The codes seen here: 0 for success, 1 for something refused or failed, 2 for a mistake in the
// command line, 3 for a folder that is not there. The check command adds 4 for errors found.
// "@root" stands for the fixture's folder, which is not known until the test builds it.
void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("help lists the commands") << QStringList{"--help"} << 0 << "demo DIR"
                                             << "";
    // The version macro is joined to its neighbours as adjacent string literals, so it has to be
    // defined as a quoted string.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "hangarix-cli " HX_PROJECT_VERSION "\n"
                             << "";
    QTest::newRow("no command") << QStringList{} << 2 << ""
                                << "No command given";
    QTest::newRow("unknown command") << QStringList{"fly"} << 2 << ""
                                     << "Unknown command \"fly\"";
    QTest::newRow("unknown option") << QStringList{"--wings"} << 2 << ""
                                    << "wings";
    QTest::newRow("scan takes no arguments") << QStringList{"--sim", "@root", "scan", "x"} << 2 << ""
                                             << "no arguments";
    // The expected text spans two lines: the complaint names the missing arguments, and the hint
    // at --help follows directly.
    QTest::newRow("a command's arguments missing")
        << QStringList{"--sim", "@root", "restore", "Cub"} << 2 << ""
        << "restore needs FOLDER and NAME.\nTry \"hangarix-cli --help\".\n";
    QTest::newRow("more arguments than the command takes")
        << QStringList{"--sim", "@root", "variations", "Cub", "Racer"} << 2 << ""
        << "variations needs FOLDER.";
    QTest::newRow("no argument where one or more are taken")
        << QStringList{"--sim", "@root", "disable"} << 2 << ""
        << "disable needs at least one FOLDER.";
    // This option is unknown to the command and is reported by its full spelling, with code 2 like
    // an unknown global option.
    QTest::newRow("an option the command does not know")
        << QStringList{"--sim", "@root", "gauges", "--wings"} << 2 << ""
        << "Unknown option 'wings'.";
    // The folder named in the message is the one that was looked for below --sim, with the slash
    // at its end; the fixture makes "empty" without it.
    QTest::newRow("no aircraft folder") << QStringList{"--sim", "@root/empty", "scan"} << 3 << ""
                                        << "Could not find aircrafts directory \n\n@root/empty/aircraft/\n\n"
                                           "Please set the Flight Simulator Directory\n";
    // On this same root a scan ends with 1, as the last row shows. Here the mistake in the options
    // decides the code, which has to be 2.
    QTest::newRow("check: --dry-run without --repair")
        << QStringList{"--sim", "@root/blocked", "check", "--dry-run"} << 2 << ""
        << "--dry-run goes with --repair.";
    QTest::newRow("check: no aircraft folder")
        << QStringList{"--sim", "@root/empty", "check", "--repair"} << 3 << ""
        << "Could not find aircrafts directory";
    // "aircraftRemoved" exists in the fixture as a plain file, so a folder of that name cannot be
    // created. The aircraft folder is there, which is why the code is 1 and not 3.
    QTest::newRow("removed-aircraft folder cannot be made")
        << QStringList{"--sim", "@root/blocked", "scan"} << 1 << ""
        << "Cannot create @root/blocked/aircraftRemoved/";
}

// Runs one command line and looks for a piece of text in each stream, after filling in the
// fixture's real path on both the argument side and the expected side.
void TestCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    // A path ending in a slash makes an empty folder, any other path a file with the given bytes.
    TestFleet fleet({{QStringLiteral("empty/"), {}},
                     {QStringLiteral("blocked/aircraft/"), {}},
                     {QStringLiteral("blocked/aircraftRemoved"), "a file in the folder's way"}});
    for (QString &arg : args)
        arg.replace(QStringLiteral("@root"), fleet.root());
    // Paths in messages are written as the platform writes them ("\" on Windows).
    const auto expected = [&](QString text) {
        // The text is taken by value, so the replacement works on a copy and the fetched column
        // stays as it was for the failure message.
        return hx::fs::displayPath(text.replace(QStringLiteral("@root"), fleet.root()));
    };

    const Run run = runCli(args);
    QCOMPARE(run.code, code);
    // An empty expected text is contained in any output, so a blank column in the table means "not
    // checked", not "must be empty".
    QVERIFY2(QString::fromLocal8Bit(run.out).contains(expected(stdoutHas)), run.out.constData());
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(expected(stderrHas)), run.err.constData());
    // In these rows a failing command prints nothing on standard output. It is no rule for the
    // whole program: check prints its findings with code 4, and ff-defaults-all lists what it
    // wrote even when it ends with 1.
    if (code != 0)
        QVERIFY(run.out.isEmpty());
}

// Every command's help starts with its usage line, made from the command table as the list of commands
// in --help is; it goes to stdout and changes nothing.
void TestCli::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("synopsis");

    // The rows come from the program's own command table, so a command added there is covered
    // without a change here. The name is used both as the row's tag and as its first column.
    for (const hx::cli::Command &command : hx::cli::commands())
        QTest::newRow(qPrintable(command.name)) << command.name << command.synopsis();
}

// Asks for each command's help in both spellings and compares the first line with the one in the
// general list.
void TestCli::commandHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, synopsis);
    // This aircraft.cfg lacks the prolog line. A command that went on to read the fleet as a scan
    // does would add it, and the digest at the end would differ.
    TestFleet fleet({{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Cub"})}});
    const QByteArray before = hx::test::treeDigest(fleet.root());
    // A command with an empty synopsis would leave a blank after its name; trimming removes it so
    // that the line feeds placed around the usage text still match.
    const QString usage = (command + QLatin1Char(' ') + synopsis).trimmed();

    const Run list = runCli({QStringLiteral("--help")});
    // The line feed and two blanks in front and the line feed behind make this match one whole
    // line of the list, not a part of a longer one.
    QVERIFY2(list.out.contains("\n  " + usage.toUtf8() + '\n'), list.out.constData());
    for (const QString help : {"--help", "-h"}) {
        const Run run = runCli({QStringLiteral("--sim"), fleet.path(QStringLiteral("fs")), command, help});
        QCOMPARE(run.code, 0);
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        QVERIFY2(run.out.startsWith("Usage: hangarix-cli [--sim DIR] [--raw] " + usage.toUtf8() + '\n'),
                 run.out.constData());
        // More than one line feed means that the usage line is followed by some explanation.
        QVERIFY(run.out.count('\n') > 1);
    }
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
}

// Each row starts from the same fleet, built in fleetCommands. Cub's variations are counted from 1
// with the active ones first: 1 is Yellow, 2 is Red, and 3 is the removed Green. These positions
// are the ones the variation commands take.
void TestCli::fleetCommands_data()
{
    QTest::addColumn<QStringList>("args"); // after --sim
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("errHas");
    QTest::addColumn<QString>("file");       // a file of the fixture afterwards ...
    QTest::addColumn<QByteArray>("fileHas"); // ... holds this (or, starting with "!", does not)

    const QString cub = QStringLiteral("fs/aircraft/Cub/aircraft.cfg");
    // A variation row holds state, position, type, variation, manufacturer and title; no title is
    // set in this fleet, so each row ends in an empty field. The file check shows that even this
    // listing command adds the prolog line.
    QTest::newRow("variations, UTF-8")
        << QStringList{"variations", "Cub"} << 0
        << QByteArray("active\t1\tCub\tYellow\tSoci\xC3\xA9t\xC3\xA9\t\nactive\t2\tCub\tRed\t\t\n"
                      "disabled\t3\tCub\tGreen\t\t\n")
        << "" << cub << QByteArray("[Hangarix Prolog]");
    // The folder is typed as "cub" and still finds Cub. The empty file text matches any content,
    // so this row checks the output only.
    QTest::newRow("variations, raw")
        << QStringList{"--raw", "variations", "cub"} << 0
        << QByteArray("active\t1\tCub\tYellow\tSoci\xE9t\xE9\t\nactive\t2\tCub\tRed\t\t\n"
                      "disabled\t3\tCub\tGreen\t\t\n")
        << "" << cub << QByteArray();
    // The expected text starts at the second section, so the type has to reach more than the first
    // variation. It arrives as Unicode and is stored as the single byte E9.
    QTest::newRow("set type takes UTF-8")
        << QStringList{"set", "Cub", "type", "Caf\u00e9 Cub"} << 0 << QByteArray() << "" << cub
        << QByteArray("[fltsim.1]\r\nui_type=Caf\xE9 Cub\r\n");
    QTest::newRow("set with --raw takes bytes")
        << QStringList{"set", "Cub", "Manufacturer", "Piper", "--raw"} << 0 << QByteArray() << "" << cub
        << QByteArray("ui_manufacturer=Piper\r\n");
    // The character has no place in Windows-1252. The command names its code point and exits with
    // 2, and the file has to be free of it: nothing is replaced by a look-alike or written in
    // another encoding.
    QTest::newRow("a character Windows-1252 lacks")
        << QStringList{"set", "Cub", "type", "Cub \u4e2d"} << 2 << QByteArray() << "U+4e2d" << cub
        << QByteArray("!\u4e2d");
    // A name with ".." in it would lead out of the aircraft folder. The rename is refused with 1,
    // and the file is still found under its old path.
    QTest::newRow("folder name refused")
        << QStringList{"set", "Cub", "Directory", "../Cub"} << 1 << QByteArray() << "Could not rename \n"
        << QStringLiteral("fs/aircraft/Cub/aircraft.cfg") << QByteArray("ui_type=Cub");
    QTest::newRow("folder renamed") << QStringList{"set", "Cub", "Directory", "Piper Cub"} << 0
                                    << QByteArray() << ""
                                    << QStringLiteral("fs/aircraft/Piper Cub/aircraft.cfg")
                                    << QByteArray("Cub");
    QTest::newRow("no such aircraft folder")
        << QStringList{"set", "Stinson", "type", "L-5"} << 3 << QByteArray()
        << "There is no aircraft folder \"Stinson\"" << cub << QByteArray();
    // "variation" is a field for variation-set, not for set, so the command line is wrong and the
    // code is 2.
    QTest::newRow("unknown field") << QStringList{"set", "Cub", "variation", "x"} << 2 << QByteArray()
                                   << "FIELD" << cub << QByteArray();
    // Racer exists on both sides and cannot move. Cub is named after it and still arrives in
    // aircraftRemoved: one refusal sets the code to 1 but does not stop the rest.
    QTest::newRow("disable with a namesake on the other side")
        << QStringList{"disable", "Racer", "Cub"} << 1 << QByteArray()
        << "Could not disable Racer: " << QStringLiteral("fs/aircraftRemoved/Cub/aircraft.cfg")
        << QByteArray("Cub");
    QTest::newRow("enable") << QStringList{"enable", "Old"} << 0 << QByteArray() << ""
                            << QStringLiteral("fs/aircraft/Old/aircraft.cfg") << QByteArray("Old");
    // Red, the second active variation, becomes the first removed one, ahead of Green, which held
    // the number 0 until then.
    QTest::newRow("variation-disable")
        << QStringList{"variation-disable", "Cub", "2"} << 0 << QByteArray() << "" << cub
        << QByteArray("[removed fltsim.0]\r\nui_type=Cub\r\nui_variation=Red");
    // Positions 1 and 2 are all the active ones, and an aircraft has to keep at least one. The
    // fixture has a single removed section, numbered 0, so a "removed fltsim.1" would show that a
    // variation was moved before the refusal.
    QTest::newRow("variation-disable of every row refused")
        << QStringList{"variation-disable", "Cub", "1", "2"} << 1 << QByteArray()
        << "Cannot remove all variations.\nLast variation" << cub << QByteArray("!removed fltsim.1");
    // Position 3 exists, but it belongs to the removed Green. Only active positions can be
    // disabled, so this counts as a wrong argument, not as a refusal.
    QTest::newRow("a position not listed")
        << QStringList{"variation-disable", "Cub", "3"} << 2 << QByteArray() << "3 is not a position" << cub
        << QByteArray("!removed fltsim.1");
    // The variation takes the next free number after the active ones: with fltsim.0 and fltsim.1
    // in use, Green becomes fltsim.2.
    QTest::newRow("variation-enable")
        << QStringList{"variation-enable", "Cub", "3"} << 0 << QByteArray() << "" << cub
        << QByteArray("[fltsim.2]\r\nui_type=Cub\r\nui_variation=Green");
    QTest::newRow("variation-set") << QStringList{"variation-set", "Cub", "2", "variation", "Rot"} << 0
                                   << QByteArray() << "" << cub << QByteArray("ui_variation=Rot\r\n");
    // After "--" every argument is text, a help option too, wherever the "--" stands.
    QTest::newRow("--help after --") << QStringList{"set", "--", "Cub", "type", "--help"} << 0 << QByteArray()
                                     << "" << cub << QByteArray("[fltsim.0]\r\nui_type=--help\r\n");
    // The "--" stands before the command name here, and the "-h" four words later is still taken
    // as the new value.
    QTest::newRow("-h after a -- before the command")
        << QStringList{"--", "variation-set", "Cub", "1", "variation", "-h"} << 0 << QByteArray() << "" << cub
        << QByteArray("[fltsim.0]\r\nui_type=Cub\r\nui_variation=-h\r\n");

    // Headers in any letter case, folders that are no aircraft, names Windows would take for another.
    const QString jodel = QStringLiteral("fs/aircraft/Jodel/aircraft.cfg");
    QTest::newRow("variations under [Fltsim.N] and [FLTSIM.N]")
        << QStringList{"variations", "Jodel"} << 0
        << QByteArray("active\t1\tJodel\t\t\t\nactive\t2\tJodel\tBlue\t\t\n") << "" << jodel << QByteArray();
    // Jodel has no manufacturer line to replace, so one is added after the last entry of the
    // section. The header keeps its own mix of letter cases.
    QTest::newRow("set a manufacturer that no variation gives")
        << QStringList{"set", "Jodel", "Manufacturer", "Robin"} << 0 << QByteArray() << "" << jodel
        << QByteArray("[Fltsim.0]\r\nui_type=Jodel\r\nui_manufacturer=Robin\r\n");
    // [FLTSIM.1] turns into [removed FLTSIM.0]: the word keeps its capitals while the number
    // starts again from 0 among the removed sections.
    QTest::newRow("variation-disable keeps the header's spelling")
        << QStringList{"variation-disable", "Jodel", "2"} << 0 << QByteArray() << "" << jodel
        << QByteArray("[removed FLTSIM.0]\r\n");
    // The folder holds only a panel. Without an aircraft.cfg it is not treated as an aircraft and
    // stays where it is.
    QTest::newRow("disable a folder that is no aircraft")
        << QStringList{"disable", "fsfsconv"} << 1 << QByteArray()
        << "Could not disable fsfsconv: it holds no aircraft.cfg"
        << QStringLiteral("fs/aircraft/fsfsconv/panel/panel.cfg") << QByteArray("[Window Titles]");
    // The run ends with 1 although Jodel was moved, so the message has to say which aircraft are
    // now elsewhere.
    QTest::newRow("a failed disable names what moved")
        << QStringList{"disable", "fsfsconv", "Jodel"} << 1 << QByteArray() << "Disabled: Jodel\n"
        << QStringLiteral("fs/aircraftRemoved/Jodel/aircraft.cfg") << QByteArray("Jodel");
    // "RACER" and "Racer" are the same folder where letter case does not count, so the rename is
    // refused on file systems that would allow both names as well.
    QTest::newRow("rename onto a namesake in other letters")
        << QStringList{"set", "Jodel", "Directory", "RACER"} << 1 << QByteArray() << "exists already" << jodel
        << QByteArray("Jodel");
    // Windows reserves AUX as a device name, with an extension too, so "aux.cfg" cannot serve as a
    // folder name there.
    QTest::newRow("rename to a device name")
        << QStringList{"set", "Jodel", "Directory", "aux.cfg"} << 1 << QByteArray()
        << "cannot be a folder name" << jodel << QByteArray("Jodel");
}

// Runs one command on the shared fleet and then looks at a single file. The output is compared in
// full, the error text in part.
void TestCli::fleetCommands()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QString, errHas);
    QFETCH(QString, file);
    QFETCH(QByteArray, fileHas);
    // The fleet holds the awkward cases the rows need: a Racer on both sides, headers in mixed
    // letter case in Jodel, a removed variation in Cub, and a folder that is no aircraft.
    TestFleet fleet(
        {{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"),
          crlf({"[fltsim.0]", "ui_type=Cub", "ui_variation=Yellow", "ui_manufacturer=Soci\xE9t\xE9",
                "[fltsim.1]", "ui_type=Cub", "ui_variation=Red", "[removed fltsim.0]", "ui_type=Cub",
                "ui_variation=Green"})},
         {QStringLiteral("fs/aircraft/Racer/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Racer"})},
         {QStringLiteral("fs/aircraftRemoved/Racer/aircraft.cfg"), "an older Racer"},
         {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Old"})},
         {QStringLiteral("fs/aircraft/Jodel/aircraft.cfg"),
          crlf({"[Fltsim.0]", "ui_type=Jodel", "[FLTSIM.1]", "ui_type=Jodel", "ui_variation=Blue"})},
         {QStringLiteral("fs/aircraft/fsfsconv/panel/panel.cfg"), "[Window Titles]"}});

    const Run run = runCli(QStringList{QStringLiteral("--sim"), fleet.path(QStringLiteral("fs"))} + args);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, out);
    QVERIFY2(QString::fromUtf8(run.err).contains(errHas), run.err.constData());
    // Unlike in exitCodes, an empty error column is a demand here: the command must print nothing
    // on standard error.
    if (errHas.isEmpty())
        QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QByteArray content = fleet.read(file);
    // The leading "!" is only a mark in the table; mid(1) drops it before the search. A row with
    // the mark asserts that the text is missing.
    if (fileHas.startsWith('!'))
        QVERIFY(!content.contains(fileHas.mid(1)));
    else
        QVERIFY2(content.contains(fileHas), content.constData());
}

void TestCli::titlesAndQuotedValues_data()
{
    QTest::addColumn<QStringList>("args"); // after --sim
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArrayList>("lines"); // lines aircraft.cfg holds afterwards
    QTest::addColumn<int>("backups");

    // The quotes are part of the stored value and are printed with it, in both the type and the
    // title. Reading alone makes no backup.
    QTest::newRow("variations prints each value as stored")
        << QStringList{"variations", "C172"} << 0
        << QByteArray(
               "active\t1\t\"C172N\"\t\t\t\"Cessna 172N Red\"\nactive\t2\tC172N\t\t\tCessna 172N Blue\n")
        << QByteArrayList{"title=\"Cessna 172N Red\""} << 0;
    // The new title is typed without quotes and written with them, because the old value had them.
    // The second variation's plain title has to come through untouched.
    QTest::newRow("variation-set title, in the quotes it had")
        << QStringList{"variation-set", "C172", "1", "title", "Cessna 172N White"} << 0 << QByteArray()
        << QByteArrayList{"title=\"Cessna 172N White\"", "title=Cessna 172N Blue"} << 1;
    QTest::newRow("variation-set title, plain as it was")
        << QStringList{"variation-set", "C172", "2", "title", "Cessna 172N Green"} << 0 << QByteArray()
        << QByteArrayList{"title=\"Cessna 172N Red\"", "title=Cessna 172N Green"} << 1;
    // Written as it is, this value would end the title line and start a section of its own. The
    // refusal comes before any write, so there is no backup either.
    QTest::newRow("a title with a line break is refused")
        << QStringList{"variation-set", "C172", "1", "title", "Red\n[fltsim.9]"} << 1 << QByteArray()
        << QByteArrayList{"title=\"Cessna 172N Red\""} << 0;
    // One command writes two sections that quote differently. Each keeps its own style, and both
    // changes go into one save with one backup.
    QTest::newRow("set type keeps each section's quoting")
        << QStringList{"set", "C172", "type", "C172P"} << 0 << QByteArray()
        << QByteArrayList{"ui_type=\"C172P\"", "ui_type=C172P"} << 1;
    // C172N is the quoted value as it looks without its quotes, so nothing differs and no save
    // takes place: the quotes stay and the number of backups is 0.
    QTest::newRow("set type to the name as shown changes nothing")
        << QStringList{"set", "C172", "type", "C172N"} << 0 << QByteArray()
        << QByteArrayList{"ui_type=\"C172N\""} << 0;
    // Title is refused as a field of set with code 2. The empty list leaves the file's lines
    // unchecked in this row; the count of backups shows that there was no save.
    QTest::newRow("set has no title: a variation has")
        << QStringList{"set", "C172", "title", "X"} << 2 << QByteArray() << QByteArrayList{} << 0;
}

// The console writes titles as the window does, and a value in double quotes keeps them; its lists print
// the values as stored, for the scripts that read them.
void TestCli::titlesAndQuotedValues()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArrayList, lines);
    QFETCH(int, backups);
    // Both variations have the same type and differ in quoting alone, so a command that treats the
    // two styles alike would show up in one of the lines.
    TestFleet fleet({{QStringLiteral("fs/aircraft/C172/aircraft.cfg"),
                      crlf({"[fltsim.0]", "ui_type=\"C172N\"", "title=\"Cessna 172N Red\"", "[fltsim.1]",
                            "ui_type=C172N", "title=Cessna 172N Blue"})}});
    const Run run = runCliInProcess(fleet.path(QStringLiteral("fs")), args);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, out);
    const QByteArray file = fleet.read(QStringLiteral("fs/aircraft/C172/aircraft.cfg"));
    // The line end is part of the search, so "title=Cessna 172N Blue" cannot be matched by a
    // longer title that merely starts the same way.
    for (const QByteArray &line : lines)
        QVERIFY2(file.contains(line + "\r\n"), file.constData());
    // Backups carry ".hxb." and a number after the file's name. The file has no prolog line at the
    // start, and still the rows without a real change expect 0: adding that line makes no backup
    // of its own.
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft/C172")).filter(QStringLiteral(".hxb.")).size(),
             backups);
}

// Float's panel and Amphib's sounds are Cub's: disabling Cub alone would take them away.
void TestCli::disableSeesDependants_data()
{
    QTest::addColumn<QStringList>("args"); // after --sim
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("errHas");
    QTest::addColumn<QStringList>("active"); // the aircraft folder afterwards

    // The message repeats the alias and the folder as they are written on disk: "Cub\panel" here,
    // "cub\sound" and "SOUND" below. The match between alias and folder name ignores letter case.
    const QString floatPanel =
        QStringLiteral("Float: its folder panel takes everything from Cub (alias=Cub\\panel)");
    const QString amphibSound =
        QStringLiteral("Amphib: its folder SOUND takes everything from Cub (alias=cub\\sound)");
    // The dependants come one a line, Amphib before Float, followed somewhere by the hint at
    // --force. All three aircraft stay.
    QTest::newRow("refused, naming every dependant")
        << QStringList{"disable", "Cub"} << 1
        << QStringList{"\n" + amphibSound + "\n" + floatPanel + "\n", "--force"}
        << QStringList{"Amphib", "Cub", "Float"};
    // Float leaves together with Cub, so it is no reason to refuse, but Amphib still is. The check
    // covers the whole request before anything moves: Float also stays, although nothing speaks
    // against disabling it.
    QTest::newRow("a dependant disabled with it is none")
        << QStringList{"disable", "Float", "Cub"} << 1 << QStringList{"\n" + amphibSound + "\n"}
        << QStringList{"Amphib", "Cub", "Float"};
    // With both dependants in the request nothing is left behind that needs Cub. "float" in small
    // letters has to count as Float, or the command would refuse.
    QTest::newRow("all together") << QStringList{"disable", "Amphib", "Cub", "float"} << 0 << QStringList{}
                                  << QStringList{};
    // With --force Cub goes alone, and the two aircraft that borrow from it stay active.
    QTest::newRow("--force") << QStringList{"disable", "--force", "Cub"} << 0 << QStringList{}
                             << QStringList{"Amphib", "Float"};
}

void TestCli::disableSeesDependants()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, errHas);
    QFETCH(QStringList, active);
    // Each borrowing folder holds just a small cfg file with an alias line under [fltsim]; the
    // real panel and sound lie in Cub.
    TestFleet fleet(
        {{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Cub"})},
         {QStringLiteral("fs/aircraft/Cub/panel/panel.cfg"), "[Window00]"},
         {QStringLiteral("fs/aircraft/Cub/sound/sound.cfg"), "[SOUND]"},
         {QStringLiteral("fs/aircraft/Float/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Float"})},
         {QStringLiteral("fs/aircraft/Float/panel/panel.cfg"), crlf({"[fltsim]", "alias=Cub\\panel"})},
         {QStringLiteral("fs/aircraft/Amphib/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Amphib"})},
         {QStringLiteral("fs/aircraft/Amphib/SOUND/sound.cfg"), crlf({"[fltsim]", "alias=cub\\sound"})}});

    const Run run = runCli(QStringList{QStringLiteral("--sim"), fleet.path(QStringLiteral("fs"))} + args);
    QCOMPARE(run.code, code);
    QVERIFY(run.out.isEmpty());
    for (const QString &part : errHas)
        QVERIFY2(QString::fromUtf8(run.err).contains(part), run.err.constData());
    if (errHas.isEmpty())
        QVERIFY2(run.err.isEmpty(), run.err.constData());
    // The listing has to match in full, so a partly carried out disable would be noticed too.
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")), active);
}

// A simulator folder given relative to the working folder: a linked aircraft that would lead nowhere once
// disabled stays, and the refusal names the folder the link really leads to.
void TestCli::linkRefusalUnderARelativeSimulatorFolder()
{
    TestFleet fleet({{QStringLiteral("fs/aircraft/Real/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Real"})},
                     {QStringLiteral("fs/aircraftRemoved/")}});
    // The link's target is the bare word "Real", which is resolved from the folder the link lies
    // in. In fs/aircraft it leads to the aircraft; moved into fs/aircraftRemoved it would look for
    // a Real there, and there is none.
    if (!hx::test::makeSymlink("Real", fleet.path(QStringLiteral("fs/aircraft/X"))))
        QSKIP("links are made with POSIX calls");

    // The second argument is the working folder of the run, against which the relative "fs" is
    // resolved.
    const Run run = runCli(
        {QStringLiteral("--sim"), QStringLiteral("fs"), QStringLiteral("disable"), QStringLiteral("X")},
        fleet.root());
    QCOMPARE(run.code, 1);
    // The message mixes two kinds of path: the link and the destination appear as reached through
    // the relative --sim, the link's target as the full path with all links resolved. The written
    // target "Real" is quoted beside it.
    const QString expected =
        QStringLiteral("X: %1 is a link to %2 (written \"Real\"); moved into %3 it would lead nowhere")
            .arg(hx::fs::displayPath(QStringLiteral("fs/aircraft/X")),
                 hx::fs::displayPath(
                     QFileInfo(fleet.path(QStringLiteral("fs/aircraft/Real"))).canonicalFilePath()),
                 hx::fs::displayPath(QStringLiteral("fs/aircraftRemoved/")));
    QVERIFY2(QString::fromUtf8(run.err).contains(expected), run.err.constData());
    // Both the link and the aircraft it points to are still in place, and nothing was left on the
    // other side.
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"Real", "X"}));
    QVERIFY(fleet.entries(QStringLiteral("fs/aircraftRemoved")).isEmpty());
}

namespace {

// An aircraft with both dial sections, one with neither, and a folder without aircraft.cfg.
QList<hx::test::FixtureFile> paramFleet()
{
    // The files already start with the prolog line, so reading them changes nothing and the
    // refusal test can compare whole trees. Plane carries the odd values on purpose: remarks after
    // semicolons, a key in capitals, a leading zero, 1.5 under a key that takes integers, and
    // p_factor_on_yaw, which the page does not show.
    return {{QStringLiteral("fs/aircraft/Plane/aircraft.cfg"),
             crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Plane", "[ForceFeedback]",
                   "stick_shaker_magnitude = 6000 ; strong", "STICK_SHAKER_PERIOD=08900",
                   "crash_magnitude1=1.5", "[flight_tuning]", "cruise_lift_scalar=1.1", "p_factor_on_yaw=1.5",
                   "pitch_stability=0.9 ; nose heavy", "yaw_stability=1"})},
            {QStringLiteral("fs/aircraft/Bare/aircraft.cfg"),
             crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Bare"})},
            {QStringLiteral("fs/aircraft/Hollow/"), {}}};
}

// Puts --sim and the fixture's simulator folder in front of a command's own arguments.
QStringList withSim(const TestFleet &fleet, const QStringList &args)
{
    return QStringList{QStringLiteral("--sim"), fleet.path(QStringLiteral("fs"))} + args;
}

} // namespace

// One line per key of the page, in the page's order; values cleaned, absent keys and sections empty.
void TestCli::paramsListsThePage()
{
    TestFleet fleet(paramFleet());
    // The folder and the section are both typed in other letters than the file uses.
    const Run ff = runCli(withSim(fleet, {"params", "plane", "forcefeedback"}));
    QCOMPARE(ff.code, 0);
    QVERIFY2(ff.err.isEmpty(), ff.err.constData());
    const QList<QByteArray> lines = ff.out.split('\n');
    QCOMPARE(lines.size(), 27); // 26 lines and the empty rest after the last LF
    // The file has "6000 ; strong": the remark and the blanks around the value are cut off. The
    // next line shows a key the file lacks, which is printed with nothing after the tab.
    QCOMPARE(lines.at(0), QByteArray("stick_shaker_magnitude\t6000"));
    QCOMPARE(lines.at(1), QByteArray("stick_shaker_direction\t"));
    // The value is handed on as text, so its leading zero survives; the key is printed in the
    // page's small letters although the file has capitals.
    QCOMPARE(lines.at(2), QByteArray("stick_shaker_period\t08900"));
    // 1.5 is no valid integer for this key, yet it is listed as found: values are judged when they
    // are saved, not when they are shown.
    QCOMPARE(lines.at(20), QByteArray("crash_magnitude1\t1.5"));
    QCOMPARE(lines.at(25), QByteArray("crash_duration2\t"));

    const Run ft = runCli(withSim(fleet, {"params", "Plane", "FLIGHT_TUNING"}));
    QCOMPARE(ft.code, 0);
    // The section in the file also holds p_factor_on_yaw. It is missing here because the list
    // follows the page's twelve keys and not the file's lines.
    QCOMPARE(ft.out, QByteArray("cruise_lift_scalar\t1.1\nparasite_drag_scalar\t\ninduced_drag_scalar\t\n"
                                "pitch_stability\t0.9\nroll_stability\t\nyaw_stability\t1\n"
                                "elevator_effectiveness\t\naileron_effectiveness\t\nrudder_effectiveness\t\n"
                                "elevator_trim_effectiveness\t\naileron_trim_effectiveness\t\n"
                                "rudder_trim_effectiveness\t\n"));

    // Bare has no such section. That is no error: the twelve keys are printed with empty values,
    // as the two counts below show together.
    const Run bare = runCli(withSim(fleet, {"params", "Bare", "flight_tuning"}));
    QCOMPARE(bare.code, 0);
    QCOMPARE(bare.out.count('\n'), 12);
    QCOMPARE(bare.out.count("\t\n"), 12);
}

void TestCli::paramSetSaves_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("section"); // how the file ends
    QTest::addColumn<QByteArray>("err");

    // The keys come out in the page's order, whatever the order of the arguments. yaw_stability
    // stood in the file and is kept with an empty value, roll_stability is new, and keys that
    // neither the file nor the command has are not written. The remark after pitch_stability is
    // lost with its old value, while p_factor_on_yaw moves to the end.
    QTest::newRow("held and named keys only, carried-over line kept, KEY= empties")
        << QStringList{"param-set",      "Plane",
                       "FLIGHT_TUNING",  "Pitch_Stability=1.25",
                       "yaw_stability=", "roll_stability=0.8"}
        << "Plane"
        << crlf({"[flight_tuning]", "cruise_lift_scalar=1.1", "pitch_stability=1.25", "roll_stability=0.8",
                 "yaw_stability=", "p_factor_on_yaw=1.5"})
        << QByteArray();
    // The 1.5 under crash_magnitude1 was in the file and was not named in the command, so it
    // brings a warning and the save goes on with code 0. The same value given as an argument is
    // refused, as the table of refusals shows.
    QTest::newRow("a file value the page rejects is reported and kept")
        << QStringList{"param-set", "Plane", "ForceFeedback", "stick_shaker_direction=09000",
                       "stick_shaker_magnitude="}
        << "Plane"
        << crlf({"[ForceFeedback]", "stick_shaker_magnitude=", "stick_shaker_direction=09000",
                 "stick_shaker_period=08900", "crash_magnitude1=1.5"})
        << QByteArray("Warning: Error Non Integer inCrash.Magnitude1\n1.5\n");
    // The key is given twice, in two spellings, and the later value wins. 0.000001 is written as
    // typed and not turned into an exponent form. yaw_stability= has nothing to empty and leaves
    // no line.
    QTest::newRow("section added last, an empty value for a key it lacked not written")
        << QStringList{"param-set",
                       "Bare",
                       "flight_tuning",
                       "cruise_lift_scalar=0.95",
                       "CRUISE_LIFT_SCALAR=0.000001",
                       "yaw_stability=",
                       "rudder_trim_effectiveness=999999999"}
        << "Bare"
        << crlf({"[fltsim.0]", "ui_type=Bare", "", "[flight_tuning]", "cruise_lift_scalar=0.000001",
                 "rudder_trim_effectiveness=999999999"})
        << QByteArray();
}

// Save as the page does: the page's keys in order, then the lines it does not show; one backup holding
// the file as it was.
void TestCli::paramSetSaves()
{
    // Each row makes exactly one save in one folder, which the listing at the end confirms: the
    // file, backup number 0 and nothing else.
    QFETCH(QStringList, args);
    QFETCH(QString, folder);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, err);
    TestFleet fleet(paramFleet());
    const QString file = QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(folder);
    const QByteArray before = fleet.read(file);

    const Run run = runCli(withSim(fleet, args));
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err, err);
    const QByteArray after = fleet.read(file);
    QVERIFY2(after.endsWith(section + "\r\n"),
             after.constData()); // save closes each section with a blank line
    // The text up to the first CR is the header the expected part begins with: [flight_tuning] and
    // [ForceFeedback] for Plane, [fltsim.0] for Bare. Finding it once shows that the section was
    // replaced and not added a second time.
    QCOMPARE(after.count(section.first(section.indexOf('\r'))), 1); // the old section is gone
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft/") + folder),
             (QStringList{"aircraft.cfg", "aircraft.cfg.hxb.0"}));
    QCOMPARE(fleet.read(file + QStringLiteral(".hxb.0")), before);
}

void TestCli::paramCommandsRefuse_data()
{
    QTest::addColumn<QStringList>("args"); // after --sim
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("whole"); // err is all of stderr, else a part of it

    // stick_shaker_period=7 is fine on its own, but the bad second value refuses the whole
    // command. Nothing is saved halfway.
    QTest::newRow("a real value for an integer key")
        << QStringList{"param-set", "Plane", "ForceFeedback", "stick_shaker_period=7", "crash_magnitude2=1.5"}
        << 1 << QByteArray("Error Non Integer inCrash.Magnitude2\n1.5\n") << true;
    QTest::newRow("two points in a real value")
        << QStringList{"param-set", "Plane", "flight_tuning", "cruise_lift_scalar=1.2.3"} << 1
        << QByteArray("Error Non Float Number in Lift and Drag.Lift\n1.2.3\n") << true;
    // Only what a value box could hold: its key filter lets no sign, exponent or blank through, and it
    // holds nine characters.
    QTest::newRow("an exponent beyond every real")
        << QStringList{"param-set", "Plane", "flight_tuning", "pitch_stability=1.2",
                       "cruise_lift_scalar=1E4000"}
        << 1 << QByteArray("\"1E4000\" is no value for Lift and Drag.Lift") << false;
    QTest::newRow("a negative beyond a double")
        << QStringList{"param-set", "Plane", "flight_tuning", "yaw_stability=-1E309"} << 1
        << QByteArray("\"-1E309\" is no value for Stability.Yaw") << false;
    // This number would fit a 32-bit integer; the minus sign and the ten digits are what the value
    // box does not allow.
    QTest::newRow("the smallest 32-bit integer")
        << QStringList{"param-set", "Plane", "ForceFeedback", "crash_magnitude2=-2147483648"} << 1
        << QByteArray("\"-2147483648\" is no value for Crash.Magnitude2: it takes a whole number of at most "
                      "9 digits, without sign.\n")
        << true;
    // 1000000000 has ten digits, one more than allowed.
    QTest::newRow("ten digits") << QStringList{"param-set", "Plane", "ForceFeedback",
                                               "stick_shaker_period=1000000000"}
                                << 1 << QByteArray("\"1000000000\" is no value for stick_shaker.Period")
                                << false;
    // The key does stand in Plane's file, but the command reaches only the keys of the page, so
    // naming it is a mistake in the command line.
    QTest::newRow("a key the page does not show")
        << QStringList{"param-set", "Plane", "flight_tuning", "p_factor_on_yaw=2"} << 2
        << QByteArray("flight_tuning has no key \"p_factor_on_yaw\"") << false;
    QTest::newRow("no KEY=VALUE") << QStringList{"param-set", "Plane", "flight_tuning"} << 2
                                  << QByteArray("at least one KEY=VALUE") << false;
    QTest::newRow("no = in it") << QStringList{"param-set", "Plane", "flight_tuning", "yaw_stability"} << 2
                                << QByteArray("\"yaw_stability\" is no KEY=VALUE") << false;
    QTest::newRow("unknown section") << QStringList{"params", "Plane", "fltsim.0"} << 2
                                     << QByteArray(
                                            "SECTION is ForceFeedback or flight_tuning, not \"fltsim.0\"")
                                     << false;
    QTest::newRow("no such aircraft folder")
        << QStringList{"params", "Stinson", "ForceFeedback"} << 3
        << QByteArray("There is no aircraft folder \"Stinson\"") << false;
    // The empty text leaves the wording open: for this row the test asks only for code 1, some
    // message and an unchanged tree.
    QTest::newRow("folder name refused")
        << QStringList{"param-set", "../Plane", "ForceFeedback", "crash_magnitude1=1"} << 1 << QByteArray("")
        << false;
    // Hollow exists as a folder, so the code is 1 and not the 3 of a folder that is not there.
    QTest::newRow("no aircraft.cfg") << QStringList{"param-set", "Hollow", "flight_tuning", "yaw_stability=1"}
                                     << 1 << QByteArray("aircraft.cfg does not exist.\n") << false;
}

// Refusals print their message, touch no file and make no backup.
void TestCli::paramCommandsRefuse()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    QFETCH(bool, whole);
    TestFleet fleet(paramFleet());
    // The digest covers the whole fixture, so a stray backup, a staged file or a change to another
    // aircraft would show as well.
    const QByteArray before = hx::test::treeDigest(fleet.root());

    const Run run = runCli(withSim(fleet, args));
    QCOMPARE(run.code, code);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
    if (whole)
        QCOMPARE(run.err, err);
    else
        QVERIFY2(run.err.contains(err), run.err.constData());
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
}

// The default section goes into aircraft without one, and into one whose header has no entries; the
// others are left alone, and a second run finds nothing to do.
void TestCli::ffDefaultsAll()
{
    // A single entry is enough for the section to count as present; it is not filled up with the
    // missing defaults.
    const QByteArray has = crlf(
        {"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Has", "[ForceFeedback]", "stick_shaker_magnitude=1"});
    // None lacks the section, and Hollow has its header with no entries before the next section:
    // both are to be written. The folder without a file and the disabled Off are to be passed over
    // in silence.
    TestFleet fleet(
        {{QStringLiteral("fs/aircraft/Has/aircraft.cfg"), has},
         {QStringLiteral("fs/aircraft/None/aircraft.cfg"),
          crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=None"})},
         {QStringLiteral("fs/aircraft/Hollow/aircraft.cfg"),
          crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Hollow", "[forcefeedback]", "[fltsim.1]",
                "ui_type=Hollow"})},
         {QStringLiteral("fs/aircraft/Folder without file/"), {}},
         {QStringLiteral("fs/aircraftRemoved/Off/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Off"})}});
    const QByteArray off = fleet.read(QStringLiteral("fs/aircraftRemoved/Off/aircraft.cfg"));

    const Run run = runCli(withSim(fleet, {"ff-defaults-all"}));
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    // The run follows the scan's order, which depends on the file system, so the names are sorted
    // before they are compared.
    QStringList written = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    written.sort();
    QCOMPARE(written, (QStringList{"Hollow", "None"}));

    // The expected end of the file is put together from the program's own default lines: the
    // header in small letters, the lines, then the blank line that closes a section.
    QByteArray defaults = "[forcefeedback]\r\n";
    for (const QByteArray &line : hx::params::defaultForceFeedbackText())
        defaults += line + "\r\n";
    defaults += "\r\n";
    for (const QString folder : {"Hollow", "None"}) {
        const QByteArray content = fleet.read(QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(folder));
        // The section has to be the end of the file in Hollow too, although its empty header stood
        // before [fltsim.1] there.
        QVERIFY2(content.endsWith(defaults), content.constData());
        QVERIFY(fleet.exists(QStringLiteral("fs/aircraft/%1/aircraft.cfg.hxb.0").arg(folder)));
        // No backup with number 1: each aircraft was saved once.
        QVERIFY(!fleet.exists(QStringLiteral("fs/aircraft/%1/aircraft.cfg.hxb.1").arg(folder)));
    }
    QVERIFY(fleet.read(QStringLiteral("fs/aircraft/Hollow/aircraft.cfg"))
                .contains("[fltsim.1]\r\nui_type=Hollow"));
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraft/Has/aircraft.cfg")), has);
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft/Has")), QStringList{"aircraft.cfg"});
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraftRemoved/Off/aircraft.cfg")), off);

    const QByteArray digest = hx::test::treeDigest(fleet.root());
    const Run again = runCli(withSim(fleet, {"ff-defaults-all"}));
    QCOMPARE(again.code, 0);
    QVERIFY(again.out.isEmpty());
    // The first run left no aircraft without entries in the section, so the second writes nothing
    // at all, not even a further backup.
    QCOMPARE(hx::test::treeDigest(fleet.root()), digest);
}

// A save that fails ends the run with its message; the aircraft written before it are printed, and
// exactly those got the section and a backup.
void TestCli::ffDefaultsAllStopsAtAFailedSave()
{
    const QByteArray plain = crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Plain"});
    TestFleet fleet({{QStringLiteral("fs/aircraft/A/aircraft.cfg"), plain},
                     {QStringLiteral("fs/aircraft/B/aircraft.cfg"), plain},
                     {QStringLiteral("fs/aircraft/C/aircraft.cfg"), plain}});
    // The run goes in the scan's order; the second aircraft's save fails.
    QStringList order;
    // The names cannot be taken as A, B, C in that order, because folders are listed as the file
    // system gives them. The folder is the second field of a scan row.
    for (const QByteArray &line :
         runCliInProcess(fleet.path(QStringLiteral("fs")), {QStringLiteral("scan")}).out.split('\n')) {
        if (!line.isEmpty())
            order.append(QString::fromUtf8(line.split('\t').at(1)));
    }
    QCOMPARE(order.size(), 3);
    // Reading still works: the aircraft is found without the section, and its save is what fails.
    hx::fs::setFaultHook([failing = order.at(1)](hx::fs::FaultPoint point, const QString &path) {
        // Returning true makes the operation fail. The comparison covers the last folder of the
        // path with the slash in front, so it hits the one aircraft whose whole name this is.
        return point != hx::fs::FaultPoint::Read &&
               QFileInfo(path).absolutePath().endsWith(QLatin1Char('/') + failing);
    });
    // The hook belongs to the process, not to the test. Left in place after an early return it
    // would go on failing file operations in the tests that follow.
    const auto unhook = qScopeGuard([] { hx::fs::setFaultHook({}); });

    const Run run = runCliInProcess(fleet.path(QStringLiteral("fs")), {QStringLiteral("ff-defaults-all")});
    QCOMPARE(run.code, 1);
    QVERIFY(!run.err.isEmpty());
    // Only the aircraft that was saved before the failure is printed, so the output can be trusted
    // as the list of what changed.
    QCOMPARE(run.out, order.at(0).toUtf8() + '\n');
    QVERIFY2(run.err.contains("The run stopped at " + order.at(1).toUtf8()), run.err.constData());
    QVERIFY2(run.err.contains("Not reached: " + order.at(2).toUtf8()), run.err.constData());
    for (int i = 0; i < order.size(); ++i) {
        const QString file = QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(order.at(i));
        // The comparison with i == 0 checks both ways: the first aircraft must have the section
        // and a backup, the other two must have neither.
        QCOMPARE(fleet.read(file).contains("[forcefeedback]"), i == 0);
        QCOMPARE(fleet.exists(file + QStringLiteral(".hxb.0")), i == 0);
    }
}

namespace {

// The active aircraft folders in the order the scan lists them, which is the order of every fleet run.
QStringList scanOrder(const TestFleet &fleet)
{
    QStringList order;
    for (const QByteArray &line :
         runCliInProcess(fleet.path(QStringLiteral("fs")), {QStringLiteral("scan")}).out.split('\n')) {
        if (!line.isEmpty())
            order.append(QString::fromUtf8(line.split('\t').at(1)));
    }
    return order;
}

} // namespace

// A read-only or linked aircraft.cfg is passed over and named at the end, wherever it stands in the run;
// every writable aircraft gets the section, and the exit code says that something was refused.
void TestCli::ffDefaultsAllPassesOverRefusedFiles()
{
    const QByteArray plain = crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Plain"});
    TestFleet fleet({{QStringLiteral("fs/aircraft/Able/aircraft.cfg"), plain},
                     {QStringLiteral("fs/aircraft/Locked/aircraft.cfg"), plain},
                     {QStringLiteral("fs/aircraft/Zulu/aircraft.cfg"), plain},
                     {QStringLiteral("fs/aircraft/Linked/"), {}},
                     {QStringLiteral("elsewhere/aircraft.cfg"), plain}});
    // Taking the write permission away is what makes the save refuse this file. It happens before
    // the digest below is taken, so the digest describes the locked state.
    QVERIFY(QFile::setPermissions(fleet.path(QStringLiteral("fs/aircraft/Locked/aircraft.cfg")),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Where no link can be made the test goes on without it: Linked is then an empty folder, and
    // the checks that need the link are left out at the end.
    const bool linked =
        hx::test::makeSymlink(QFile::encodeName(fleet.path(QStringLiteral("elsewhere/aircraft.cfg"))),
                              fleet.path(QStringLiteral("fs/aircraft/Linked/aircraft.cfg")));
    const QByteArray lockedDigest = hx::test::treeDigest(fleet.path(QStringLiteral("fs/aircraft/Locked")));
    const QByteArray elsewhereDigest = hx::test::treeDigest(fleet.path(QStringLiteral("elsewhere")));

    const Run run = runCli(withSim(fleet, {"ff-defaults-all"}));
    // Two aircraft were written, but two or one were refused, and any refusal makes the code 1.
    // The run goes on to the end all the same, unlike after a failed save.
    QCOMPARE(run.code, 1);
    QStringList written = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    written.sort();
    QCOMPARE(written, (QStringList{"Able", "Zulu"}));
    for (const QString folder : {"Able", "Zulu"}) {
        QVERIFY(fleet.read(QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(folder))
                    .contains("[forcefeedback]"));
        QVERIFY(fleet.exists(QStringLiteral("fs/aircraft/%1/aircraft.cfg.hxb.0").arg(folder)));
    }
    QVERIFY2(run.err.contains("not written into these aircraft:\n"), run.err.constData());
    // The line feeds at both ends make sure that the name and the reason form one whole line of
    // the list.
    QVERIFY2(run.err.contains("\nLocked: the file is read-only\n"), run.err.constData());
    QCOMPARE(hx::test::treeDigest(fleet.path(QStringLiteral("fs/aircraft/Locked"))), lockedDigest);
    // The file behind the link must not be written through it, so its folder is compared as well.
    QCOMPARE(hx::test::treeDigest(fleet.path(QStringLiteral("elsewhere"))), elsewhereDigest);
    if (linked) {
        QVERIFY2(run.err.contains("\nLinked: the file is a link to another file"), run.err.constData());
        // Just the link is there: no backup and no staged file was put beside it.
        QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft/Linked")), QStringList{"aircraft.cfg"});
    }
}

// Another program saves the second aircraft of the run while the run goes on: before the run reaches it
// (the list was made before), or between the run's read of it and its write. What that program wrote
// stays: with a section the aircraft is skipped and named; without one it is read again, and refused
// when the other program saves it again at every try.
void TestCli::ffDefaultsAllLeavesASectionSavedMeanwhile_data()
{
    QTest::addColumn<int>("point");       // the step at which the other program saves
    QTest::addColumn<bool>("atTheFirst"); // at that step of the first aircraft, else of the second itself
    QTest::addColumn<bool>("withSection");

    // The first aircraft's commit comes after the list of aircraft was made and before the second
    // one is looked at. The second therefore gains its section in between.
    QTest::newRow("saved before its turn") << int(hx::fs::FaultPoint::Commit) << true << true;
    // At this step the run has already read the second aircraft and starts to write its new file,
    // so it is working from content that is out of date.
    QTest::newRow("saved between its read and its write")
        << int(hx::fs::FaultPoint::StageWrite) << false << true;
    // The hook fires each time the run begins to write, so the file has changed again at every new
    // try and the run has to give up in the end.
    QTest::newRow("saved without a section at every try")
        << int(hx::fs::FaultPoint::StageWrite) << false << false;
}

void TestCli::ffDefaultsAllLeavesASectionSavedMeanwhile()
{
    QFETCH(int, point);
    QFETCH(bool, atTheFirst);
    QFETCH(bool, withSection);
    const QByteArray plain = crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Plain"});
    TestFleet fleet({{QStringLiteral("fs/aircraft/A/aircraft.cfg"), plain},
                     {QStringLiteral("fs/aircraft/B/aircraft.cfg"), plain},
                     {QStringLiteral("fs/aircraft/C/aircraft.cfg"), plain}});
    const QStringList order = scanOrder(fleet);
    QCOMPARE(order.size(), 3);
    const QString theirFile = fleet.path(QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(order.at(1)));
    // The file whose step sets off the other program's save; which file is saved is the same in
    // all rows, the second aircraft's.
    const QString trigger =
        atTheFirst ? fleet.path(QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(order.at(0))) : theirFile;
    int saves = 0;
    // Here the hook serves as a signal and not as a failure: it writes the file and returns false,
    // so the run's own operation goes on. It captures locals by reference, which works because it
    // is cleared before they go out of scope.
    hx::fs::setFaultHook([&](hx::fs::FaultPoint at, const QString &path) {
        if (at != hx::fs::FaultPoint(point) || QFileInfo(path) != QFileInfo(trigger))
            return false;
        const QByteArray theirs =
            withSection
                ? crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Theirs", "[ForceFeedback]",
                        "stick_shaker_magnitude=1234"})
                : crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Theirs " + QByteArray::number(++saves)});
        // QSaveFile writes a temporary file and renames it over the old one on commit, as a
        // careful editor would. It does not pass through the program's file layer, so it does not
        // set off the hook again.
        QSaveFile file(theirFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(theirs) != theirs.size() || !file.commit())
            qFatal("the other program's save failed");
        return false;
    });
    const auto unhook = qScopeGuard([] { hx::fs::setFaultHook({}); });
    const Run run = runCliInProcess(fleet.path(QStringLiteral("fs")), {QStringLiteral("ff-defaults-all")});
    // Cleared by hand before the checks read the files; the guard above covers the ways out before
    // this point.
    hx::fs::setFaultHook({});

    QCOMPARE(run.out, (order.at(0) + QLatin1Char('\n') + order.at(2) + QLatin1Char('\n')).toUtf8());
    const QByteArray theirs = fleet.read(QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(order.at(1)));
    // Neither a backup nor a staged file remains: the tries that were given up cleaned up after
    // themselves.
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft/") + order.at(1)), QStringList{"aircraft.cfg"});
    if (withSection) {
        // Finding the section there is no failure, since the aircraft has what the run wanted to
        // give it. It is named on standard error, and the code stays 0.
        QCOMPARE(run.code, 0);
        QVERIFY(theirs.endsWith("stick_shaker_magnitude=1234\r\n"));
        QCOMPARE(run.err, "Skipped " + order.at(1).toUtf8() + ": it has a force-feedback section now.\n");
    } else {
        QCOMPARE(run.code, 1);
        // The counter goes up with each save made by the hook, so 3 is the number of tries the run
        // makes. The file ends with "Theirs 3": the last foreign save stands.
        QCOMPARE(saves, 3);
        QVERIFY(theirs.endsWith("ui_type=Theirs 3\r\n"));
        QVERIFY2(run.err.contains("\n" + order.at(1).toUtf8() + ": ") &&
                     run.err.contains("was changed by another program"),
                 run.err.constData());
    }
    // The aircraft before and after the contested one were written as usual, each with its backup.
    for (const int i : {0, 2}) {
        const QString file = QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(order.at(i));
        QVERIFY(fleet.read(file).contains("[forcefeedback]"));
        QVERIFY(fleet.exists(file + QStringLiteral(".hxb.0")));
    }
}

// A save that fails halfway, at each step where a file operation can fail: the file it was writing is as
// it was, its ring too, and the message names what was written. param-set writes the second aircraft of
// the scan; ff-defaults-all stops at it, having written the first and leaving the third unreached.
void TestCli::paramSavesUnderFaults_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("point");

    // Each entry names the step at which the hook will report a failure, from writing the staged
    // file to putting it in place of the old one.
    const std::pair<const char *, hx::fs::FaultPoint> points[] = {
        {"disk full while writing", hx::fs::FaultPoint::StageWrite},
        {"new file cannot reach the disk", hx::fs::FaultPoint::Sync},
        {"old version cannot be kept", hx::fs::FaultPoint::KeepVersion},
        {"a backup cannot be set aside", hx::fs::FaultPoint::Rename},
        {"new file cannot take its place", hx::fs::FaultPoint::Commit},
    };
    // Two commands times five steps give ten rows; the failing read below is the eleventh and is
    // made for param-set only.
    for (const char *command : {"param-set", "ff-defaults-all"}) {
        for (const auto &[name, point] : points)
            QTest::addRow("%s, %s", command, name) << QString::fromLatin1(command) << int(point);
    }
    QTest::newRow("param-set, file cannot be read")
        << QStringLiteral("param-set") << int(hx::fs::FaultPoint::Read);
}

void TestCli::paramSavesUnderFaults()
{
    QFETCH(QString, command);
    QFETCH(int, point);
    // Each aircraft has backups 0 and 2: a save takes number 1 and sets number 2 aside.
    QList<hx::test::FixtureFile> files;
    for (const char *name : {"Alpha", "Bravo", "Charlie"}) {
        const QString folder = QStringLiteral("fs/aircraft/") + QLatin1String(name);
        // The gap in the numbers matters: with 0 and 2 present the new backup goes to 1, and
        // number 2 is moved in the process, so the Rename step is really reached.
        files += {{folder + QStringLiteral("/aircraft.cfg"),
                   crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=" + QByteArray(name), "[flight_tuning]",
                         "pitch_stability=1.0"})},
                  {folder + QStringLiteral("/aircraft.cfg.hxb.0"), "zero"},
                  {folder + QStringLiteral("/aircraft.cfg.hxb.2"), "two"}};
    }
    TestFleet fleet(files);
    const QStringList order = scanOrder(fleet);
    QCOMPARE(order.size(), 3);
    QList<QByteArray> before;
    // Taken after the scan in scanOrder and before the hook is set, so the digests show the state
    // the command finds. They cover the backups as well as aircraft.cfg.
    for (const QString &folder : order)
        before.append(hx::test::treeDigest(fleet.path(QStringLiteral("fs/aircraft/") + folder)));

    // Unlike the hook in ffDefaultsAllStopsAtAFailedSave this one fails a single kind of step, so
    // the steps before it succeed and have to be undone.
    hx::fs::setFaultHook([point, failing = order.at(1)](hx::fs::FaultPoint p, const QString &path) {
        return p == hx::fs::FaultPoint(point) &&
               QFileInfo(path).absolutePath().endsWith(QLatin1Char('/') + failing);
    });
    const auto unhook = qScopeGuard([] { hx::fs::setFaultHook({}); });
    // param-set is aimed at the second aircraft, the one the hook fails; ff-defaults-all gets
    // there by itself after the first.
    const QStringList args = command == QLatin1String("param-set")
                                 ? QStringList{command, order.at(1), QStringLiteral("flight_tuning"),
                                               QStringLiteral("pitch_stability=1.5")}
                                 : QStringList{command};
    const Run run = runCliInProcess(fleet.path(QStringLiteral("fs")), args);
    hx::fs::setFaultHook({});

    QCOMPARE(run.code, 1);
    QVERIFY(!run.err.isEmpty());
    QVERIFY2(run.err.contains(order.at(1).toUtf8()), run.err.constData());
    // The failing aircraft's folder is compared as a whole: the old file, backups 0 and 2 under
    // their own numbers, and no leftover of the save.
    QCOMPARE(hx::test::treeDigest(fleet.path(QStringLiteral("fs/aircraft/") + order.at(1))), before.at(1));
    QCOMPARE(hx::test::treeDigest(fleet.path(QStringLiteral("fs/aircraft/") + order.at(2))), before.at(2));
    // param-set has one target, so the first aircraft must be unchanged too, and there is nothing
    // written to report.
    if (command == QLatin1String("param-set")) {
        QVERIFY(run.out.isEmpty());
        QCOMPARE(hx::test::treeDigest(fleet.path(QStringLiteral("fs/aircraft/") + order.at(0))),
                 before.at(0));
        return;
    }
    QCOMPARE(run.out, order.at(0).toUtf8() + '\n');
    const QString first = QStringLiteral("fs/aircraft/") + order.at(0) + QStringLiteral("/aircraft.cfg");
    QVERIFY(fleet.read(first).contains("[forcefeedback]"));
    // Backup number 1 filled the gap and holds the file from before the section was added.
    QVERIFY(fleet.read(first + QStringLiteral(".hxb.1")).contains("pitch_stability=1.0"));
    QVERIFY2(run.err.contains("written into: " + order.at(0).toUtf8() + ".\n"), run.err.constData());
    QVERIFY2(run.err.contains("Not reached: " + order.at(2).toUtf8() + ".\n"), run.err.constData());
}

// The first four fields of a finding are severity, kind, folder and section, and the explanation
// comes last. Warnings alone leave the code at 0, errors make it 4.
void TestCli::checkPrintsTheFindings_data()
{
    QTest::addColumn<QStringList>("args"); // after --sim
    QTest::addColumn<bool>("broken");      // Jet's variation after fltsim.0 has an accented number
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");

    const QByteArray sound = "warning\tmissing-sound\tCub\tfltsim.0\tThere is no folder \"sound\".\n";
    // The accented capital E is stored as C9 and printed as the UTF-8 pair C3 89. Since it is no
    // number, the section counts as a break in the numbering.
    const QByteArray gap = "error\tnumbering-gap\tJet\tfltsim.\xC3\x89\tNot seen: the simulator reads only "
                           "sections numbered fltsim.0, fltsim.1, ... without leading zeros.\n";
    QTest::newRow("warnings only: exit 0") << QStringList{"check"} << false << 0 << sound;
    QTest::newRow("errors: exit 4") << QStringList{"check"} << true << 4 << sound + gap;
    QTest::newRow("--raw prints the stored bytes")
        << QStringList{"--raw", "check"} << true << 4 << sound + QByteArray(gap).replace("\xC3\x89", "\xC9");
    // The JSON form has one field more, the aircraft's name. "Jet\Blue", tab and accented E shows
    // its escapes: the backslash is doubled, the tab becomes \t, and the accented letter stays as
    // UTF-8.
    QTest::newRow("--json")
        << QStringList{"check", "--json"} << true << 4
        << QByteArray(
               "[\n"
               "{\"severity\":\"warning\",\"kind\":\"missing-sound\",\"folder\":\"Cub\",\"section\":"
               "\"fltsim.0\",\"aircraft\":\"\",\"detail\":\"There is no folder \\\"sound\\\".\"},\n"
               "{\"severity\":\"error\",\"kind\":\"numbering-gap\",\"folder\":\"Jet\",\"section\":"
               "\"fltsim.\xC3\x89\",\"aircraft\":\"Jet\\\\Blue\\t\xC3\x89\",\"detail\":\"Not seen: the "
               "simulator reads only sections numbered fltsim.0, fltsim.1, ... without leading "
               "zeros.\"}\n"
               "]\n");
    // Without the broken section the array still holds Cub's missing sound folder, so an object
    // without a trailing comma is covered here.
    QTest::newRow("--json of a clean fleet")
        << QStringList{"check", "--json"} << false << 0
        << QByteArray("[\n{\"severity\":\"warning\",\"kind\":\"missing-"
                      "sound\",\"folder\":\"Cub\",\"section\":\"fltsim.0\","
                      "\"aircraft\":\"\",\"detail\":\"There is no folder "
                      "\\\"sound\\\".\"}\n]\n");
}

// The findings one a line (or as JSON), the counts on stderr, and no file changed.
void TestCli::checkPrintsTheFindings()
{
    QFETCH(QStringList, args);
    QFETCH(bool, broken);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    // Jet's extra section is appended only when "broken" is set; without it Jet has no finding at
    // all.
    TestFleet fleet({{"fs/aircraft/Cub/aircraft.cfg", crlf({"[fltsim.0]", "title=Cub", "sim=Cub"})},
                     {"fs/aircraft/Cub/Cub.air"},
                     {"fs/aircraft/Jet/aircraft.cfg",
                      crlf({"[fltsim.0]", "title=Jet", "sim=Jet", "ui_type=Jet\\Blue\t\xC9"}) +
                          (broken ? crlf({"[fltsim.\xC9]", "title=Other"}) : QByteArray())},
                     {"fs/aircraft/Jet/Jet.air"}});
    for (const char *folder : {"model/", "texture/", "panel/"}) {
        fleet.add(QStringLiteral("fs/aircraft/Cub/") + folder);
        fleet.add(QStringLiteral("fs/aircraft/Jet/") + folder);
    }
    // Only Jet gets a sound folder. Its absence in Cub is the one warning that each row expects.
    fleet.add(QStringLiteral("fs/aircraft/Jet/sound/"));
    const QByteArray before = hx::test::treeDigest(fleet.root());

    const Run run = runCli(QStringList{"--sim", fleet.path("fs")} + args);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, broken ? QByteArray("aircraft checked: 2; errors: 1; warnings: 1.\n")
                             : QByteArray("aircraft checked: 2; errors: 0; warnings: 1.\n"));
    // Neither aircraft.cfg has the prolog line, so the equal digest also shows that a plain check
    // does not add it as a scan would.
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
}

void TestCli::checkRepairAndItsDryRun_data()
{
    QTest::addColumn<QByteArray>("jet"); // Jet's aircraft.cfg, without the prolog line
    QTest::addColumn<QString>("locked"); // "file": Jet's aircraft.cfg read-only; "folder": its folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // The numbers go 0, 2, 3, so 1 is missing, and fltsim.2 asks for a texture folder that is not
    // there. The repair disables fltsim.2 and then has only fltsim.3 to move, to the free number
    // 1.
    const QByteArray gapAndBroken = crlf({"[fltsim.0]", "title=Jet", "sim=Jet", "[fltsim.2]", "title=Jet 2",
                                          "sim=Jet", "texture=gone", "[fltsim.3]", "title=Jet 3", "sim=Jet"});
    // Each line gives the step, the folder, the section and what is done. The middle field is
    // empty for steps that concern the whole file.
    const QByteArray steps = "prolog\tJet\t\tThe file lacks the line [Hangarix Prolog]: the repair adds the "
                             "program's first line and Windows line ends first, and its backup then holds "
                             "the file with them.\n"
                             "renumber\tJet\t\tNumbered without gaps: [fltsim.3] to [fltsim.1].\n"
                             "disable\tJet\tfltsim.2\tThere is no folder \"texture.gone\"; now [removed "
                             "fltsim.0].\n";
    const QByteArray notMended =
        "aircraft.cfg files repaired: 0; not repaired: 1; errors the repair does not mend: 2.\n";
    QTest::newRow("all mended: exit 0")
        << gapAndBroken << "" << 0 << steps
        << QByteArray(
               "aircraft.cfg files repaired: 1; not repaired: 0; errors the repair does not mend: 0.\n");
    // The line end in the search text keeps "title=Jet 2" and "title=Jet 3" out of the
    // replacement. Jet's first title is now the same as Cub's. The repair does not choose titles,
    // so the three steps are done and errors remain.
    QTest::newRow("a duplicate title stays: exit 4")
        << QByteArray(gapAndBroken).replace("title=Jet\r\n", "title=Cub\r\n") << "" << 4 << steps
        << QByteArray(
               "aircraft.cfg files repaired: 1; not repaired: 0; errors the repair does not mend: 2.\n");
    // Errors remain here as well, but a file that could not be repaired outranks them: the code is
    // 1, not 4.
    QTest::newRow("a file that cannot be repaired: exit 1")
        << gapAndBroken << "file" << 1
        << QByteArray("failed\tJet\t\t@jet was not changed: the file is read-only.\n") << notMended;
    // The save would stage its new file in the folder: the dry run asks what the repair asks first.
    QTest::newRow("a folder that takes no new files: exit 1")
        << gapAndBroken << "folder" << 1
        << QByteArray("failed\tJet\t\t@jet was not changed. Cannot create files in the folder @folder: "
                      "Permission denied.\n")
        << notMended;
}

// The dry run prints exactly what the repair prints and exits the same, changing nothing; the repair then
// does it. A folder's permissions bind only a user who is not root: those runs are made as "nobody" when
// the test runs as root.
void TestCli::checkRepairAndItsDryRun()
{
    QFETCH(QByteArray, jet);
    QFETCH(QString, locked);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    // Cub is complete and only serves as the other holder of the title "Cub". Jet's file comes
    // from the row and has no prolog line, which is why the steps begin with one.
    TestFleet fleet({{"fs/aircraft/Cub/aircraft.cfg", crlf({"[fltsim.0]", "title=Cub", "sim=Cub"})},
                     {"fs/aircraft/Cub/Cub.air"},
                     {"fs/aircraft/Jet/aircraft.cfg", jet},
                     {"fs/aircraft/Jet/Jet.air"}});
    for (const char *folder : {"model/", "texture/", "panel/", "sound/"}) {
        fleet.add(QStringLiteral("fs/aircraft/Cub/") + folder);
        fleet.add(QStringLiteral("fs/aircraft/Jet/") + folder);
    }
    const QString jetCfg = fleet.path("fs/aircraft/Jet/aircraft.cfg");
    const QString jetFolder = fleet.path("fs/aircraft/Jet");
    const QFileDevice::Permissions openToAll =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // A folder without write permission could not be emptied again. The guard is declared after
    // the fleet, so the permissions are back before the fleet is destroyed.
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(jetFolder, openToAll); });
    if (locked == QLatin1String("file"))
        QVERIFY(QFile::setPermissions(jetCfg, QFileDevice::ReadOwner));
    const auto repair = [&](bool dryRun) {
        QStringList args{"--sim", fleet.path("fs"), "check", "--repair"};
        if (dryRun)
            args << "--dry-run";
        // The locked folder needs a user whom permissions bind, so that case takes another way to
        // run the program, one that may not exist here; hence the optional result of both
        // branches.
        if (locked != QLatin1String("folder"))
            return std::optional(runCli(args));
        return hx::test::runCliUnprivileged(args);
    };
    if (locked == QLatin1String("folder")) {
#ifdef Q_OS_WIN
        QSKIP("a folder's rights are not set through permission bits on Windows");
#endif
        // Everyone may read the fleet and write Jet's aircraft.cfg, but nobody may add a file beside it.
        QVERIFY(QFile::setPermissions(fleet.root(), openToAll));
        // The file itself stays writable for everyone, so the refusal can come only from the
        // folder.
        QVERIFY(QFile::setPermissions(jetCfg, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ReadOther | QFileDevice::WriteOther));
        // openToAll gives the group and others no write permission, so taking it from the owner
        // leaves nobody who could create a file there.
        QVERIFY(QFile::setPermissions(
            jetFolder, QFileDevice::Permissions(openToAll).setFlag(QFileDevice::WriteOwner, false)));
    }
    // Printed fields double their backslashes, so the path has to be doubled too before it is
    // compared. Where paths use slashes the replacement finds nothing.
    out.replace("@jet", hx::fs::displayPath(jetCfg).toUtf8().replace("\\", "\\\\")); // printed escaped
    out.replace("@folder", hx::fs::displayPath(jetFolder).toUtf8().replace("\\", "\\\\"));
    // Taken after the permissions were set, since both the dry run and a refused repair are
    // measured against this state.
    const QByteArray before = hx::test::treeDigest(fleet.root());

    const std::optional<Run> dry = repair(true);
    if (!dry)
        QSKIP("no way here to run the console program as a user whom permissions bind");
    // This has to come before the real repair: the second run must start from the same files, or
    // its equal output would prove little.
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
    QCOMPARE(dry->code, code);
    QCOMPARE(dry->out, out);
    QCOMPARE(dry->err, err);

    // The result is used without a test of its own, because the same way of running already worked
    // for the dry run.
    const std::optional<Run> run = repair(false);
    QCOMPARE(run->code, dry->code);
    QCOMPARE(run->out, dry->out);
    QCOMPARE(run->err, dry->err);
    // An empty "locked" means that nothing stands in the way of the save, also in the row where
    // the duplicate title stays.
    const bool repaired = locked.isEmpty();
    QCOMPARE(fleet.exists("fs/aircraft/Jet/aircraft.cfg.hxb.0"), repaired);
    if (repaired) // the prolog line and CR LF ends came first: the backup holds the file with them
        QCOMPARE(fleet.read("fs/aircraft/Jet/aircraft.cfg.hxb.0"), "[Hangarix Prolog]\r\n" + jet);
    else
        QCOMPARE(hx::test::treeDigest(fleet.root()), before);
    // A last check looks at what is really left: 4 if nothing was repaired or if the repair itself
    // announced remaining errors, else 0. For the first row that is 0, for the duplicate title 4.
    QCOMPARE(runCli({"--sim", fleet.path("fs"), "check"}).code, !repaired || code == 4 ? 4 : 0);
}

// `--sim "C:\FS9\" scan` reaches the program as `--sim`, `C:\FS9" scan`: the folder is read with its
// backslash and the words after the quote as the arguments they were meant to be; where that cannot be
// told, nothing is guessed.
void TestCli::folderQuotedWithBackslash_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("meant"); // empty: refused with the arguments unchanged
    const QString cli = QStringLiteral("hangarix-cli");
    // Everything before the quote is the folder, which gets its backslash back. The rest is split
    // at blanks into arguments of its own.
    QTest::newRow("words after the quote")
        << QStringList{cli, "--sim", "C:\\FS 9\" scan"} << QStringList{cli, "--sim", "C:\\FS 9\\", "scan"};
    QTest::newRow("last argument") << QStringList{cli, "scan", "--sim", "C:\\FS9\""}
                                   << QStringList{cli, "scan", "--sim", "C:\\FS9\\"};
    // Two blanks between the words count as one gap, so no empty argument appears; the folder may
    // also be joined to the option with "=".
    QTest::newRow("joined to the option, several words")
        << QStringList{cli, "--sim=C:\\FS9\" scan  --filter cub"}
        << QStringList{cli, "--sim=C:\\FS9\\", "scan", "--filter", "cub"};
    QTest::newRow("no quote") << QStringList{cli, "--sim", "C:\\FS9", "scan"}
                              << QStringList{cli, "--sim", "C:\\FS9", "scan"};
    // A quote in the value of another option may be meant as it is, so only the folder option is
    // mended.
    QTest::newRow("a quote in another option")
        << QStringList{cli, "scan", "--filter", "a\" b"} << QStringList{cli, "scan", "--filter", "a\" b"};
    // After "--" the word --sim is plain text, and so is what follows it.
    QTest::newRow("after --") << QStringList{cli, "--", "--sim", "a\" b"}
                              << QStringList{cli, "--", "--sim", "a\" b"};
    // A second quote makes it unclear where the user's quoted parts began and ended, so the
    // arguments are refused instead of split.
    QTest::newRow("another quote follows")
        << QStringList{cli, "--sim", "C:\\FS9\" scan --filter \"cub"} << QStringList{};
    // A separate argument after the mangled one means that a later quote or blank has split the
    // line as well, so the original words cannot be told with certainty.
    QTest::newRow("more arguments follow")
        << QStringList{cli, "--sim", "C:\\FS9\" scan", "more"} << QStringList{};
}

void TestCli::folderQuotedWithBackslash()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, meant);
    const hx::Result<QStringList> mended = hx::commandline::mendQuotedFolder(given, "--sim");
    if (meant.isEmpty()) {
        QVERIFY(!mended);
        // The message shows the spelling that works: the folder in quotes without a backslash
        // before the closing one.
        QVERIFY2(mended.message().contains("--sim \"C:\\FS9\""), qPrintable(mended.message()));
    } else {
        QVERIFY2(mended, qPrintable(mended.message()));
        QCOMPARE(*mended, meant);
    }
}

// The same as a user types it into a Windows console: the command line goes to the program unsplit.
void TestCli::folderQuotedWithBackslashOnWindows()
{
#ifdef Q_OS_WIN
    TestFleet fleet({{QStringLiteral("fs/Aircraft/Cub/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Cub"})}});
    // The backslash at the end is the point of the test: in front of the closing quote it turns
    // that quote into a plain character.
    const QString folder = QDir::toNativeSeparators(fleet.path(QStringLiteral("fs"))) + QLatin1Char('\\');
    const auto run = [](const QString &commandLine) {
        QProcess process;
        process.setProgram(QStringLiteral(HX_CLI_PATH));
        // QProcess would quote an argument list correctly and so hide the case. Native arguments
        // are passed on as typed; the function exists only on Windows, which is why the whole body
        // is compiled only there.
        process.setNativeArguments(commandLine);
        process.start();
        // QVERIFY returns without a value and cannot be used in a lambda that returns a Run, so a
        // program that hangs for a minute ends the test with qFatal.
        if (!process.waitForFinished(60000))
            qFatal("hangarix-cli did not finish");
        return Run{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    };
    const Run scan = run(QStringLiteral("--sim \"%1\" scan").arg(folder));
    QCOMPARE(scan.code, 0);
    QCOMPARE(scan.out, QByteArray("active\tCub\tCub\t\t\n"));
    // Quotes around one word only open and close the quoted part again: the words still come out whole.
    const Run filtered = run(QStringLiteral("--sim \"%1\" scan --filter \"Cub\"").arg(folder));
    // The quote before Cub closes the part that --sim opened and the one after it opens a new one.
    // With no blank outside the quotes the program still gets a single argument to take apart.
    QCOMPARE(filtered.code, 0);
    QCOMPARE(filtered.out, QByteArray("active\tCub\tCub\t\t\n"));
    // Quoted words with a space between them come out split where the quote closed: nothing is guessed.
    const Run refused = run(QStringLiteral("--sim \"%1\" scan --filter \"Piper Cub\"").arg(folder));
    // The quote before Piper closes the first part, so the blank before Cub lies outside and
    // splits the line there. Cub arrives as a further argument, which is the case that is refused,
    // with the code for a wrong command line.
    QCOMPARE(refused.code, 2);
    QVERIFY2(refused.err.contains("holds a quote"), refused.err.constData());
    QVERIFY(refused.out.isEmpty());
#else
    QSKIP("the command line is split by the program itself only on Windows");
#endif
}

// Text reaches a Windows console a whole character at a time, however the writes cut it.
void TestCli::consoleHoldsBackSplitCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The count of leading bytes that can be written now; the rest would wait for the next write.
    QTest::addColumn<int>("whole");
    QTest::newRow("plain") << QByteArray("abc") << 3;
    QTest::newRow("empty") << QByteArray() << 0;
    // C3 announces a character of two bytes and the second is missing, so only the "a" goes out: 1
    // of 2 bytes.
    QTest::newRow("two-byte letter cut") << QByteArray("a\xC3") << 1;
    QTest::newRow("two-byte letter whole") << QByteArray("a\xC3\x9F") << 3;
    QTest::newRow("three-byte sign cut after two") << QByteArray("x\xE2\x82") << 1;
    QTest::newRow("three-byte sign whole") << QByteArray("\xE2\x82\xAC") << 3;
    // The explicit length of 3 cuts the last byte off. With nothing in front of the unfinished
    // character the result is 0.
    QTest::newRow("four-byte character cut after three") << QByteArray("\xF0\x9F\x9B\xA9", 3) << 0;
    QTest::newRow("four-byte character whole") << QByteArray("\xF0\x9F\x9B\xA9") << 4;
    // These bytes continue a character that never began. No later byte could complete them, so
    // waiting would hold them back for good, and all four go out.
    QTest::newRow("stray continuation bytes") << QByteArray("\x80\x80\x80\x80") << 4;
    // FF cannot begin a UTF-8 character, so it is passed on with the "a" and not held as an
    // unfinished one.
    QTest::newRow("a byte no character starts with") << QByteArray("a\xFF") << 2;
}

void TestCli::consoleHoldsBackSplitCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, whole);
    // The function only counts bytes and needs no console, so these rows run on each platform.
    QCOMPARE(hx::console::wholeCharacters(bytes), whole);
}

// The guiless main sets up a QCoreApplication, so the tests need no display. The moc file included
// next holds the meta-object code of a Q_OBJECT class declared in a source file; without it the
// program does not link.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
