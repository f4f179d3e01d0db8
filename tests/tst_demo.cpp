// SPDX-License-Identifier: GPL-3.0-or-later

// The demo installation: what `hangarix-cli demo` writes, and that it never writes over a user's files.
#include "support/CliRunner.h"
#include "support/TestFleet.h"

#include "cli/CliApp.h"
#include "core/check/FleetCheck.h"
#include "demo/DemoInstallation.h"
#include "platform/FileError.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QtTest>

using hx::test::CliRun;
using hx::test::runCliInProcess;
using hx::test::TestFleet;
using hx::test::treeDigest;

namespace {

// Gives bare names sorted by name, not paths. A folder that does not exist gives an empty list.
QStringList subfolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Joins the files so that one search covers the whole fleet. Folders without an aircraft.cfg, such
// as the converter's, are passed over in silence.
QByteArray allAircraftCfgs(const QString &aircraftFolder)
{
    QByteArray all;
    for (const QString &name : subfolders(aircraftFolder)) {
        QFile file(aircraftFolder + '/' + name + QStringLiteral("/aircraft.cfg"));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

// Writes demo installations into temporary folders, by writeDemoInstallation() and by the command,
// and inspects the result: its contents, its repeatability, what the fleet check finds in it, and
// that a refused or failed run leaves nothing behind.
class TestDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAnInstallation();
    void sameBytesOnEveryRun();
    void checksCleanButForItsSeededDefects_data();
    void checksCleanButForItsSeededDefects();
    void refusesAFolderThatHoldsAnInstallation_data();
    void refusesAFolderThatHoldsAnInstallation();
    void command_data();
    void command();
};

void TestDemo::writesAnInstallation()
{
    TestFleet fleet;
    const QString sim = fleet.path(QStringLiteral("new/sim")); // the folder is made when missing
    hx::demo::writeDemoInstallation(sim, 12);

    const QStringList aircraft = subfolders(sim + QStringLiteral("/Aircraft"));
    QCOMPARE(aircraft.size(), 13); // 12 aircraft and the converter's folder
    for (const QString &name : aircraft) {
        // Each folder must be either an aircraft or the converter's, never both or neither. For
        // fsfsconv the comparison is false != true, for an aircraft true != false.
        const bool isAircraft = QFileInfo::exists(sim + "/Aircraft/" + name + "/aircraft.cfg");
        QVERIFY2(isAircraft != (name == QLatin1String("fsfsconv")), qPrintable(name));
    }
    QDirIterator converterPanels(sim + QStringLiteral("/Aircraft/fsfsconv"), {QStringLiteral("panel.cfg")},
                                 QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(converterPanels.hasNext());
    // The disabled aircraft come on top of the 12 asked for.
    QCOMPARE(subfolders(sim + QStringLiteral("/aircraftRemoved")).size(), 2);
    const QStringList gauges = QDir(sim + QStringLiteral("/Gauges")).entryList(QDir::Files);
    QVERIFY(gauges.contains(QStringLiteral("OldRadio.gau")));
    QVERIFY(!gauges.filter(QStringLiteral(".cab")).isEmpty());

    // The variety the program has to cope with, present even in a small fleet.
    const QByteArray cfgs = allAircraftCfgs(sim + QStringLiteral("/Aircraft"));
    // One aircraft showing each of these is enough. The \xe9 and \xf3 are single Windows-1252
    // bytes, and the first needle also proves a CR LF line end. The last three are a remark behind
    // a value and both kinds of comment line.
    for (const QByteArray &needle : {QByteArray("Soci\xe9t\xe9 A\xe9rienne\r\n"), QByteArray("Aviaci\xf3n"),
                                     QByteArray("[forcefeedback]"), QByteArray("[flight_tuning]"),
                                     QByteArray("[WEIGHT_AND_BALANCE]"), QByteArray("[weight_and_balance]"),
                                     QByteArray(" ; my favourite"), QByteArray("\n// "), QByteArray("\n; ")})
        QVERIFY2(cfgs.contains(needle), needle.constData());
    // \xc3\xa9 is how UTF-8 would write the \xe9 searched for above.
    QVERIFY(!cfgs.contains("\xc3\xa9")); // single bytes, not UTF-8
    QVERIFY(cfgs.contains("[fltsim.4]"));
    QVERIFY(!cfgs.contains("[fltsim.5]"));
    // Counts the files with bare LF line ends. The converter's folder has no aircraft.cfg, so
    // open() fails there and it is not counted; without that test its empty content would pass for
    // an LF file.
    int lfOnly = 0;
    for (const QString &name : aircraft) {
        QFile file(sim + "/Aircraft/" + name + "/aircraft.cfg");
        if (file.open(QIODevice::ReadOnly) && !file.readAll().contains('\r'))
            ++lfOnly;
    }
    QVERIFY(lfOnly >= 1 && lfOnly <= 3);
}

void TestDemo::sameBytesOnEveryRun()
{
    // The folders a and b differ in name, so the content must not depend on where it is written.
    // The third, with one aircraft more, shows that the digest does notice a difference.
    TestFleet fleet;
    hx::demo::writeDemoInstallation(fleet.path(QStringLiteral("a")), 30);
    hx::demo::writeDemoInstallation(fleet.path(QStringLiteral("b")), 30);
    hx::demo::writeDemoInstallation(fleet.path(QStringLiteral("c")), 31);
    QCOMPARE(treeDigest(fleet.path(QStringLiteral("a"))), treeDigest(fleet.path(QStringLiteral("b"))));
    QVERIFY(treeDigest(fleet.path(QStringLiteral("a"))) != treeDigest(fleet.path(QStringLiteral("c"))));
}

void TestDemo::checksCleanButForItsSeededDefects_data()
{
    // `findings` must be listed in sorted order, because the test sorts what it found before
    // comparing.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("enableDisabled");  // the disabled aircraft moved into Aircraft before the check
    QTest::addColumn<QStringList>("findings"); // kind, folder and section of each, TAB between

    // The panel converter's folder holds no aircraft.cfg and is no aircraft: it is not named.
    const QStringList seeded{
        "broken-alias\tSA_Colibri_210\tfltsim.0",        "duplicate-title\tCessna 172 Skyhawk Bush\tfltsim.1",
        "duplicate-title\tCessna_172_Skyhawk\tfltsim.0", "missing-air\tHispano HA-200 Saeta\tfltsim.0",
        "missing-texture\tDHC2 Beaver\tfltsim.2",        "numbering-gap\tBell_206B_JetRanger\tfltsim.3",
    };
    // mid(1, 2) picks the two duplicate-title entries: both aircraft that share the title are
    // already among the first three.
    QTest::newRow("three aircraft: the title") << 3 << false << seeded.mid(1, 2);
    QTest::newRow("twelve: every defect") << 12 << false << seeded;
    // The same list is expected as for twelve, so neither the further aircraft nor the enabled
    // ones may bring a finding of their own.
    QTest::newRow("forty, the disabled ones enabled") << 40 << true << seeded;
}

// Every folder and file the demo's aircraft.cfg files name is there, in the letter cases installers use,
// and the alias lines lead where they should: the check finds the seeded defects and nothing else.
void TestDemo::checksCleanButForItsSeededDefects()
{
    QFETCH(int, count);
    QFETCH(bool, enableDisabled);
    QFETCH(QStringList, findings);
    TestFleet fleet;
    const QString sim = fleet.path(QStringLiteral("sim"));
    hx::demo::writeDemoInstallation(sim, count);
    if (enableDisabled) {
        // The rename fails when the target exists, so this also proves that no disabled aircraft
        // has the folder name of an enabled one.
        for (const QString &name : subfolders(sim + QStringLiteral("/aircraftRemoved")))
            QVERIFY(QDir().rename(sim + "/aircraftRemoved/" + name, sim + "/Aircraft/" + name));
    }

    const hx::check::CheckRun run = hx::check::checkFleet(hx::FleetPaths::fromDirectoryBox(sim));
    // Comes before the comparison, since the findings of a run that was not completed would prove
    // nothing.
    QVERIFY(run.outcome.isDone());
    QStringList found;
    // Builds the same TAB-separated form as the expected lines, for example "missing-texture",
    // folder, "fltsim.2".
    for (const hx::check::Finding &f : run.result.findings)
        found += hx::check::kindName(f.kind) + '\t' + f.folder + '\t' + QString::fromLatin1(f.section);
    found.sort();
    QCOMPARE(found, findings);
}

void TestDemo::refusesAFolderThatHoldsAnInstallation_data()
{
    QTest::addColumn<QString>("existing");
    QTest::newRow("Aircraft") << QStringLiteral("Aircraft/Cub/aircraft.cfg");
    // On a file system that tells letter cases apart, AIRCRAFT is not the folder the demo would
    // create, so looking for the exact name would miss it.
    QTest::newRow("aircraft in another letter case") << QStringLiteral("AIRCRAFT/Cub/aircraft.cfg");
    QTest::newRow("empty Aircraft folder") << QStringLiteral("Aircraft/");
    // Gauges alone is enough for a refusal, here in lower case as well.
    QTest::newRow("Gauges") << QStringLiteral("gauges/OldRadio.gau");
}

void TestDemo::refusesAFolderThatHoldsAnInstallation()
{
    QFETCH(QString, existing);
    TestFleet fleet;
    fleet.add(existing, "[fltsim.0]\r\ntitle=Mine\r\n");
    // Compared after the exception, to prove that the refusal comes before anything is written.
    const QByteArray before = treeDigest(fleet.root());

    QVERIFY_THROWS_EXCEPTION(hx::FileError, hx::demo::writeDemoInstallation(fleet.root(), 12));
    QCOMPARE(treeDigest(fleet.root()), before);
}

void TestDemo::command_data()
{
    QTest::addColumn<QStringList>("args"); // "@" stands for a fresh temporary folder holding a file "file"
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("aircraft"); // written when the command succeeds; -1 for help

    using hx::cli::ExitFailed;
    using hx::cli::ExitOk;
    using hx::cli::ExitUsage;
    QTest::newRow("help") << QStringList{"demo", "--help"} << int(ExitOk) << -1;
    // Without --aircraft the command writes 12.
    QTest::newRow("default count") << QStringList{"demo", "@/sim"} << int(ExitOk) << 12;
    QTest::newRow("count given") << QStringList{"demo", "@/sim", "--aircraft", "3"} << int(ExitOk) << 3;
    // The option may also stand before the folder.
    QTest::newRow("count with =") << QStringList{"demo", "--aircraft=1", "@/sim"} << int(ExitOk) << 1;
    QTest::newRow("no folder") << QStringList{"demo"} << int(ExitUsage) << 0;
    QTest::newRow("two folders") << QStringList{"demo", "@/sim", "@/sim2"} << int(ExitUsage) << 0;
    QTest::newRow("zero aircraft") << QStringList{"demo", "@/sim", "--aircraft", "0"} << int(ExitUsage) << 0;
    QTest::newRow("negative") << QStringList{"demo", "@/sim", "--aircraft", "-4"} << int(ExitUsage) << 0;
    QTest::newRow("not a number") << QStringList{"demo", "@/sim", "--aircraft", "many"} << int(ExitUsage)
                                  << 0;
    QTest::newRow("count missing") << QStringList{"demo", "@/sim", "--aircraft"} << int(ExitUsage) << 0;
    QTest::newRow("unknown option") << QStringList{"demo", "@/sim", "--wings"} << int(ExitUsage) << 0;
    // The arguments are valid here and the writing fails, because a file cannot contain a folder.
    // Hence ExitFailed and not ExitUsage.
    QTest::newRow("folder inside a file") << QStringList{"demo", "@/file/sim"} << int(ExitFailed) << 0;
}

void TestDemo::command()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(int, aircraft);
    TestFleet fleet;
    fleet.add(QStringLiteral("file"), "not a folder");
    const QString sim = fleet.path(QStringLiteral("sim"));
    // "@/sim" becomes the temporary root followed by /sim, a path that the table could not know in
    // advance.
    for (QString &arg : args)
        arg.replace(QLatin1Char('@'), fleet.root());

    const CliRun run = runCliInProcess(args);
    QCOMPARE(run.code, code);
    // Must be tested before the exit code, because help ends with ExitOk too but writes no
    // installation.
    if (aircraft < 0) { // help
        QVERIFY(run.out.contains("demo DIR [--aircraft N]"));
        QVERIFY(!QFileInfo::exists(sim));
    } else if (code == hx::cli::ExitOk) {
        QVERIFY(run.err.isEmpty());
        // Success is reported in a single line that names the folder in the platform's own
        // notation.
        QCOMPARE(run.out.count('\n'), 1);
        QVERIFY(run.out.contains(QDir::toNativeSeparators(sim).toLocal8Bit()));
        // One more than asked for, because the converter's folder lies among the aircraft: 12
        // gives 13.
        QCOMPARE(subfolders(sim + QStringLiteral("/Aircraft")).size(), aircraft + 1);
    } else {
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFileInfo::exists(sim)); // nothing written on a usage error
    }
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
