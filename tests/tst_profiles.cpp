// SPDX-License-Identifier: GPL-3.0-or-later

// Fleet profiles: the store, the plan that switches the fleet to a profile, the moves that carry it out,
// and the console's profile command.
#include "support/CliRunner.h"
#include "support/TestFleet.h"

#include "core/fleet/FleetProfiles.h"
#include "platform/FileError.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/fs/Rename.h"
#include "platform/fs/StagedFile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace hx;
using hx::test::aircraftCfg;
using hx::test::crlf;
using hx::test::FixtureFile;
using hx::test::runCliInProcess;
using hx::test::TestFleet;
using hx::test::treeDigest;

namespace {

// The text becomes the first field of the only fltsims entry, so fixtures given different texts
// get different aircraft.cfg contents. Rows use that to tell namesakes apart, such as "old b"
// beside the base fleet's B.
QByteArray cfg(const QByteArray &type)
{
    return aircraftCfg({.fltsims = {{type}}});
}

// Active A, B and c; disabled D and E; fsfsconv is the panel converter's folder, not an aircraft.
QList<FixtureFile> baseFleet()
{
    // The loop turns "aircraft/A" into fs/aircraft/A/aircraft.cfg and also uses "aircraft/A" as
    // its type. The lower-case c is deliberate test data: it sorts after B when letter case is
    // ignored, but after D when names are compared by character code, and both orders occur in the
    // expectations below.
    QList<FixtureFile> files;
    for (const char *name :
         {"aircraft/A", "aircraft/B", "aircraft/c", "aircraftRemoved/D", "aircraftRemoved/E"})
        files.append({QStringLiteral("fs/%1/aircraft.cfg").arg(QLatin1String(name)), cfg(name)});
    // With no aircraft.cfg in it, aircraftIn skips this folder. A plan must neither move it nor
    // accept it as a profile's aircraft.
    files.append({QStringLiteral("fs/aircraft/fsfsconv/readme.txt"), "not an aircraft"});
    return files;
}

// The order of the list is kept, so comparing the result also checks how the store sorts its
// profiles.
QStringList names(const QList<FleetProfile> &profiles)
{
    QStringList result;
    for (const FleetProfile &profile : profiles)
        result.append(profile.name);
    return result;
}

// A folder counts as an aircraft here when aircraft.cfg lies directly in it. The order is that of
// fleet.entries, which the expectations take to be by character code: A, D, c.
QStringList aircraftIn(const TestFleet &fleet, const QString &folder)
{
    QStringList result;
    for (const QString &name : fleet.entries(folder)) {
        if (fleet.exists(folder + QLatin1Char('/') + name + QStringLiteral("/aircraft.cfg")))
            result.append(name);
    }
    return result;
}

// `profile apply P` as a dry run, then as the run itself, with `run` (the console run with the arguments it
// is given): the dry run changes nothing and prints exactly what the run prints, exit code included. The
// run's output goes to `real`.
void dryRunThenRun(const TestFleet &fleet, const std::function<hx::test::CliRun(const QStringList &)> &run,
                   hx::test::CliRun &real)
{
    // The helper returns void because QCOMPARE leaves the enclosing function with a bare return,
    // hence the reference parameter for the result. A failed comparison ends just this helper, so
    // a caller has to ask QTest::currentTestFailed() before it goes on.
    const QString sim = fleet.path(QStringLiteral("fs"));
    const QByteArray digest = treeDigest(sim);
    const hx::test::CliRun dry = run({"profile", "apply", "P", "--dry-run"});
    // Compared before the real run, which may move folders and so change the digest for a
    // legitimate reason.
    QCOMPARE(treeDigest(sim), digest);
    real = run({"profile", "apply", "P"});
    QCOMPARE(dry.out, real.out);
    QCOMPARE(dry.err, real.err);
    QCOMPARE(dry.code, real.code);
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the table for the test of
// the same name, and init and cleanup surround each row. The tests work on real folders made by
// TestFleet and share nothing but the process-wide store path and fault hook, which cleanup
// resets.
class TestProfiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void storeRoundTrip();
    void renameAndDelete_data();
    void renameAndDelete();
    void damagedStoreIsKept_data();
    void damagedStoreIsKept();
    void storeLocationIsSharedByWindowAndConsole();
    void planAndApply_data();
    void planAndApply();
    void partlyFailedApplyNamesBothSides();
    void dryRunFailsWhereTheRunFails_data();
    void dryRunFailsWhereTheRunFails();
    void dryRunAsAnUnprivilegedUser_data();
    void dryRunAsAnUnprivilegedUser();
    void killedSavesLeaveNothingBehind();
    void namesFromTheStorePrintEscaped();
    void aliasDependantsAreNamedNotRefused();
    void consoleCommands();
    void consoleUsageErrors_data();
    void consoleUsageErrors();

private:
    // Owns the folder that holds the store. A fresh one is made for each row, so no profile saved
    // by one row is seen by the next.
    std::unique_ptr<QTemporaryDir> m_storeDir;
    // Path of the store inside m_storeDir. The file does not exist until something saves to it,
    // which consoleUsageErrors relies on.
    QString m_store;
};

void TestProfiles::init()
{
    m_storeDir = std::make_unique<QTemporaryDir>();
    m_store = m_storeDir->path() + QStringLiteral("/profiles.json");
    // The path is static state of FleetProfiles, so it applies to all store objects in this
    // process, including those made by commands run through runCliInProcess. That is why a test
    // can save a profile directly and then apply it from the console.
    FleetProfiles::setFileForTests(m_store);
}

// Runs after a failed test too. A failing QCOMPARE returns early and may skip a test's own
// resetting of the fault hook, and a hook left in place would make later tests fail for no reason
// of their own.
void TestProfiles::cleanup()
{
    fs::setFaultHook({});
    FleetProfiles::setFileForTests({});
    m_storeDir.reset();
}

void TestProfiles::storeRoundTrip()
{
    TestFleet fleet;
    fleet.add(QStringLiteral("one/"));
    fleet.add(QStringLiteral("two/"));
    const QString one = fleet.path(QStringLiteral("one"));
    {
        // Surrounding spaces are dropped from the name, so this profile is expected back as
        // "weekend". The folders are given out of order on purpose, to show that the store sorts
        // them.
        FleetProfiles profiles(one);
        QVERIFY(profiles.save(QStringLiteral("  weekend  "), {"Cub", "beaver", "Aztec"}, false).isDone());
        QVERIFY(profiles.save(QStringLiteral("Airliners"), {"B737"}, false).isDone());
        QVERIFY(FleetProfiles(fleet.path(QStringLiteral("two")))
                    .save(QStringLiteral("Other"), {"X"}, false)
                    .isDone());
    }

    // Another store object, as after a restart, and the simulator folder spelt another way.
    const FleetProfiles again(one + QStringLiteral("/./"));
    const QList<FleetProfile> listed = again.list();
    // Both lists are sorted without regard to letter case. By character code the folders would
    // come out as Aztec, Cub, beaver, since capitals precede small letters.
    QCOMPARE(names(listed), (QStringList{"Airliners", "weekend"}));
    QCOMPARE(listed.at(1).folders, (QStringList{"Aztec", "beaver", "Cub"}));
    // Profiles belong to one simulator folder: a name saved for "two" must not show up under
    // "one", although both are in the same file.
    QCOMPARE(names(FleetProfiles(fleet.path(QStringLiteral("two"))).list()), QStringList{"Other"});
    // The folder "three" was never added to the fleet or the store. A simulator the store does not
    // know has an empty list, which is not an error.
    QCOMPARE(names(FleetProfiles(fleet.path(QStringLiteral("three"))).list()), QStringList());

    // A name in use, in any letter case, is replaced only when asked.
    const QByteArray before = fs::readFile(m_store);
    FleetProfiles profiles(one);
    const Outcome refused = profiles.save(QStringLiteral("WEEKEND"), {"Other"}, false);
    QCOMPARE(refused.kind, Outcome::Refused);
    QVERIFY(refused.message.contains(QLatin1String("weekend")));
    QCOMPARE(fs::readFile(m_store), before);
    // Replacing takes over the new spelling along with the new folders, so the list shows WEEKEND
    // once instead of both spellings. find still answers to "weekend".
    QVERIFY(profiles.save(QStringLiteral("WEEKEND"), {"Other"}, true).isDone());
    QCOMPARE(names(profiles.list()), (QStringList{"Airliners", "WEEKEND"}));
    QCOMPARE(profiles.find(QStringLiteral("weekend"))->folders, QStringList{"Other"});
    // Once the spaces are trimmed no name is left, and a profile needs one.
    QCOMPARE(profiles.save(QStringLiteral("   "), {}, false).kind, Outcome::Refused);

    // A store that cannot be read is reported, not taken for an empty one.
    const QByteArray kept = fs::readFile(m_store);
    fs::setFaultHook([](fs::FaultPoint point, const QString &) { return point == fs::FaultPoint::Read; });
    QVERIFY_THROWS_EXCEPTION(FileError, (void)profiles.list());
    // A save has to read the other profiles before it writes the file anew. If it took the failed
    // read for an empty store, writing would lose all of them.
    QVERIFY_THROWS_EXCEPTION(FileError, (void)profiles.save(QStringLiteral("New"), {"A"}, false));
    // The hook fails reads of any path, so it is taken out before the test reads the file back
    // itself.
    fs::setFaultHook({});
    QCOMPARE(fs::readFile(m_store), kept);
}

void TestProfiles::renameAndDelete_data()
{
    // The first text of action is the verb and the rest are its arguments: two names for rename,
    // one for delete. The column after holds the names expected in the store, in sorted order.
    QTest::addColumn<QStringList>("action");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("rename") << QStringList{"rename", "Bush", "Seaplanes"} << int(Outcome::Done)
                            << QStringList{"Airliners", "Seaplanes"};
    // Names are compared without letter case, so the check for a name in use must leave out the
    // profile being renamed. Otherwise changing Bush to BUSH would be refused as a clash with
    // itself.
    QTest::newRow("rename to its own name in other letters")
        << QStringList{"rename", "bush", "BUSH"} << int(Outcome::Done) << QStringList{"Airliners", "BUSH"};
    QTest::newRow("rename onto another profile") << QStringList{"rename", "Bush", "airliners"}
                                                 << int(Outcome::Refused) << QStringList{"Airliners", "Bush"};
    QTest::newRow("rename a profile that is not there")
        << QStringList{"rename", "Gliders", "X"} << int(Outcome::Refused) << QStringList{"Airliners", "Bush"};
    QTest::newRow("delete, letter case ignored")
        << QStringList{"delete", "bush"} << int(Outcome::Done) << QStringList{"Airliners"};
    QTest::newRow("delete a profile that is not there")
        << QStringList{"delete", "Gliders"} << int(Outcome::Refused) << QStringList{"Airliners", "Bush"};
}

void TestProfiles::renameAndDelete()
{
    QFETCH(QStringList, action);
    QFETCH(int, kind);
    QFETCH(QStringList, after);

    TestFleet fleet;
    FleetProfiles profiles(fleet.root());
    QVERIFY(profiles.save(QStringLiteral("Bush"), {"Cub", "Beaver"}, false).isDone());
    QVERIFY(profiles.save(QStringLiteral("Airliners"), {"B737"}, false).isDone());

    const Outcome outcome = action.first() == QLatin1String("rename")
                                ? profiles.rename(action.at(1), action.at(2))
                                : profiles.remove(action.at(1));
    QCOMPARE(int(outcome.kind), kind);
    // A message is there exactly when the change was refused; success is silent.
    QCOMPARE(outcome.message.isEmpty(), kind == Outcome::Done);
    // A second store object reads the file again, which shows that the change reached the disk and
    // not just the object that made it.
    QCOMPARE(names(FleetProfiles(fleet.root()).list()), after);
    // A renamed profile keeps its aircraft.
    if (after.size() == 2 && after.at(1) != QLatin1String("Bush"))
        QCOMPARE(profiles.find(after.at(1))->folders, (QStringList{"Beaver", "Cub"}));
}

void TestProfiles::damagedStoreIsKept_data()
{
    // The rows go from the outside in: text that does not parse, a wrong top level, a wrong list,
    // then missing or mistyped entries deep inside. Each level has to be checked, because a wrong
    // part that was skipped would be lost at the next save.
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("not JSON") << QByteArray("{\"simulators\": [");
    // An empty file is damage, whereas a file that does not exist is a normal start: the first
    // save in storeRoundTrip begins without one.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("no object") << QByteArray("[]");
    QTest::newRow("simulators no list") << QByteArray(R"({"simulators": {}})");
    QTest::newRow("simulator without folder") << QByteArray(R"({"simulators": [{"profiles": []}]})");
    QTest::newRow("profile without name")
        << QByteArray(R"({"simulators": [{"folder": "/x", "profiles": [{"aircraft": []}]}]})");
    QTest::newRow("aircraft not texts")
        << QByteArray(R"({"simulators": [{"folder": "/x", "profiles": [{"name": "a", "aircraft": [1]}]}]})");
}

// A store that makes no sense is named and left alone: a save never replaces it with an empty one.
void TestProfiles::damagedStoreIsKept()
{
    QFETCH(QByteArray, content);
    fs::writeFileAtomically(m_store, content);

    FleetProfiles profiles(QStringLiteral("/x"));
    // Written out instead of using QVERIFY_THROWS_EXCEPTION because the message is checked as
    // well: it must name the store's path, so that the user knows which file to mend.
    try {
        (void)profiles.list();
        QFAIL("a damaged store was read as a good one");
    } catch (const FileError &error) {
        QVERIFY2(error.message().contains(fs::displayPath(m_store)), qPrintable(error.message()));
    }
    QVERIFY_THROWS_EXCEPTION(FileError, (void)profiles.save(QStringLiteral("New"), {"A"}, false));
    // The last row does hold a profile named "a" for /x, but the whole store is rejected before
    // any name is looked up.
    QVERIFY_THROWS_EXCEPTION(FileError, (void)profiles.remove(QStringLiteral("a")));
    QCOMPARE(fs::readFile(m_store), content);
}

void TestProfiles::storeLocationIsSharedByWindowAndConsole()
{
    // Undoes the redirection made by init, so that storeFile works out the real location.
    FleetProfiles::setFileForTests({});
    const QString appName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Hangarix"));
    const QString window = FleetProfiles::storeFile();
    QCoreApplication::setApplicationName(QStringLiteral("hangarix-cli"));
    const QString console = FleetProfiles::storeFile();
    // Put back before the first check, since a failing QCOMPARE would return and leave the wrong
    // application name to the tests that follow.
    QCoreApplication::setApplicationName(appName);

    // The location must not depend on the application name. Were it taken from there, the window
    // and the console would each keep profiles the other cannot see.
    QCOMPARE(console, window);
    QVERIFY2(window.endsWith(QLatin1String("/Hangarix/profiles.json")), qPrintable(window));
#ifndef Q_OS_WIN
    // Beside the window's settings, in the tests' own configuration folder.
    QCOMPARE(window, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Hangarix/profiles.json"));
    QVERIFY(window.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
#endif
}

void TestProfiles::planAndApply_data()
{
    // Columns after profile state what the plan must hold, and activeAfter what is on disk once it
    // was applied. A folder can be in two of them: a move known to fail is listed in toDisable or
    // toEnable and again in blocked.
    QTest::addColumn<QList<FixtureFile>>("more");
    QTest::addColumn<QStringList>("profile");
    QTest::addColumn<QStringList>("toDisable");
    QTest::addColumn<QStringList>("toEnable");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("namesakes");
    QTest::addColumn<QStringList>("blocked");
    QTest::addColumn<QStringList>("activeAfter");

    const QList<FixtureFile> none;
    // Of the active A, B and c the profile keeps A, so B and c go; of the disabled D and E it
    // wants D. E is neither active nor wanted and appears nowhere.
    QTest::newRow("switch") << none << QStringList{"A", "D"} << QStringList{"B", "c"} << QStringList{"D"}
                            << QStringList() << QStringList() << QStringList() << QStringList{"A", "D"};
    // The profile's spellings find folders in any letter case, but the plan names them as they are
    // on disk: "C" keeps c active and "d" enables D.
    QTest::newRow("folders in another letter case")
        << none << QStringList{"a", "C", "d"} << QStringList{"B"} << QStringList{"D"} << QStringList()
        << QStringList() << QStringList() << QStringList{"A", "D", "c"};
    // "Gone" and "gone" are one missing folder, reported once in the first spelling. fsfsconv
    // exists, yet without aircraft.cfg it counts as missing too.
    QTest::newRow("folders that no longer exist")
        << none << QStringList{"A", "B", "c", "Gone", "gone", "fsfsconv"} << QStringList() << QStringList()
        << QStringList{"Gone", "fsfsconv"} << QStringList() << QStringList() << QStringList{"A", "B", "c"};
    QTest::newRow("an empty profile") << none << QStringList() << QStringList{"A", "B", "c"} << QStringList()
                                      << QStringList() << QStringList() << QStringList() << QStringList();
    // The active A already satisfies the profile, so the disabled a is not enabled, which could
    // not work anyway with A in the way. It is reported as a namesake that stays behind.
    QTest::newRow("an active folder of the profile with a disabled namesake")
        << QList<FixtureFile>{{"fs/aircraftRemoved/a/aircraft.cfg", cfg("old a")}}
        << QStringList{"A", "B", "c"} << QStringList() << QStringList() << QStringList() << QStringList{"a"}
        << QStringList() << QStringList{"A", "B", "c"};
    // B is still to be disabled but cannot move, because aircraftRemoved holds b. It therefore
    // remains active although the profile leaves it out.
    QTest::newRow("a folder to disable whose namesake is disabled")
        << QList<FixtureFile>{{"fs/aircraftRemoved/b/aircraft.cfg", cfg("old b")}} << QStringList{"A", "c"}
        << QStringList{"B"} << QStringList() << QStringList() << QStringList() << QStringList{"B"}
        << QStringList{"A", "B", "c"};
    // The check for a taken name looks at folders of any kind: aircraft/e holds just a readme and
    // still blocks E.
    QTest::newRow("a folder to enable whose name is taken by a non-aircraft")
        << QList<FixtureFile>{{"fs/aircraft/e/readme.txt", "not an aircraft"}}
        << QStringList{"A", "B", "c", "E"} << QStringList() << QStringList{"E"} << QStringList()
        << QStringList() << QStringList{"E"} << QStringList{"A", "B", "c"};
#ifndef Q_OS_WIN
    // Folders whose names differ only in letter case, as Linux keeps them: the simulator's Windows could
    // not hold two of them in one folder, so of two moving the same way the second stays.
    QTest::newRow("two folders to disable in other letter case")
        << QList<FixtureFile>{{"fs/aircraft/X/aircraft.cfg", cfg("X")},
                              {"fs/aircraft/x/aircraft.cfg", cfg("x")}}
        << QStringList{"A", "B", "c"} << QStringList{"X", "x"} << QStringList() << QStringList()
        << QStringList() << QStringList{"x"} << QStringList{"A", "B", "c", "x"};
    // An exact spelling wins over a match that ignores letter case: "y" enables y, and Y is named
    // as the one left disabled.
    QTest::newRow("two disabled folders in other letter case, the profile holding one")
        << QList<FixtureFile>{{"fs/aircraftRemoved/Y/aircraft.cfg", cfg("Y")},
                              {"fs/aircraftRemoved/y/aircraft.cfg", cfg("y")}}
        << QStringList{"A", "B", "c", "y"} << QStringList() << QStringList{"y"} << QStringList()
        << QStringList{"Y"} << QStringList() << QStringList{"A", "B", "c", "y"};
    // Both spellings are wanted, so neither is a namesake. Y moves first, and y then finds its
    // name taken in the aircraft folder. The plan has to count moves it has yet to make, not just
    // what is on disk now.
    QTest::newRow("two disabled folders in other letter case, the profile holding both")
        << QList<FixtureFile>{{"fs/aircraftRemoved/Y/aircraft.cfg", cfg("Y")},
                              {"fs/aircraftRemoved/y/aircraft.cfg", cfg("y")}}
        << QStringList{"A", "B", "c", "Y", "y"} << QStringList() << QStringList{"Y", "y"} << QStringList()
        << QStringList() << QStringList{"y"} << QStringList{"A", "B", "Y", "c"};
    // "zed" matches both folders but neither exactly, so one has to be picked. ZED, the first by
    // character code, is enabled, and Zed is reported.
    QTest::newRow("two disabled folders in other letter case, the profile holding neither spelling")
        << QList<FixtureFile>{{"fs/aircraftRemoved/Zed/aircraft.cfg", cfg("Zed")},
                              {"fs/aircraftRemoved/ZED/aircraft.cfg", cfg("ZED")}}
        << QStringList{"A", "B", "c", "zed"} << QStringList() << QStringList{"ZED"} << QStringList()
        << QStringList{"Zed"} << QStringList() << QStringList{"A", "B", "ZED", "c"};
    // Made on Linux; Windows could not hold the name in the aircraft folder.
    QTest::newRow("a folder to enable whose name Windows cannot hold")
        << QList<FixtureFile>{{"fs/aircraftRemoved/Odd./aircraft.cfg", cfg("odd")}}
        << QStringList{"A", "B", "c", "Odd."} << QStringList() << QStringList{"Odd."} << QStringList()
        << QStringList() << QStringList{"Odd."} << QStringList{"A", "B", "c"};
#endif
}

// Every row applies its plan; where nothing is in the way, applying again moves nothing.
void TestProfiles::planAndApply()
{
    QFETCH(QList<FixtureFile>, more);
    QFETCH(QStringList, profile);
    QFETCH(QStringList, toDisable);
    QFETCH(QStringList, toEnable);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, namesakes);
    QFETCH(QStringList, blocked);
    QFETCH(QStringList, activeAfter);

    TestFleet fleet(baseFleet());
    fleet.add(more);
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    const FleetProfile wanted{QStringLiteral("P"), profile};

    const ProfilePlan plan = planApply(paths, wanted);
    // These comparisons include the order, which is also the order in which folders are moved and
    // failures reported.
    QCOMPARE(plan.toDisable, toDisable);
    QCOMPARE(plan.toEnable, toEnable);
    QCOMPARE(plan.missing, missing);
    QCOMPARE(plan.disabledNamesakes, namesakes);
    QStringList blockedFolders;
    for (const MoveFailure &failure : plan.blocked) {
        blockedFolders.append(failure.folder);
        QVERIFY(!failure.reason.isEmpty());
    }
    QCOMPARE(blockedFolders, blocked);
    for (const QString &folder : missing + namesakes + blocked)
        QVERIFY(profilePlanWarnings(plan).contains(folder));

    // The failures the plan foresaw are exactly those of the apply, for the same reasons.
    const ProfileApplied applied = applyProfile(paths, plan);
    // Failed disables come before failed enables, and the plan's blocked list must follow the same
    // order for the comparison by index. Comparing the sizes first keeps plan.blocked.at(i) in
    // range.
    QList<MoveFailure> failures = applied.disabled.failures + applied.enabled.failures;
    QCOMPARE(failures.size(), plan.blocked.size());
    for (qsizetype i = 0; i < failures.size(); ++i) {
        QCOMPARE(failures.at(i).folder, plan.blocked.at(i).folder);
        QCOMPARE(failures.at(i).reason, plan.blocked.at(i).reason);
    }
    QCOMPARE(aircraftIn(fleet, QStringLiteral("fs/aircraft")), activeAfter);
    QVERIFY(fleet.exists(QStringLiteral("fs/aircraft/fsfsconv/readme.txt")));

    // A blocked folder would be planned and fail again, so a second plan without moves can be
    // expected just where nothing was blocked. The plan is made afresh, because the first one
    // describes the disk before the moves.
    if (blocked.isEmpty()) {
        const QByteArray digest = treeDigest(fleet.root());
        const ProfilePlan second = planApply(paths, wanted);
        QVERIFY(!second.hasMoves());
        QVERIFY(applyProfile(paths, second).disabled.moved.isEmpty());
        QCOMPARE(treeDigest(fleet.root()), digest);
    }
}

void TestProfiles::partlyFailedApplyNamesBothSides()
{
    TestFleet fleet(baseFleet());
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    // A rename of c has /c at the end of both its old and its new path, so the hook stops that
    // move and lets B and D through.
    fs::setFaultHook([](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::Rename && path.endsWith(QLatin1String("/c"));
    });

    const ProfileApplied applied = applyProfile(paths, planApply(paths, {QStringLiteral("P"), {"A", "D"}}));
    QVERIFY(applied.failed());
    // One failure does not stop the rest: B is still disabled, and the enabling that follows still
    // brings in D.
    QCOMPARE(applied.disabled.moved, QStringList{"B"});
    QCOMPARE(applied.enabled.moved, QStringList{"D"});
    const QString text = applied.failureText();
    // The text has three parts in a fixed order: what stayed, what was disabled, what was enabled.
    // Someone left with a half-switched fleet needs all three to see where it stands.
    const qsizetype stayed = text.indexOf(QLatin1String("could not be disabled"));
    const qsizetype disabled = text.indexOf(QLatin1String("were disabled:"));
    const qsizetype enabled = text.indexOf(QLatin1String("were enabled:"));
    QVERIFY2(stayed >= 0 && disabled > stayed && enabled > disabled, qPrintable(text));
    // Each search starts at its heading, so a folder must be listed beneath the right one. Lines
    // are separated by CR LF, and a failed folder is followed by a colon and its reason.
    QVERIFY(text.indexOf(QLatin1String("\r\nc: "), stayed) < disabled);
    QVERIFY(text.indexOf(QLatin1String("\r\nB"), disabled) > disabled);
    QVERIFY(text.indexOf(QLatin1String("\r\nD"), enabled) > enabled);
    QCOMPARE(aircraftIn(fleet, QStringLiteral("fs/aircraft")), (QStringList{"A", "D", "c"}));
    QCOMPARE(ProfileApplied{}.failureText(), QString());
}

// The dry run makes the checks the apply makes, in its order and with its messages: where the apply
// refuses or fails a move, the dry run prints the same line and exit code, and changes nothing.
void TestProfiles::dryRunFailsWhereTheRunFails_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QStringList>("profile");
    QTest::addColumn<int>("fault"); // a FaultPoint that fails every time; -1: none
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says"); // REMOVED and AIRCRAFT stand for those folders

    const QList<FixtureFile> base = baseFleet();
#ifndef Q_OS_WIN
    // The profile holds all five base aircraft, which leaves X and x as the folders to disable. X
    // goes first, and x then meets it in the removed-aircraft folder.
    QTest::newRow("two folders to disable in other letter case")
        << base + QList<FixtureFile>{{"fs/aircraft/X/aircraft.cfg", cfg("X")},
                                     {"fs/aircraft/x/aircraft.cfg", cfg("x")}}
        << QStringList{"A", "B", "c", "D", "E"} << -1 << 1
        << QStringLiteral("Could not disable x: REMOVED already holds a folder of that name");
    QTest::newRow("two folders to enable in other letter case")
        << base + QList<FixtureFile>{{"fs/aircraftRemoved/d/aircraft.cfg", cfg("d")}}
        << QStringList{"A", "B", "c", "D", "d"} << -1 << 1
        << QStringLiteral("Could not enable d: AIRCRAFT already holds a folder of that name");
    // With "d" spelt exactly, d is enabled and D is left where it is. That is a warning and not a
    // failed move, so the exit code is 0.
    QTest::newRow("a namesake the profile does not hold stays disabled")
        << base + QList<FixtureFile>{{"fs/aircraftRemoved/d/aircraft.cfg", cfg("d")}}
        << QStringList{"A", "B", "c", "d"} << -1 << 0 << QStringLiteral("Warning: D stays disabled");
#endif
    // The fault hits all renames, those of B and c as well as that of D. Expecting the line about
    // D shows that enabling is still tried after the disabling has failed.
    QTest::newRow("the removed-aircraft folder cannot be written")
        << base << QStringList{"A", "D"} << int(fs::FaultPoint::Rename) << 1
        << QStringLiteral("Could not enable D: Cannot rename");
    // Without this folder the apply has to create it before it can disable anything. The expected
    // line is about c, the second folder, so the failure must be reported for each move and not
    // just for the first.
    QList<FixtureFile> noRemovedFolder;
    for (const FixtureFile &file : base) {
        if (!file.path.contains(QLatin1String("aircraftRemoved")))
            noRemovedFolder.append(file);
    }
    QTest::newRow("the removed-aircraft folder cannot be made")
        << noRemovedFolder << QStringList{"A"} << int(fs::FaultPoint::CreateFolder) << 1
        << QStringLiteral("Could not disable c: Cannot create the folder");
}

void TestProfiles::dryRunFailsWhereTheRunFails()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QStringList, profile);
    QFETCH(int, fault);
    QFETCH(int, code);
    QFETCH(QString, says);
    TestFleet fleet(files);
    const QString sim = fleet.path(QStringLiteral("fs"));
    const FleetPaths paths = FleetPaths::fromDirectoryBox(sim);
    // The real paths are known once the fixture exists, so the placeholders of the data table are
    // filled in here.
    says.replace(QStringLiteral("REMOVED"), fs::displayPath(paths.removedFolder))
        .replace(QStringLiteral("AIRCRAFT"), fs::displayPath(paths.aircraftFolder));
    // Saved before the hook is set: the fault applies to any path and could otherwise stop the
    // writing of the store itself.
    QVERIFY(FleetProfiles(sim).save(QStringLiteral("P"), profile, false).isDone());
    if (fault >= 0)
        fs::setFaultHook([fault](fs::FaultPoint at, const QString &) { return at == fs::FaultPoint(fault); });

    hx::test::CliRun real;
    dryRunThenRun(
        fleet, [&sim](const QStringList &args) { return runCliInProcess(sim, args); }, real);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(real.code, code);
    QVERIFY2(real.err.contains(says.toUtf8()), real.err.constData());
}

// The same with the permissions of the folders themselves, as a user without the right to change them
// meets them (root may change anything: the run as root takes an unprivileged user for it).
void TestProfiles::dryRunAsAnUnprivilegedUser_data()
{
    // The profile applied is A and D, so B and c leave the aircraft folder and D enters it. A move
    // changes both parent folders, and moving a folder to another parent needs write permission on
    // that folder too, because its ".." entry changes. Hence the row for B.
    QTest::addColumn<QString>("readOnly"); // the folder below the fixture's root the user may not change
    QTest::addColumn<bool>("withRemovedFolder");
    QTest::newRow("the removed-aircraft folder") << QStringLiteral("fs/aircraftRemoved") << true;
    QTest::newRow("the aircraft folder") << QStringLiteral("fs/aircraft") << true;
    QTest::newRow("a moved folder itself") << QStringLiteral("fs/aircraft/B") << true;
    QTest::newRow("the simulator folder, without a removed-aircraft folder") << QStringLiteral("fs") << false;
}

void TestProfiles::dryRunAsAnUnprivilegedUser()
{
#ifndef Q_OS_UNIX
    QSKIP("permission bits of POSIX systems");
#else
    QFETCH(QString, readOnly);
    QFETCH(bool, withRemovedFolder);
    const bool root = ::geteuid() == 0;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // Root passes over permission bits, so as root the test needs setpriv to run the console as
    // somebody else. Without it nothing would be refused and the checks would mean nothing.
    if (root && setpriv.isEmpty())
        QSKIP("run as root without setpriv: permission bits would stop nothing");

    QList<FixtureFile> files;
    for (const FixtureFile &file : baseFleet()) {
        if (withRemovedFolder || !file.path.contains(QLatin1String("aircraftRemoved")))
            files.append(file);
    }
    TestFleet fleet(files);
    const QString sim = fleet.path(QStringLiteral("fs"));
    // The profile lives in the user's own configuration folder.
    FleetProfiles::setFileForTests(fleet.path(QStringLiteral("config/Hangarix/profiles.json")));
    QVERIFY(FleetProfiles(sim).save(QStringLiteral("P"), {"A", "D"}, false).isDone());
    FleetProfiles::setFileForTests(m_store);
    // Comes after the last fixture file and the saved profile are written, so that the recursive
    // change of owner covers them as well. Without it the fixture would belong to root, and the
    // wrong permissions would decide the outcome.
    if (root) {
        QProcess chown;
        chown.start(QStringLiteral("chown"), {"-R", "65534:65534", fleet.root()});
        QVERIFY(chown.waitForFinished() && chown.exitCode() == 0);
    }
    const QByteArray readOnlyPath = QFile::encodeName(fleet.path(readOnly));
    // 0555 leaves the folder readable and open to enter, so planning can still look inside; just
    // changes to its entries are refused.
    QVERIFY(::chmod(readOnlyPath.constData(), 0555) == 0);
    // Gives the write permission back on every way out, failed checks included. Declared after
    // fleet, it runs before fleet is destroyed, while the folder can still be reached.
    const auto writable = qScopeGuard([&] { ::chmod(readOnlyPath.constData(), 0755); });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fleet.path(QStringLiteral("config")));
    const auto run = [&](const QStringList &args) {
        const std::optional<hx::test::CliRun> ran =
            hx::test::runCliUnprivileged(QStringList{"--sim", sim} + args, environment);
        // A run that yields no result becomes an empty CliRun, whose empty error text then fails
        // the check for "Permission denied" below.
        return ran ? *ran : hx::test::CliRun{};
    };
    hx::test::CliRun real;
    dryRunThenRun(fleet, run, real);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(real.code, 1);
    QVERIFY2(real.err.contains("Permission denied"), real.err.constData());
#endif
}

// A save killed while it wrote the store leaves its staged copy (as big as the store) beside it; the
// next change of the store, holding the store's lock, takes it away. Nothing else there is touched.
void TestProfiles::killedSavesLeaveNothingBehind()
{
    const QString folder = QFileInfo(m_store).path();
    const QByteArray big(3 * 1024 * 1024, 'x');
    // All three files are 3 MiB, so size cannot be what decides: the two with the staging name go
    // and notes.txt stays.
    for (const QString &name :
         {QStringLiteral(".hangarix-stage-0123456789abcdef"),
          QStringLiteral(".hangarix-stage-fedcba9876543210"), QStringLiteral("notes.txt")}) {
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(big) == big.size());
    }
    QVERIFY(FleetProfiles(QStringLiteral("/x")).save(QStringLiteral("P"), {"A"}, false).isDone());
    // QDir::Hidden is needed because the staged names start with a dot; without it leftovers would
    // go unseen on Unix. The whole listing is compared, so any other file left beside the store
    // fails the test too.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"notes.txt", "profiles.json"}));
}

// Names and folders in the store are text of any kind: the console prints their control characters
// escaped, on standard output and in its messages, never raw to the terminal.
void TestProfiles::namesFromTheStorePrintEscaped()
{
    TestFleet fleet(baseFleet());
    const QString sim = fleet.path(QStringLiteral("fs"));
    // Holds ESC, a tab and U+009B, the one-character form of ESC [. A terminal given these raw
    // could act on them instead of showing them.
    const QString name = QStringLiteral("Night\u001b[2J\tflight\u009b");
    QVERIFY(FleetProfiles(sim).save(name, {"A", "B", "c", "Gone\u0007\r"}, false).isDone());

    const hx::test::CliRun list = runCliInProcess(sim, {"profile", "list"});
    // A tab separates the name from the number of folders, so a tab within the name is written as
    // \t to keep the two columns apart. The number is 4 because the folder that is gone still
    // counts.
    QCOMPARE(list.out, QByteArray("Night\\x1b[2J\\tflight\\u009b\t4\n"));
    const hx::test::CliRun apply = runCliInProcess(sim, {"profile", "apply", name});
    // A, B and c are active already, so nothing moves. A missing folder is worth a warning but
    // does not make the command fail.
    QCOMPARE(apply.code, 0);
    QCOMPARE(apply.err, QByteArray("Warning: Gone\\x07\\r is in the profile but no longer in the aircraft "
                                   "folders.\n"));
    const hx::test::CliRun taken = runCliInProcess(sim, {"profile", "save", name});
    QCOMPARE(taken.code, 1);
    // Here the tab of the name stays a tab, because a message has no columns to protect; ESC and
    // U+009B are escaped as in the list.
    QCOMPARE(taken.err,
             QByteArray("A fleet profile named \"Night\\x1b[2J\tflight\\u009b\" exists already.\n"));
}

void TestProfiles::aliasDependantsAreNamedNotRefused()
{
    TestFleet fleet(baseFleet());
    // A and c both take their panel from B through an alias, while B has a panel of its own.
    fleet.add(QStringLiteral("fs/aircraft/A/panel/panel.cfg"), crlf({"[fltsim]", "alias=B\\panel"}));
    fleet.add(QStringLiteral("fs/aircraft/c/panel/panel.cfg"), crlf({"[fltsim]", "alias=B\\panel"}));
    fleet.add(QStringLiteral("fs/aircraft/B/panel/panel.cfg"), crlf({"[Window00]"}));
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));

    // c leaves with B: only A, which stays, loses its panel.
    const ProfilePlan plan = planApply(paths, {QStringLiteral("P"), {"A"}});
    QCOMPARE(plan.dependants.size(), 1);
    QCOMPARE(plan.dependants.first().aircraft, QStringLiteral("A"));
    QVERIFY(profilePlanWarnings(plan).contains(QLatin1String("B")));
    // Dependants are a warning and do not block: B is disabled although A still points to it.
    QVERIFY(!applyProfile(paths, plan).failed());
    QCOMPARE(aircraftIn(fleet, QStringLiteral("fs/aircraft")), QStringList{"A"});
}

void TestProfiles::consoleCommands()
{
    TestFleet fleet(baseFleet());
    const QString sim = fleet.path(QStringLiteral("fs"));
    const auto run = [&sim](const QStringList &args) { return runCliInProcess(sim, args); };

    // Saving records the aircraft active at that moment: Two holds A, B and c. After the disable
    // and enable below, A and D are active, and "Bush pilots" holds those two.
    QCOMPARE(run({"profile", "save", "Two"}).code, 0);
    QCOMPARE(run({"profile", "save", "two"}).code, 1); // in use
    QCOMPARE(run({"disable", "B", "c"}).code, 0);
    QCOMPARE(run({"enable", "D"}).code, 0);
    QCOMPARE(run({"profile", "save", "Bush pilots"}).code, 0);
    QCOMPARE(run({"profile", "save", "bush pilots", "--replace"}).code, 0);
    QCOMPARE(run({"profile", "rename", "TWO", "Heavy"}).code, 0);
    // Sorted without letter case, and spelt as last given: --replace turned "Bush pilots" into
    // "bush pilots", and rename found Two as "TWO".
    QCOMPARE(run({"profile", "list"}).out, QByteArray("bush pilots\t2\nHeavy\t3\n"));

    // The dry run prints what the run prints, warnings included, and changes nothing.
    fleet.add(QStringLiteral("fs/aircraft/A/panel/panel.cfg"), crlf({"[fltsim]", "alias=D\\panel"}));
    // A now borrows its panel from D, which Heavy does not hold. Applying Heavy disables D while A
    // stays, and that calls for the warning.
    fleet.add(QStringLiteral("fs/aircraft/D/panel/panel.cfg"), crlf({"[Window00]"}));
    const QByteArray digest = treeDigest(fleet.root());
    const hx::test::CliRun dry = run({"profile", "apply", "Heavy", "--dry-run"});
    QCOMPARE(treeDigest(fleet.root()), digest);
    QCOMPARE(dry.code, 0);
    // From A and D to A, B and c: D goes, B and c come. Disabled folders are printed before
    // enabled ones.
    QCOMPARE(dry.out, QByteArray("disable\tD\nenable\tB\nenable\tc\n"));
    QVERIFY2(dry.err.startsWith("Warning: ") && dry.err.contains("A"), dry.err.constData());

    const hx::test::CliRun real = run({"profile", "apply", "heavy"});
    QCOMPARE(real.code, dry.code);
    QCOMPARE(real.out, dry.out);
    QCOMPARE(real.err, dry.err);
    QCOMPARE(aircraftIn(fleet, QStringLiteral("fs/aircraft")), (QStringList{"A", "B", "c"}));
    const hx::test::CliRun again = run({"profile", "apply", "Heavy"});
    QCOMPARE(again.code, 0);
    QCOMPARE(again.out, QByteArray());

    // A folder of the profile gone and a move in the way: a warning, the failure named, exit 1 in both.
    QVERIFY(
        fs::renameNoReplace(fleet.path(QStringLiteral("fs/aircraft/A")), fleet.path(QStringLiteral("fs/A")))
            .isDone());
    fleet.add(QStringLiteral("fs/aircraftRemoved/b/aircraft.cfg"), cfg("old b"));
    // The dry run goes first, because the real run moves c and D and would leave it a different
    // fleet to plan for.
    const hx::test::CliRun blockedDry = run({"profile", "apply", "Bush pilots", "--dry-run"});
    const hx::test::CliRun blocked = run({"profile", "apply", "Bush pilots"});
    QCOMPARE(blocked.code, 1);
    QCOMPARE(blockedDry.code, 1);
    // Standard output lists just the moves that work. B is blocked by the disabled b, so it is
    // named on standard error instead.
    QCOMPARE(blocked.out, QByteArray("disable\tc\nenable\tD\n"));
    QCOMPARE(blockedDry.out, blocked.out);
    QCOMPARE(blockedDry.err, blocked.err);
    QVERIFY2(blocked.err.startsWith("Warning: A ") && blocked.err.contains("Could not disable B: "),
             blocked.err.constData());

    QCOMPARE(run({"profile", "delete", "HEAVY"}).code, 0);
    QCOMPARE(run({"profile", "list"}).out, QByteArray("bush pilots\t2\n"));
    // Heavy was deleted above, so there is no such profile: exit code 1, with the name in the
    // message.
    const hx::test::CliRun unknown = run({"profile", "apply", "Heavy"});
    QCOMPARE(unknown.code, 1);
    QVERIFY(unknown.err.contains("Heavy"));
    QCOMPARE(run({"profile", "delete", "Heavy"}).code, 1);
}

void TestProfiles::consoleUsageErrors_data()
{
    // Wrong usage ends with exit code 2, apart from the 1 of a command that was understood but
    // refused or failed. The last two rows use options that exist, but for another action.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown action") << QStringList{"profile", "show", "x"};
    QTest::newRow("save without a name") << QStringList{"profile", "save"};
    QTest::newRow("list with a name") << QStringList{"profile", "list", "x"};
    QTest::newRow("rename without the new name") << QStringList{"profile", "rename", "x"};
    QTest::newRow("--replace on apply") << QStringList{"profile", "apply", "x", "--replace"};
    QTest::newRow("--dry-run on save") << QStringList{"profile", "save", "x", "--dry-run"};
}

void TestProfiles::consoleUsageErrors()
{
    QFETCH(QStringList, args);
    TestFleet fleet(baseFleet());
    const hx::test::CliRun run = runCliInProcess(fleet.path(QStringLiteral("fs")), args);
    QCOMPARE(run.code, 2);
    // The init step creates no store file, so its absence shows that the command was turned down
    // before it saved anything.
    QVERIFY(!QFile::exists(m_store));
}

// The guiless main creates a QCoreApplication, which is enough here and lets the tests run without
// a display.
QTEST_GUILESS_MAIN(TestProfiles)
#include "tst_profiles.moc"
