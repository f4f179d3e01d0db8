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
    QCOMPARE(run.out, QByteArray("active\tCub\tPiper\\tCub \\\\ J3 ; mine\tYellow\tSoci\xE9t\xE9\n"
                                 "disabled\tOld Timer\tOld\t\tFord\n"));
    QVERIFY(run.err.isEmpty());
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

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
