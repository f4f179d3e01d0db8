// Backups of aircraft.cfg: the list the restore page and the console show, restoring one backup with its
// safety copy, and Reclaim all.
#include "TestFleet.h"

#include "backup/BackupList.h"
#include "backup/Restore.h"
#include "cli/CliApp.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

using namespace hx;
using hx::test::FixtureFile;
using hx::test::TestFleet;

namespace {

const QString kCub = QStringLiteral("fs/Aircraft/Cub/");

// The Cub's folder: aircraft.cfg holds "current", each backup its own number ("v0", "v1", ...), and the
// safety copy of an earlier restore "safety".
TestFleet cubWith(const QStringList &backups)
{
    TestFleet fleet({{kCub + QStringLiteral("aircraft.cfg"), "current"}});
    for (const QString &name : backups) {
        if (name.endsWith(QLatin1Char('/')))
            fleet.add(kCub + name);
        else
            fleet.add(kCub + name,
                      name.endsWith(QLatin1String(".11")) ? "safety" : "v" + name.section('.', -1).toUtf8());
    }
    return fleet;
}

QStringList names(const QList<backuplist::BackupEntry> &backups)
{
    QStringList out;
    for (const backuplist::BackupEntry &b : backups)
        out << b.name;
    return out;
}

// Every file of the folder with its content, for comparing a folder before and after.
QMap<QString, QByteArray> snapshot(const TestFleet &fleet, const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : fleet.entries(folder)) {
        if (QFileInfo(fleet.path(folder + name)).isFile())
            files.insert(name, fleet.read(folder + name));
        else
            files.insert(name, "<folder>");
    }
    return files;
}

bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Gives a file Wine's hidden attribute; false where the file system keeps no such attributes.
bool hideAsWineDoes(const QString &path)
{
#ifdef Q_OS_LINUX
    return ::setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", "0x2", 3, 0) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

struct CliRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QString &simulator, const QStringList &args)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = cli::run(
        QStringList{QStringLiteral("hangarix-cli"), QStringLiteral("--sim"), simulator} + args, out, err);
    return {code, out.data(), err.data()};
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { fs::setFaultHook({}); }

    void listOrder_data();
    void listOrder();
    void listIncludesHiddenBackups();
    void captions_data();
    void captions();
    void captionUsesTheFilesLocalTime();

    void restore_data();
    void restore();
    void restoreTwiceKeepsOnlyTheLastSafetyCopy();
    void restoreRefusesWhatIsNotListed_data();
    void restoreRefusesWhatIsNotListed();
    void failingCopy_data();
    void failingCopy();

    void reclaimAll();
    void reclaimStopsAtTheFirstFailure();

    void cli_data();
    void cli();
    void cliListsBackups();
};

void TestBackup::listOrder_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("original only") << QStringList{"aircraft.cfg.hxb.0"} << QStringList{"aircraft.cfg.hxb.0"};
    QTest::newRow("by name, not by number")
        << QStringList{"aircraft.cfg.hxb.2", "aircraft.cfg.hxb.11", "aircraft.cfg.hxb.0",
                       "aircraft.cfg.hxb.10", "aircraft.cfg.hxb.1"}
        << QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.10",
                       "aircraft.cfg.hxb.11", "aircraft.cfg.hxb.2"};
    QTest::newRow("folders and any letter case, without regard to case")
        << QStringList{"AIRCRAFT.CFG.HXB.4", "aircraft.cfg.hxb.3/", "aircraft.cfg.hxb.0",
                       "Aircraft.Cfg.Hxb.10"}
        << QStringList{"aircraft.cfg.hxb.0", "Aircraft.Cfg.Hxb.10", "aircraft.cfg.hxb.3/",
                       "AIRCRAFT.CFG.HXB.4"};
    QTest::newRow("other names are no backups")
        << QStringList{"aircraft.cfg.hxb", "aircraft.cfg.bak", "aircraft.cfg.hxb.1", "panel.cfg.hxb.0"}
        << QStringList{"aircraft.cfg.hxb.1"};
    QTest::newRow("never saved") << QStringList{} << QStringList{};
}

void TestBackup::listOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, listed);
    TestFleet fleet = cubWith(present);
    // A read-only backup is a backup like any other.
    if (!present.isEmpty() && !present.first().endsWith(QLatin1Char('/')))
        QVERIFY(QFile::setPermissions(fleet.path(kCub + present.first()), QFileDevice::ReadOwner));

    QStringList expected;
    for (const QString &name : listed)
        expected << (name.endsWith(QLatin1Char('/')) ? name.chopped(1) : name);
    QCOMPARE(names(backuplist::listBackups(fleet.path(kCub))), expected);
}

void TestBackup::listIncludesHiddenBackups()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1"});
    if (!hideAsWineDoes(fleet.path(kCub + "aircraft.cfg.hxb.1")))
        QSKIP("this file system keeps no DOS attributes");
    QVERIFY(!fs::listEntries(fleet.path(kCub)).contains(QStringLiteral("aircraft.cfg.hxb.1")));
    QCOMPARE(names(backuplist::listBackups(fleet.path(kCub))),
             (QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1"}));
}

void TestBackup::captions_data()
{
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("caption");

    const QDate day(2026, 12, 15);
    QTest::newRow("original, afternoon")
        << QDateTime(day, QTime(18, 20, 49)) << true
        << "aircraft.cfg.hxb.0    ;    15.12.26 18:20:49   (The original file)";
    QTest::newRow("later backup") << QDateTime(day, QTime(9, 5, 7)) << false
                                  << "aircraft.cfg.hxb.0    ;    15.12.26 09:05:07";
    QTest::newRow("at midnight the time is left out")
        << QDateTime(day, QTime(0, 0)) << false << "aircraft.cfg.hxb.0    ;    15.12.26";
    QTest::newRow("a second after midnight")
        << QDateTime(day, QTime(0, 0, 1)) << true
        << "aircraft.cfg.hxb.0    ;    15.12.26 00:00:01   (The original file)";
}

void TestBackup::captions()
{
    QFETCH(QDateTime, modified);
    QFETCH(bool, first);
    QFETCH(QString, caption);
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(backuplist::backupCaption({QStringLiteral("aircraft.cfg.hxb.0"), modified}, first, german),
             caption);
}

// The date shown is the file's last change as the clock on the wall read it.
void TestBackup::captionUsesTheFilesLocalTime()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1"});
    const QDateTime midnight(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime evening(QDate(2025, 3, 1), QTime(21, 30, 15));
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.0"), midnight));
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.1"), evening));

    const auto backups = backuplist::listBackups(fleet.path(kCub));
    QCOMPARE(backups.size(), 2);
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(backuplist::backupCaption(backups.at(0), true, german),
             QStringLiteral("aircraft.cfg.hxb.0    ;    01.03.25   (The original file)"));
    QCOMPARE(backuplist::backupCaption(backups.at(1), false, german),
             QStringLiteral("aircraft.cfg.hxb.1    ;    01.03.25 21:30:15"));
    QCOMPARE(backuplist::isoLocal(backups.at(1).modified), QStringLiteral("2025-03-01T21:30:15"));
}

void TestBackup::restore_data()
{
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("config");

    const QStringList ring{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.2",
                           "aircraft.cfg.hxb.10"};
    QTest::newRow("number 2") << ring << "aircraft.cfg.hxb.2" << QByteArray("v2");
    QTest::newRow("the original") << ring << "aircraft.cfg.hxb.0" << QByteArray("v0");
    QTest::newRow("over an earlier safety copy")
        << ring + QStringList{"aircraft.cfg.hxb.11"} << "aircraft.cfg.hxb.10" << QByteArray("v10");
    // The safety copy itself: its content comes back and the configuration it replaces takes its name.
    QTest::newRow("the safety copy itself")
        << ring + QStringList{"aircraft.cfg.hxb.11"} << "aircraft.cfg.hxb.11" << QByteArray("safety");
}

void TestBackup::restore()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, config);
    TestFleet fleet = cubWith(backups);
    auto expected = snapshot(fleet, kCub);
    expected[QStringLiteral("aircraft.cfg")] = config;
    expected[QStringLiteral("aircraft.cfg.hxb.11")] = "current";

    restore::restoreBackup(fleet.path(kCub), chosen);

    // Every numbered backup is still there with its content; only aircraft.cfg and the safety copy changed.
    QCOMPARE(snapshot(fleet, kCub), expected);
}

void TestBackup::restoreTwiceKeepsOnlyTheLastSafetyCopy()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.2"});
    restore::restoreBackup(fleet.path(kCub), QStringLiteral("aircraft.cfg.hxb.2"));
    restore::restoreBackup(fleet.path(kCub), QStringLiteral("aircraft.cfg.hxb.2"));
    QCOMPARE(fleet.read(kCub + "aircraft.cfg"), QByteArray("v2"));
    QCOMPARE(fleet.read(kCub + "aircraft.cfg.hxb.11"), QByteArray("v2"));
    QCOMPARE(fleet.read(kCub + "aircraft.cfg.hxb.2"), QByteArray("v2"));
}

void TestBackup::restoreRefusesWhatIsNotListed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("aircraft.cfg itself") << "aircraft.cfg"
                                         << "is not a backup of the aircraft";
    QTest::newRow("a backup that is not there") << "aircraft.cfg.hxb.5"
                                                << "is not a backup of the aircraft";
    QTest::newRow("another aircraft's backup") << "../Racer/aircraft.cfg.hxb.0"
                                               << "is not a backup of the aircraft";
    QTest::newRow("another spelling") << "AIRCRAFT.CFG.HXB.1"
                                      << "is not a backup of the aircraft";
    QTest::newRow("a listed folder") << "aircraft.cfg.hxb.3"
                                     << "aircraft.cfg.hxb.3";
}

void TestBackup::restoreRefusesWhatIsNotListed()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.3/"});
    fleet.add(QStringLiteral("fs/Aircraft/Racer/aircraft.cfg.hxb.0"), "racer");
    const auto before = snapshot(fleet, kCub);

    try {
        restore::restoreBackup(fleet.path(kCub), name);
        QFAIL("restored what is no backup");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(error), qPrintable(e.message()));
    }
    QCOMPARE(snapshot(fleet, kCub), before);
}

void TestBackup::failingCopy_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("failingFile");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("safety");

    // A safety copy that cannot be made leaves everything as it was.
    QTest::newRow("safety copy not written") << int(fs::FaultPoint::StageWrite) << "aircraft.cfg.hxb.11"
                                             << QByteArray("current") << QByteArray("safety");
    QTest::newRow("safety copy not put in place") << int(fs::FaultPoint::Commit) << "aircraft.cfg.hxb.11"
                                                  << QByteArray("current") << QByteArray("safety");
    // aircraft.cfg that cannot be replaced keeps its content; the safety copy stays made.
    QTest::newRow("aircraft.cfg not written") << int(fs::FaultPoint::StageWrite) << "aircraft.cfg"
                                              << QByteArray("current") << QByteArray("current");
    QTest::newRow("aircraft.cfg not put in place")
        << int(fs::FaultPoint::Commit) << "aircraft.cfg" << QByteArray("current") << QByteArray("current");
}

void TestBackup::failingCopy()
{
    QFETCH(int, point);
    QFETCH(QString, failingFile);
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, safety);
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2", "aircraft.cfg.hxb.11"});
    auto expected = snapshot(fleet, kCub);
    expected[QStringLiteral("aircraft.cfg")] = config;
    expected[QStringLiteral("aircraft.cfg.hxb.11")] = safety;
    fs::setFaultHook([&](fs::FaultPoint at, const QString &path) {
        return int(at) == point && QFileInfo(path).fileName() == failingFile;
    });

    QVERIFY_THROWS_EXCEPTION(FileError,
                             restore::restoreBackup(fleet.path(kCub), QStringLiteral("aircraft.cfg.hxb.2")));
    fs::setFaultHook({});
    // No cut-off file and no temporary file is left.
    QCOMPARE(snapshot(fleet, kCub), expected);
}

void TestBackup::reclaimAll()
{
    TestFleet fleet({{QStringLiteral("fs/Aircraft/Cub/aircraft.cfg"), "cub now"},
                     {QStringLiteral("fs/Aircraft/Cub/aircraft.cfg.hxb.0"), "cub original"},
                     {QStringLiteral("fs/Aircraft/Cub/aircraft.cfg.hxb.1"), "cub earlier"},
                     {QStringLiteral("fs/Aircraft/Wine/Aircraft.cfg"), "wine now"},
                     {QStringLiteral("fs/Aircraft/Wine/AIRCRAFT.CFG.HXB.0"), "wine original"},
                     {QStringLiteral("fs/Aircraft/Racer/aircraft.cfg"), "racer now"},
                     {QStringLiteral("fs/Aircraft/Racer/aircraft.cfg.hxb.1"), "racer earlier"},
                     {QStringLiteral("fs/Aircraft/aircraft.cfg.hxb.0"), "a stray file"},
                     {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), "old now"},
                     {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg.hxb.0"), "old original"}});
    const auto racer = snapshot(fleet, QStringLiteral("fs/Aircraft/Racer/"));
    const auto old = snapshot(fleet, QStringLiteral("fs/aircraftRemoved/Old/"));

    restore::reclaimAll(fleet.path(QStringLiteral("fs/Aircraft/")));

    QCOMPARE(fleet.read(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg")), QByteArray("cub original"));
    QCOMPARE(fleet.read(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg.hxb.1")), QByteArray("cub earlier"));
    // Names are found in any letter case and written back as stored.
    QCOMPARE(fleet.entries(QStringLiteral("fs/Aircraft/Wine")),
             (QStringList{"AIRCRAFT.CFG.HXB.0", "Aircraft.cfg"}));
    QCOMPARE(fleet.read(QStringLiteral("fs/Aircraft/Wine/Aircraft.cfg")), QByteArray("wine original"));
    // No original: untouched. Disabled aircraft: untouched.
    QCOMPARE(snapshot(fleet, QStringLiteral("fs/Aircraft/Racer/")), racer);
    QCOMPARE(snapshot(fleet, QStringLiteral("fs/aircraftRemoved/Old/")), old);
    QCOMPARE(fleet.read(QStringLiteral("fs/Aircraft/aircraft.cfg.hxb.0")), QByteArray("a stray file"));
}

void TestBackup::reclaimStopsAtTheFirstFailure()
{
    TestFleet fleet;
    for (const char *name : {"A", "B", "C"}) {
        fleet.add(QStringLiteral("fs/Aircraft/%1/aircraft.cfg").arg(name), "now");
        fleet.add(QStringLiteral("fs/Aircraft/%1/aircraft.cfg.hxb.0").arg(name), "original");
    }
    const QString aircraft = fleet.path(QStringLiteral("fs/Aircraft/"));
    const QList<restore::ReclaimItem> plan = restore::reclaimPlan(aircraft);
    QCOMPARE(plan.size(), 3);
    const QString failing = plan.at(1).config;
    fs::setFaultHook([&](fs::FaultPoint at, const QString &path) {
        return at == fs::FaultPoint::Commit && path == failing;
    });

    QVERIFY_THROWS_EXCEPTION(FileError, restore::reclaimAll(aircraft));
    const auto content = [&](int i) {
        return fleet.read(QStringLiteral("fs/Aircraft/%1/aircraft.cfg").arg(plan.at(i).folderName));
    };
    QCOMPARE(content(0), QByteArray("original"));
    QCOMPARE(content(1), QByteArray("now"));
    QCOMPARE(content(2), QByteArray("now"));
}

void TestBackup::cli_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("errHas");
    QTest::addColumn<QByteArray>("config"); // Cub's aircraft.cfg afterwards

    QTest::newRow("restore") << QStringList{"restore", "Cub", "aircraft.cfg.hxb.2"} << 0 << QByteArray() << ""
                             << QByteArray("v2");
    QTest::newRow("restore, folder in another letter case")
        << QStringList{"restore", "cub", "aircraft.cfg.hxb.0"} << 0 << QByteArray() << "" << QByteArray("v0");
    QTest::newRow("restore a name that is not listed")
        << QStringList{"restore", "Cub", "aircraft.cfg"} << 1 << QByteArray() << "is not a backup"
        << QByteArray("current");
    QTest::newRow("restore through a path")
        << QStringList{"restore", "../Aircraft/Cub", "aircraft.cfg.hxb.0"} << 1 << QByteArray()
        << "cannot be a folder name: it holds the character /" << QByteArray("current");
    QTest::newRow("restore with a drive colon")
        << QStringList{"restore", "C:Cub", "aircraft.cfg.hxb.0"} << 1 << QByteArray()
        << "cannot be a folder name: it holds the character :" << QByteArray("current");
    QTest::newRow("restore in a missing folder")
        << QStringList{"restore", "Jet", "aircraft.cfg.hxb.0"} << 3 << QByteArray()
        << "There is no aircraft folder \"Jet\"" << QByteArray("current");
    QTest::newRow("restore without a name")
        << QStringList{"restore", "Cub"} << 2 << QByteArray() << "--help" << QByteArray("current");
    QTest::newRow("reclaim-all without --yes")
        << QStringList{"reclaim-all"} << 2 << QByteArray("Cub\taircraft.cfg.hxb.0\n")
        << "Add --yes to give the 1 aircraft listed" << QByteArray("current");
    QTest::newRow("reclaim-all --yes") << QStringList{"reclaim-all", "--yes"} << 0
                                       << QByteArray("Cub\taircraft.cfg.hxb.0\n") << "" << QByteArray("v0");
    QTest::newRow("backups of a missing folder")
        << QStringList{"backups", "Jet"} << 3 << QByteArray() << "Jet" << QByteArray("current");
}

void TestBackup::cli()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QString, errHas);
    QFETCH(QByteArray, config);
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2"});
    fleet.add(QStringLiteral("fs/Aircraft/Racer/aircraft.cfg"), "racer");
    const auto racer = snapshot(fleet, QStringLiteral("fs/Aircraft/Racer/"));

    const CliRun run = runCli(fleet.path(QStringLiteral("fs")), args);
    QVERIFY2(run.code == code, run.err.constData());
    QCOMPARE(run.out, out);
    QVERIFY2(errHas.isEmpty() ? run.err.isEmpty() : QString::fromUtf8(run.err).contains(errHas),
             run.err.constData());
    QCOMPARE(fleet.read(kCub + "aircraft.cfg"), config);
    QCOMPARE(fleet.exists(kCub + "aircraft.cfg.hxb.11"),
             code == 0 && args.first() == QLatin1String("restore"));
    QCOMPARE(snapshot(fleet, QStringLiteral("fs/Aircraft/Racer/")), racer);
}

void TestBackup::cliListsBackups()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.10", "aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2"});
    QVERIFY(
        setModified(fleet.path(kCub + "aircraft.cfg.hxb.0"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))));
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.10"), QDateTime(QDate(2025, 6, 7), QTime(0, 0))));
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.2"),
                        QDateTime(QDate(2025, 6, 8), QTime(23, 59, 59))));

    const CliRun run =
        runCli(fleet.path(QStringLiteral("fs")), {QStringLiteral("backups"), QStringLiteral("Cub")});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray("aircraft.cfg.hxb.0\t2024-01-02T03:04:05\toriginal\n"
                                 "aircraft.cfg.hxb.10\t2025-06-07T00:00:00\t\n"
                                 "aircraft.cfg.hxb.2\t2025-06-08T23:59:59\t\n"));

    const CliRun none =
        runCli(fleet.path(QStringLiteral("fs")), {QStringLiteral("backups"), QStringLiteral("Cub/..")});
    QCOMPARE(none.code, 1);
    QVERIFY(none.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
