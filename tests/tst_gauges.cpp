// The gauge cleanup: which panel lines name gauges, the scan of the fleet's panels, the moves, the
// recoveries, the report file and the console command.
#include "TestFleet.h"

#include "cli/CliApp.h"
#include "cli/DemoInstallation.h"
#include "fleet/FleetScan.h"
#include "gauges/GaugeNames.h"
#include "gauges/GaugeRun.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QtTest>
#include <QXmlStreamReader>

using namespace hx;
using hx::test::crlf;
using hx::test::FixtureFile;
using hx::test::TestFleet;
using hx::test::treeDigest;

Q_DECLARE_METATYPE(QList<hx::test::FixtureFile>)

namespace {

FixtureFile aircraft(const QString &folder, const QByteArray &type = "Cub")
{
    return {folder + QStringLiteral("/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=" + type})};
}

FixtureFile panel(const QString &path, const QList<QByteArray> &lines)
{
    return {path, crlf(lines)};
}

FixtureFile file(const QString &path)
{
    return {path, "bytes of " + path.toUtf8()};
}

struct Run
{
    gauges::GaugeRunOutcome outcome = gauges::GaugeRunOutcome::Done;
    gauges::GaugeRunResult result;
    int steps = 0;
};

// A cleanup run as the window makes it: a fleet scan, then the run on its tables.
Run runCleanup(const QString &simulatorFolder, bool dryRun = false)
{
    const FleetPaths paths = FleetPaths::fromDirectoryBox(simulatorFolder);
    FleetCatalogue catalogue;
    scanFleet(paths, catalogue);
    Run run;
    gauges::GaugeRunInput input;
    input.simulatorFolder = simulatorFolder;
    input.fleetPaths = paths;
    input.catalogue = &catalogue;
    input.dryRun = dryRun;
    input.progressStep = [&run] { ++run.steps; };
    run.outcome = gauges::runGaugeCleanup(input, run.result);
    return run;
}

struct CliRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QStringList &args)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = cli::run(QStringList{QStringLiteral("hangarix-cli")} + args, out, err);
    return {code, out.data(), err.data()};
}

} // namespace

class TestGauges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gaugeLines_data();
    void gaugeLines();
    void cleanupRuns_data();
    void cleanupRuns();
    void missingNameKeepsItsWholeKey();
    void recoveryTakesTheFirstFolderInOrder();
    void orphanFallback_data();
    void orphanFallback();
    void secondRunFindsNothingToDo();
    void noAircraftAtAll();
    void reportParsesAndHoldsTheRows();
    void missingFolders();
    void failuresStopTheRun_data();
    void failuresStopTheRun();
    void dryRunChangesNothing();
    void corpusUtf16Panel();
};

void TestGauges::gaugeLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("name");
    QTest::newRow("file and gauge") << "gauge00=Alpha!Attitude, 10,10" << true << "Alpha";
    QTest::newRow("file alone") << "gauge02=Compass, 20,20" << true << "Compass";
    QTest::newRow("leading blank kept") << "gauge04= Alpha!Attitude" << true << " Alpha";
    QTest::newRow("indented line") << " \tgauge05=Beta!x, 1,1" << true << "Beta";
    QTest::newRow("! before ,") << "gauge06=A,b!c, 1,1" << true << "A,b";
    QTest::newRow("subfolder") << "gauge12=LVLD\\B767FMC!FMC, 0,0" << true << "LVLD\\B767FMC";
    QTest::newRow("capital G") << "Gauge00=Alpha!Attitude, 10,10" << false << "";
    QTest::newRow("commented out") << "//gauge00=Alpha!Attitude, 10,10" << false << "";
    QTest::newRow("no separator") << "gauge03=Clock" << false << "";
    QTest::newRow("no =") << "gauge07 Alpha!x" << false << "";
    QTest::newRow("separator before =") << "gauge08!x=Alpha" << false << "";
}

void TestGauges::gaugeLines()
{
    QFETCH(QString, line);
    QFETCH(bool, named);
    QFETCH(QString, name);
    const std::optional<QString> found =
        gauges::isGaugeLine(line) ? gauges::gaugeNameOf(line) : std::optional<QString>();
    QCOMPARE(found.has_value(), named);
    if (named)
        QCOMPARE(*found, name);
}

void TestGauges::cleanupRuns_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QList<int>>("counts"); // active, moved, recovered, missing
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const FixtureFile cub = aircraft(QStringLiteral("Aircraft/Cub"));
    const QString cubPanel = QStringLiteral("Aircraft/Cub/panel/panel.cfg");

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
    QTest::newRow("letter case ignored")
        << QList<FixtureFile>{cub, panel(cubPanel, {"gauge00=ALPHA!Attitude, 10,10"}),
                              file("Gauges/Alpha.gau")}
        << QList<int>{1, 0, 0, 0} << QStringList{"Gauges/Alpha.gau"} << QStringList{};
    QTest::newRow("ignored lines protect nothing")
        << QList<FixtureFile>{cub,
                              panel(cubPanel,
                                    {"Gauge00=Alpha!x, 1,1", "//gauge00=Alpha!x, 1,1", "gauge03=Alpha"}),
                              file("Gauges/Alpha.gau")}
        << QList<int>{0, 1, 0, 0} << QStringList{"GaugesRemoved/Alpha.gau"} << QStringList{};
    QTest::newRow("leading blank matches nothing")
        << QList<FixtureFile>{cub, panel(cubPanel, {"gauge04= Alpha!Attitude"}), file("Gauges/Alpha.gau")}
        << QList<int>{0, 1, 0, 1} << QStringList{"GaugesRemoved/Alpha.gau"} << QStringList{};
    QTest::newRow("panel folders respect letter case")
        << QList<FixtureFile>{cub,
                              panel("Aircraft/Cub/panel.ifr/panel.cfg", {"gauge00=A!x, 1,1"}),
                              panel("Aircraft/Cub/Panel.vfr/panel.cfg", {"gauge00=B!x, 1,1"}),
                              panel("Aircraft/Cub/panels/panel.cfg", {"gauge00=C!x, 1,1"}),
                              file("Gauges/A.gau"),
                              file("Gauges/B.gau"),
                              file("Gauges/C.gau")}
        << QList<int>{1, 2, 0, 0} << QStringList{"Gauges/A.gau", "GaugesRemoved/B.gau", "GaugesRemoved/C.gau"}
        << QStringList{};
    QTest::newRow("Wine letter case of panel.cfg and gauge files")
        << QList<FixtureFile>{cub, panel("Aircraft/Cub/panel/Panel.CFG", {"gauge00=alpha!x, 1,1"}),
                              file("Gauges/ALPHA.GAU")}
        << QList<int>{1, 0, 0, 0} << QStringList{"Gauges/ALPHA.GAU"} << QStringList{};
    QTest::newRow("one missing row per panel")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge00=Gone!a, 1,1", "gauge01=gone!b, 1,1"}),
                              aircraft("Aircraft/Racer"),
                              panel("Aircraft/Racer/panel/panel.cfg", {"gauge00=Gone, 1,1"}),
                              {"Gauges/"}}
        << QList<int>{0, 0, 0, 2} << QStringList{} << QStringList{};
    QTest::newRow("recovered from GaugesRemoved once, the copy stays")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge00=Alpha!a, 1,1"}),
                              aircraft("Aircraft/Racer"),
                              panel("Aircraft/Racer/panel/panel.cfg", {"gauge00=Alpha!b, 1,1"}),
                              file("GaugesRemoved/Alpha.gau"),
                              {"Gauges/"}}
        << QList<int>{1, 0, 1, 0} << QStringList{"Gauges/Alpha.gau", "GaugesRemoved/Alpha.gau"}
        << QStringList{};
    QTest::newRow("recovered from the aircraft's gauges under the panel's spelling")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge00=Special!a, 1,1"}),
                              file("Aircraft/Cub/gauges/SPECIAL.CAB"),
                              {"Gauges/"}}
        << QList<int>{1, 0, 1, 0} << QStringList{"Gauges/Special.cab", "Aircraft/Cub/gauges/SPECIAL.CAB"}
        << QStringList{};
    QTest::newRow("disabled aircraft protect their gauges")
        << QList<FixtureFile>{{"Aircraft/"},
                              aircraft("aircraftRemoved/Old"),
                              panel("aircraftRemoved/Old/panel/panel.cfg", {"gauge00=Alpha!a, 1,1"}),
                              file("Gauges/Alpha.gau")}
        << QList<int>{1, 0, 0, 0} << QStringList{"Gauges/Alpha.gau"} << QStringList{};
    QTest::newRow("fsfsconv subfolders only")
        << QList<FixtureFile>{{"Aircraft/"},
                              panel("Aircraft/fsfsconv/conv1/panel.cfg", {"gauge00=A!x, 1,1"}),
                              panel("Aircraft/fsfsconv/panel.cfg", {"gauge00=B!x, 1,1"}),
                              file("Gauges/A.gau"),
                              file("Gauges/B.gau")}
        << QList<int>{1, 1, 0, 0} << QStringList{"Gauges/A.gau", "GaugesRemoved/B.gau"} << QStringList{};
    QTest::newRow("old.gau.bak moves, folder x.gau counts but stays")
        << QList<FixtureFile>{{"Aircraft/"}, file("Gauges/old.gau.bak"), {"Gauges/x.gau/"}}
        << QList<int>{1, 1, 0, 0} << QStringList{"GaugesRemoved/old.gau.bak", "Gauges/x.gau"}
        << QStringList{};
#ifndef Q_OS_WIN
    QTest::newRow("hidden gauge file neither counted, moved nor matched")
        << QList<FixtureFile>{cub, panel(cubPanel, {"gauge00=.h!x, 1,1"}), file("Gauges/.h.gau")}
        << QList<int>{0, 0, 0, 1} << QStringList{"Gauges/.h.gau"} << QStringList{};
#endif
    QByteArray utf16("\xff\xfe", 2);
    for (const char c : QByteArray("[Window00]\r\ngauge00=Alpha!Attitude, 10,10\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    QTest::newRow("UTF-16 panel.cfg")
        << QList<FixtureFile>{cub, {cubPanel, utf16}, file("Gauges/Alpha.gau")} << QList<int>{1, 0, 0, 0}
        << QStringList{"Gauges/Alpha.gau"} << QStringList{};
    QTest::newRow("gauges in subfolders are found, never candidates")
        << QList<FixtureFile>{cub,
                              panel(cubPanel, {"gauge12=LVLD\\B767FMC!FMC, 0,0",
                                               "gauge13=boeing/Eicas!x, 1,1", "gauge14=LVLD\\Gone!x, 1,1"}),
                              file("Gauges/lvld/b767fmc.GAU"), file("Gauges/Boeing/EICAS.cab"),
                              file("GaugesRemoved/LVLD/Gone.gau")}
        << QList<int>{0, 0, 0, 1} << QStringList{"Gauges/lvld/b767fmc.GAU", "Gauges/Boeing/EICAS.cab"}
        << QStringList{"Gauges/LVLD/Gone.gau", "Gauges/Gone.gau"};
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
    QCOMPARE(run.outcome, gauges::GaugeRunOutcome::Done);
    const gauges::GaugeRunResult &r = run.result;
    QCOMPARE((QList<int>{r.activeCount(), r.movedCount, r.recoveredCount, r.missingCount}), counts);
    QCOMPARE(r.missingGauges.size(), r.missingCount);
    for (const QString &path : present)
        QVERIFY2(fleet.exists(path), qPrintable(path));
    for (const QString &path : absent)
        QVERIFY2(!fleet.exists(path), qPrintable(path));
    // A move keeps the bytes; a recovery copies them.
    for (const QString &moved : r.moved)
        QCOMPARE(fleet.read("GaugesRemoved/" + moved), "bytes of Gauges/" + moved.toUtf8());
    for (const gauges::RecoveredGauge &g : r.recovered) {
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
    const gauges::MissingGaugesRow row = run.result.missingGauges.rows().value(0);
    QCOMPARE(row.gaugeFile, QString::fromLatin1(name.left(20)));
    QCOMPARE(row.aircraft, QStringLiteral("Caf\u00e9 Cub"));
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
    for (const gauges::RecoveredGauge &g : run.result.recovered)
        sources += QDir::fromNativeSeparators(g.source).mid(fleet.root().size() + 1);
    QCOMPARE(sources,
             (QStringList{"GaugesRemoved/A.gau", "Aircraft/Cub/panel/B.cab", "Aircraft/Cub/gauges/C.gau"}));
    QCOMPARE(fleet.entries("Gauges"), (QStringList{"A.gau", "B.cab", "C.gau"}));
}

void TestGauges::orphanFallback_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QString>("failingRename"); // a gauge file whose move is made to fail
    QTest::addColumn<int>("found");
    QTest::addColumn<QStringList>("moved");
    QTest::newRow("c.cab moves in place of c.gau")
        << QList<FixtureFile>{file("Gauges/c.gau"), file("Gauges/c.cab"), file("GaugesRemoved/c.gau")}
        << QString() << 2 << QStringList{"c.cab"};
    QTest::newRow("taken in another letter case")
        << QList<FixtureFile>{file("Gauges/c.gau"), file("GaugesRemoved/C.GAU")} << QString() << 1
        << QStringList{};
    QTest::newRow("both taken: found count drops")
        << QList<FixtureFile>{file("Gauges/c.gau"), file("Gauges/c.cab"), file("GaugesRemoved/c.gau"),
                              file("GaugesRemoved/c.cab")}
        << QString() << 0 << QStringList{};
    QTest::newRow("d.cab tried twice under its own name")
        << QList<FixtureFile>{file("Gauges/d.cab")} << QStringLiteral("d.cab") << 0 << QStringList{};
}

void TestGauges::orphanFallback()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QString, failingRename);
    QFETCH(int, found);
    QFETCH(QStringList, moved);
    TestFleet fleet(files);
    fleet.add(QStringLiteral("Aircraft/"));
    const QStringList before = fleet.entries("Gauges");
    int attempts = 0;
    fs::setFaultHook([&](fs::FaultPoint point, const QString &path) {
        const bool fail =
            point == fs::FaultPoint::Rename && !failingRename.isEmpty() && path.endsWith(failingRename);
        attempts += fail;
        return fail;
    });
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });

    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.result.foundCount, found);
    QCOMPARE(run.result.moved, moved);
    QCOMPARE(run.result.movedCount, int(moved.size()));
    if (!failingRename.isEmpty())
        QCOMPARE(attempts, 2);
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
    const Run first = runCleanup(fleet.root());
    QCOMPARE((QList<int>{first.result.movedCount, first.result.recoveredCount, first.result.missingCount}),
             (QList<int>{1, 1, 1}));
    const Run second = runCleanup(fleet.root());
    QCOMPARE((QList<int>{second.result.activeCount(), second.result.movedCount, second.result.recoveredCount,
                         second.result.missingCount}),
             (QList<int>{1, 0, 0, 1}));
    QCOMPARE(second.result.missingGauges.rows().value(0).gaugeFile, QStringLiteral("Gone"));
    QVERIFY(fleet.read("Aircraft/missingGauges.xml").contains("GaugeFile=\"Gone\""));
}

void TestGauges::noAircraftAtAll()
{
    TestFleet fleet({{"Aircraft/"},
                     panel("Aircraft/fsfsconv/p/panel.cfg", {"gauge00=Kept!x, 1,1"}),
                     file("Gauges/Kept.gau"),
                     file("Gauges/a.gau"),
                     file("Gauges/b.cab")});
    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.steps, 0);
    QCOMPARE(run.result.activeCount(), 1);
    QCOMPARE(run.result.movedCount, 2);
    QCOMPARE(fleet.entries("Gauges"), QStringList{"Kept.gau"});
}

void TestGauges::reportParsesAndHoldsTheRows()
{
    TestFleet fleet({aircraft("Aircraft/Cub", "Caf\xe9 & <Cub> \"1\""),
                     panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=Gone!a, 1,1", "gauge01=M\xfc"
                                                                                   "de&Co\tX!b, 1,1"}),
                     aircraft("Aircraft/Racer", "Racer"),
                     {"Gauges/"}});
    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.steps, 2);
    const QByteArray xml = fleet.read("Aircraft/missingGauges.xml");
    for (const char c : xml)
        QVERIFY2(uchar(c) < 128, "the report is plain ASCII");
    QVERIFY(xml.contains("Caf&#233; &amp; &lt;Cub&gt; &quot;1&quot;"));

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
    QCOMPARE(run.outcome, gauges::GaugeRunOutcome::NoGaugesFolder);
    QVERIFY(noGauges.exists("GaugesRemoved"));
    QVERIFY(!noGauges.exists("Aircraft/missingGauges.xml"));
    const CliRun cli = runCli({"--sim", noGauges.root(), "gauges"});
    QCOMPARE(cli.code, int(cli::ExitMissingFolder));
    QVERIFY(cli.err.startsWith("Could not find GAUGES directory"));
    QVERIFY(!cli.err.contains('<'));
    QVERIFY(cli.out.isEmpty());

    // No aircraft folder: no panel can be read, so nothing is judged unused, created or written.
    TestFleet noAircraft({file("Gauges/a.gau")});
    const FleetPaths paths = FleetPaths::fromDirectoryBox(noAircraft.root());
    const FleetCatalogue empty;
    gauges::GaugeRunInput input{noAircraft.root(), paths, &empty, false, {}};
    gauges::GaugeRunResult result;
    QCOMPARE(gauges::runGaugeCleanup(input, result), gauges::GaugeRunOutcome::NoAircraftFolder);
    QCOMPARE(noAircraft.entries(""), (QStringList{"Gauges"}));
    QCOMPARE(runCli({"--sim", noAircraft.root(), "gauges", "--dry-run"}).code, int(cli::ExitMissingFolder));
}

void TestGauges::failuresStopTheRun_data()
{
    QTest::addColumn<QString>(
        "failing"); // file name whose write is made to fail, or "GaugesRemoved" as a file
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("moved"); // whether the orphan was moved before the failure
    QTest::newRow("removed-gauges folder cannot be made") << "GaugesRemoved"
                                                          << "Cannot create " << false;
    QTest::newRow("recovered gauge cannot be written") << "Gauges/Alpha.gau"
                                                       << "Cannot " << false;
    QTest::newRow("report cannot be written") << "Aircraft/missingGauges.xml"
                                              << "Cannot " << true;
}

void TestGauges::failuresStopTheRun()
{
    QFETCH(QString, failing);
    QFETCH(QString, message);
    QFETCH(bool, moved);
    TestFleet fleet({aircraft("Aircraft/Cub"),
                     panel("Aircraft/Cub/panel/panel.cfg", {"gauge00=Alpha!a, 1,1"}),
                     file("Aircraft/Cub/panel/Alpha.gau"), file("Gauges/Unused.gau")});
    if (failing == QLatin1String("GaugesRemoved"))
        fleet.add(failing, "a file in the way");
    const QString failingPath = fleet.path(failing);
    fs::setFaultHook([&](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::StageWrite && QDir::cleanPath(path) == QDir::cleanPath(failingPath);
    });
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });

    try {
        runCleanup(fleet.root());
        QFAIL("the run went on");
    } catch (const FileError &e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
    QCOMPARE(fleet.exists("Gauges/Unused.gau"), !moved);
    QVERIFY(!fleet.exists("Aircraft/missingGauges.xml"));
    QCOMPARE(runCli({"--sim", fleet.root(), "gauges"}).code, int(cli::ExitFailed));
}

void TestGauges::dryRunChangesNothing()
{
    TestFleet fleet;
    const QString sim = fleet.path(QStringLiteral("sim"));
    demo::writeDemoInstallation(sim, 40);
    // First scan adds the prolog lines: the dry run must not, and must still print what the run will.
    const QByteArray before = treeDigest(fleet.root());
    const CliRun dry = runCli({"--sim", sim, "gauges", "--dry-run"});
    QCOMPARE(dry.code, int(cli::ExitOk));
    QCOMPARE(treeDigest(fleet.root()), before);
    QVERIFY(!QFileInfo::exists(sim + "/GaugesRemoved"));

    const CliRun real = runCli({"--sim", sim, "gauges"});
    QCOMPARE(real.code, int(cli::ExitOk));
    QCOMPARE(dry.out, real.out);
    QVERIFY(treeDigest(fleet.root()) != before);
    // The demo has moves, recoveries and missing references; each line names one.
    const QList<QByteArray> lines = real.out.split('\n');
    QVERIFY(lines.value(0).startsWith("active\t"));
    for (const QByteArray kind : {"moved\t", "recovered\t", "missing\t"}) {
        const qsizetype detailed = std::count_if(lines.begin() + 4, lines.end(),
                                                 [&](const QByteArray &l) { return l.startsWith(kind); });
        const QByteArray countLine = *std::find_if(lines.begin(), lines.begin() + 4,
                                                   [&](const QByteArray &l) { return l.startsWith(kind); });
        QCOMPARE(QByteArray::number(detailed), countLine.mid(kind.size()));
        QVERIFY2(detailed > 0, kind.constData());
    }
    for (const QByteArray &line : lines.mid(4)) {
        if (line.startsWith("moved\t"))
            QVERIFY(QFileInfo::exists(sim + "/GaugesRemoved/" + QString::fromUtf8(line.mid(6))));
    }
}

void TestGauges::corpusUtf16Panel()
{
    const QString source =
        QStringLiteral(HX_CORPUS_DIR "/aircraft/sparkcell-mooney-g1000-utf16/panel/panel.cfg");
    if (!QFileInfo::exists(source))
        QSKIP("corpus not present");
    QFile in(source);
    QVERIFY(in.open(QIODevice::ReadOnly));
    TestFleet fleet({aircraft("Aircraft/Mooney"),
                     {"Aircraft/Mooney/panel/panel.cfg", in.readAll()},
                     file("Gauges/G1000.gau"),
                     file("Gauges/SimIcons.gau"),
                     file("Gauges/n_number_plaque.gau")});
    const Run run = runCleanup(fleet.root());
    QCOMPARE(run.result.movedCount, 0);
    QCOMPARE(fleet.entries("Gauges"), (QStringList{"G1000.gau", "SimIcons.gau", "n_number_plaque.gau"}));
}

QTEST_GUILESS_MAIN(TestGauges)
#include "tst_gauges.moc"
