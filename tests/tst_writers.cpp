// SPDX-License-Identifier: GPL-3.0-or-later

// Two Hangarix programs writing at once, as real processes: two consoles, or a console beside the window.
// One writes the fleet at a time and the other waits for it; profiles saved at the same moment are all
// kept.
#include "support/CliRunner.h"
#include "support/LockHolder.h"
#include "support/TestFleet.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/FleetProfiles.h"
#include "platform/WriterLock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

using namespace hx;
using hx::test::aircraftCfg;
using hx::test::CliRun;
using hx::test::finishedCli;
using hx::test::runCli;
using hx::test::startCli;
using hx::test::TestFleet;

namespace {

// Starts `count` consoles with the arguments `argsOf(i)` all at once and gives what each printed.
template <typename Args> QList<CliRun> runAtOnce(int count, Args argsOf)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < count; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        startCli(*processes.back(), argsOf(i));
    }
    QList<CliRun> runs;
    for (const auto &process : processes)
        runs.append(finishedCli(*process));
    return runs;
}

QString describe(const CliRun &run)
{
    return QStringLiteral("exit %1, stdout \"%2\", stderr \"%3\"")
        .arg(run.code)
        .arg(QString::fromUtf8(run.out.left(300)), QString::fromUtf8(run.err.left(300)));
}

} // namespace

class TestWriters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstScansAtOnce();
    void aChangeWaitsForAnotherWriter();
    void profileChangesAtOnce();
};

// Three first scans of a fleet whose files lack the prolog line, started together: each lists every
// aircraft and leaves none out, every file gets the line once and is otherwise as it was, and nothing of
// any scan's own (staged files, its marker) stays behind.
void TestWriters::firstScansAtOnce()
{
    constexpr int kAircraft = 40;
    TestFleet fleet;
    QList<QByteArray> originals;
    for (int i = 0; i < kAircraft; ++i) {
        originals.append(aircraftCfg({.before = {"; an add-on without the prolog line"},
                                      .fltsims = {{"Plane " + QByteArray::number(i), "Red", "Maker"}},
                                      .after = {"[General]", "description=" + QByteArray(4000, 'd')}}));
        fleet.add(QStringLiteral("fs/aircraft/Plane%1/aircraft.cfg").arg(i), originals.last());
    }
    fleet.add(QStringLiteral("fs/aircraftRemoved/"));
    const QString sim = fleet.path(QStringLiteral("fs"));

    const QList<CliRun> scans = runAtOnce(3, [&](int) { return QStringList{"--sim", sim, "scan"}; });
    for (const CliRun &scan : scans) {
        QVERIFY2(scan.code == 0 && scan.err.isEmpty(), qPrintable(describe(scan)));
        QCOMPARE(scan.out.count('\n'), kAircraft);
        QCOMPARE(scan.out, scans.first().out);
    }
    for (int i = 0; i < kAircraft; ++i) {
        const QString folder = QStringLiteral("fs/aircraft/Plane%1").arg(i);
        QCOMPARE(fleet.read(folder + QStringLiteral("/aircraft.cfg")),
                 AircraftConfig::withProlog({}, originals.at(i)).value());
        QCOMPARE(fleet.entries(folder), QStringList{"aircraft.cfg"});
    }
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")).size(), kAircraft);
}

// While another Hangarix program writes the fleet, a console change waits a few seconds, then is refused
// with a message naming that program, and nothing changes; once it has finished, the same command goes
// through at once.
void TestWriters::aChangeWaitsForAnotherWriter()
{
    TestFleet fleet({{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"),
                      aircraftCfg({.prolog = true, .fltsims = {{"Cub"}}})},
                     {QStringLiteral("fs/aircraftRemoved/")}});
    const QString sim = fleet.path(QStringLiteral("fs"));
    hx::test::LockHolder other;
    QVERIFY2(other.start(sim), qPrintable(other.why()));

    QElapsedTimer clock;
    clock.start();
    const CliRun refused = runCli({"--sim", sim, "disable", "Cub"});
    QVERIFY2(clock.elapsed() >= WriterLock::kWaitMilliseconds, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(refused.code, 1);
    QCOMPARE(refused.err, QStringLiteral("Another Hangarix program (%1, process %2) is changing the files of "
                                         "this simulator; try again when it has finished.\n")
                              .arg(hx::test::LockHolder::programName())
                              .arg(other.processId())
                              .toUtf8());
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")), QStringList{"Cub"});

    other.release();
    const CliRun done = runCli({"--sim", sim, "disable", "Cub"});
    QVERIFY2(done.code == 0, qPrintable(describe(done)));
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraftRemoved")), QStringList{"Cub"});
}

// Forty profiles saved at the same moment: every save that says it is done has its profile kept (on a
// machine so busy that one waits longer than the lock's wait, that one says so and is not done). Renames
// and deletes made at the same moment likewise all take effect, none undoing another.
void TestWriters::profileChangesAtOnce()
{
    constexpr int kProfiles = 40;
    TestFleet fleet({{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"),
                      aircraftCfg({.prolog = true, .fltsims = {{"Cub"}}})},
                     {QStringLiteral("fs/aircraftRemoved/")}});
    const QString sim = fleet.path(QStringLiteral("fs"));
    FleetProfiles profiles(sim);
    const auto names = [&profiles] {
        QStringList listed;
        for (const FleetProfile &profile : profiles.list())
            listed.append(profile.name);
        listed.sort();
        return listed;
    };
    const auto cleanUp = qScopeGuard([&] {
        for (const QString &name : names())
            (void)profiles.remove(name);
    });
    // Done, or refused for the lock alone.
    QStringList unexpected;
    const auto done = [&unexpected](const CliRun &run) {
        if (run.code != 0 && !run.err.contains("is changing the fleet profiles; try again"))
            unexpected.append(describe(run));
        return run.code == 0;
    };

    QStringList saved;
    const QList<CliRun> saves = runAtOnce(kProfiles, [&](int i) {
        return QStringList{"--sim", sim, "profile", "save",
                           QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))};
    });
    for (int i = 0; i < kProfiles; ++i) {
        if (done(saves.at(i)))
            saved.append(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
    QVERIFY(!saved.isEmpty());
    QCOMPARE(names(), saved);

    // Half renamed, half deleted, all at once.
    const QList<CliRun> changes = runAtOnce(int(saved.size()), [&](int i) {
        const QString name = saved.at(i);
        return i % 2 == 0 ? QStringList{"--sim", sim, "profile", "rename", name, QStringLiteral("R") + name}
                          : QStringList{"--sim", sim, "profile", "delete", name};
    });
    QStringList after;
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (!done(changes.at(i)))
            after.append(saved.at(i));
        else if (i % 2 == 0)
            after.append(QStringLiteral("R") + saved.at(i));
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
    after.sort();
    QCOMPARE(names(), after);
}

QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
