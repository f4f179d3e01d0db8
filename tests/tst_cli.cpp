// hangarix-cli as a user runs it: the real program, its output and its exit codes.
#include "TestFleet.h"

#include "platform/FileSystem.h"

#include <QProcess>
#include <QtTest>

using hx::test::crlf;
using hx::test::TestFleet;

namespace {

struct Run
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(HX_CLI_PATH), args);
    if (!process.waitForFinished(60000))
        qFatal("hangarix-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanPrintsTheFleet();
    void scanNamesUnreadableFolders();
    void exitCodes_data();
    void exitCodes();
    void fleetCommands_data();
    void fleetCommands();
};

void TestCli::scanPrintsTheFleet()
{
    TestFleet fleet({{QStringLiteral("fs/Aircraft/Cub/aircraft.cfg"),
                      crlf({"[fltsim.0]", "ui_type = Piper\tCub \\ J3 ; mine", "ui_variation=Yellow",
                            "ui_manufacturer=Soci\xE9t\xE9"})},
                     {QStringLiteral("fs/aircraftRemoved/Old Timer/aircraft.cfg"),
                      crlf({"[fltsim.0]", "ui_type=Old", "ui_manufacturer=Ford"})}});
    const Run run =
        runCli({QStringLiteral("--sim"), fleet.path(QStringLiteral("fs")), QStringLiteral("scan")});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray("active\tCub\tPiper\\tCub \\\\ J3 ; mine\tYellow\tSoci\xC3\xA9t\xC3\xA9\n"
                                 "disabled\tOld Timer\tOld\t\tFord\n"));
    QVERIFY(run.err.isEmpty());
    // The global options may follow the command; --raw prints the bytes as stored.
    const Run raw = runCli({QStringLiteral("scan"), QStringLiteral("--raw"), QStringLiteral("--sim"),
                            fleet.path(QStringLiteral("fs"))});
    QCOMPARE(raw.code, 0);
    QVERIFY(raw.out.startsWith("active\tCub\tPiper\\tCub \\\\ J3 ; mine\tYellow\tSoci\xE9t\xE9\n"));
    // The scan is the window's own: the active file gained the prolog line, the disabled one did not.
    QVERIFY(fleet.read(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg")).startsWith("[Hangarix Prolog]\r\n"));
    QVERIFY(fleet.read(QStringLiteral("fs/aircraftRemoved/Old Timer/aircraft.cfg")).startsWith("[fltsim.0]"));
}

// An aircraft whose folder name is not valid text here is named on stderr, not silently dropped.
void TestCli::scanNamesUnreadableFolders()
{
    TestFleet fleet({{QStringLiteral("fs/Aircraft/Cub/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Cub"})}});
    const QString aircraft = fleet.path(QStringLiteral("fs/Aircraft"));
    if (!hx::test::addRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg", crlf({"[fltsim.0]"})))
        QSKIP("folder names of raw bytes are made with POSIX calls");
    const auto cleanUp =
        qScopeGuard([&] { hx::test::removeRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg"); });

    const Run run =
        runCli({QStringLiteral("--sim"), fleet.path(QStringLiteral("fs")), QStringLiteral("scan")});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("active\tCub\t"));
    QCOMPARE(run.out.count('\n'), 1);
    QVERIFY2(run.err.startsWith("Warning: left out the folder \"Caf\xEF\xBF\xBD\""), run.err.constData());
}

void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("help lists the commands") << QStringList{"--help"} << 0 << "demo DIR"
                                             << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "hangarix-cli "
                             << "";
    QTest::newRow("no command") << QStringList{} << 2 << ""
                                << "No command given";
    QTest::newRow("unknown command") << QStringList{"fly"} << 2 << ""
                                     << "Unknown command \"fly\"";
    QTest::newRow("unknown option") << QStringList{"--wings"} << 2 << ""
                                    << "wings";
    QTest::newRow("scan takes no arguments") << QStringList{"--sim", "@root", "scan", "x"} << 2 << ""
                                             << "no arguments";
    QTest::newRow("no aircraft folder") << QStringList{"--sim", "@root/empty", "scan"} << 3 << ""
                                        << "Could not find aircrafts directory \n\n@root/empty/aircraft/\n\n"
                                           "Please set the Flight Simulator Directory\n";
    QTest::newRow("removed-aircraft folder cannot be made")
        << QStringList{"--sim", "@root/blocked", "scan"} << 1 << ""
        << "Cannot create @root/blocked/aircraftRemoved/";
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    TestFleet fleet({{QStringLiteral("empty/"), {}},
                     {QStringLiteral("blocked/aircraft/"), {}},
                     {QStringLiteral("blocked/aircraftRemoved"), "a file in the folder's way"}});
    for (QString &arg : args)
        arg.replace(QStringLiteral("@root"), fleet.root());
    // Paths in messages are written as the platform writes them ("\" on Windows).
    const auto expected = [&](QString text) {
        return hx::fs::displayPath(text.replace(QStringLiteral("@root"), fleet.root()));
    };

    const Run run = runCli(args);
    QCOMPARE(run.code, code);
    QVERIFY2(QString::fromLocal8Bit(run.out).contains(expected(stdoutHas)), run.out.constData());
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(expected(stderrHas)), run.err.constData());
    if (code != 0)
        QVERIFY(run.out.isEmpty());
}

void TestCli::fleetCommands_data()
{
    QTest::addColumn<QStringList>("args"); // after --sim
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("errHas");
    QTest::addColumn<QString>("file");       // a file of the fixture afterwards ...
    QTest::addColumn<QByteArray>("fileHas"); // ... holds this (or, starting with "!", does not)

    const QString cub = QStringLiteral("fs/aircraft/Cub/aircraft.cfg");
    QTest::newRow("variations, UTF-8")
        << QStringList{"variations", "Cub"} << 0
        << QByteArray("active\t1\tCub\tYellow\tSoci\xC3\xA9t\xC3\xA9\nactive\t2\tCub\tRed\t \n"
                      "disabled\t3\tCub\tGreen\t \n")
        << "" << cub << QByteArray("[Hangarix Prolog]");
    QTest::newRow("variations, raw") << QStringList{"--raw", "variations", "cub"} << 0
                                     << QByteArray(
                                            "active\t1\tCub\tYellow\tSoci\xE9t\xE9\nactive\t2\tCub\tRed\t \n"
                                            "disabled\t3\tCub\tGreen\t \n")
                                     << "" << cub << QByteArray();
    QTest::newRow("set type takes UTF-8")
        << QStringList{"set", "Cub", "type", "Caf\u00e9 Cub"} << 0 << QByteArray() << "" << cub
        << QByteArray("[fltsim.1]\r\nui_type=Caf\xE9 Cub\r\n");
    QTest::newRow("set with --raw takes bytes")
        << QStringList{"set", "Cub", "Manufacturer", "Piper", "--raw"} << 0 << QByteArray() << "" << cub
        << QByteArray("ui_manufacturer=Piper\r\n");
    QTest::newRow("a character Windows-1252 lacks")
        << QStringList{"set", "Cub", "type", "Cub \u4e2d"} << 2 << QByteArray() << "U+4e2d" << cub
        << QByteArray("!\u4e2d");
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
    QTest::newRow("unknown field") << QStringList{"set", "Cub", "variation", "x"} << 2 << QByteArray()
                                   << "FIELD" << cub << QByteArray();
    QTest::newRow("disable with a namesake on the other side")
        << QStringList{"disable", "Racer", "Cub"} << 1 << QByteArray()
        << "Could not disable Racer: " << QStringLiteral("fs/aircraftRemoved/Cub/aircraft.cfg")
        << QByteArray("Cub");
    QTest::newRow("enable") << QStringList{"enable", "Old"} << 0 << QByteArray() << ""
                            << QStringLiteral("fs/aircraft/Old/aircraft.cfg") << QByteArray("Old");
    QTest::newRow("variation-disable")
        << QStringList{"variation-disable", "Cub", "2"} << 0 << QByteArray() << "" << cub
        << QByteArray("[removed fltsim.0]\r\nui_type=Cub\r\nui_variation=Red");
    QTest::newRow("variation-disable of every row refused")
        << QStringList{"variation-disable", "Cub", "1", "2"} << 1 << QByteArray()
        << "Cannot remove all variations.\nLast variation" << cub << QByteArray("!removed fltsim.1");
    QTest::newRow("a position not listed")
        << QStringList{"variation-disable", "Cub", "3"} << 2 << QByteArray() << "3 is not a position" << cub
        << QByteArray("!removed fltsim.1");
    QTest::newRow("variation-enable")
        << QStringList{"variation-enable", "Cub", "3"} << 0 << QByteArray() << "" << cub
        << QByteArray("[fltsim.2]\r\nui_type=Cub\r\nui_variation=Green");
    QTest::newRow("variation-set") << QStringList{"variation-set", "Cub", "2", "variation", "Rot"} << 0
                                   << QByteArray() << "" << cub << QByteArray("ui_variation=Rot\r\n");
}

void TestCli::fleetCommands()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QString, errHas);
    QFETCH(QString, file);
    QFETCH(QByteArray, fileHas);
    TestFleet fleet(
        {{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"),
          crlf({"[fltsim.0]", "ui_type=Cub", "ui_variation=Yellow", "ui_manufacturer=Soci\xE9t\xE9",
                "[fltsim.1]", "ui_type=Cub", "ui_variation=Red", "[removed fltsim.0]", "ui_type=Cub",
                "ui_variation=Green"})},
         {QStringLiteral("fs/aircraft/Racer/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Racer"})},
         {QStringLiteral("fs/aircraftRemoved/Racer/aircraft.cfg"), "an older Racer"},
         {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Old"})}});

    const Run run = runCli(QStringList{QStringLiteral("--sim"), fleet.path(QStringLiteral("fs"))} + args);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, out);
    QVERIFY2(QString::fromUtf8(run.err).contains(errHas), run.err.constData());
    if (errHas.isEmpty())
        QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QByteArray content = fleet.read(file);
    if (fileHas.startsWith('!'))
        QVERIFY(!content.contains(fileHas.mid(1)));
    else
        QVERIFY2(content.contains(fileHas), content.constData());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
