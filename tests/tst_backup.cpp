// SPDX-License-Identifier: GPL-3.0-or-later

// Backups of aircraft.cfg: the list the restore page and the console show, restoring one backup with its
// safety copy, and Reclaim all.
#include "support/CliRunner.h"
#include "support/TestFleet.h"

#include "cli/CliApp.h"
#include "core/backup/BackupList.h"
#include "core/backup/Restore.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Listing.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

using namespace hx;
using hx::test::CliRun;
using hx::test::FixtureFile;
using hx::test::makeSymlink;
using hx::test::runCliInProcess;
using hx::test::TestFleet;
using hx::test::treeDigest;

namespace {

// The trailing slash lets file names be appended directly, and a path built from it alone stands
// for the folder itself.
const QString kCub = QStringLiteral("fs/Aircraft/Cub/");

// The Cub's folder: aircraft.cfg holds "current", each backup its own number ("v0", "v1", ...), and the
// safety copy of an earlier restore "safety".
TestFleet cubWith(const QStringList &backups)
{
    // The configuration in use is always created; tests of a folder without aircraft.cfg remove it
    // again themselves.
    TestFleet fleet({{kCub + QStringLiteral("aircraft.cfg"), "current"}});
    for (const QString &name : backups) {
        // A trailing slash asks for a folder in place of a file. The content otherwise comes from
        // the part after the last dot: aircraft.cfg.hxb.10 holds "v10" and aircraft.cfg.hxb.old
        // holds "vold", so a test can tell from the bytes alone which backup a file came from.
        if (name.endsWith(QLatin1Char('/')))
            fleet.add(kCub + name);
        else
            fleet.add(kCub + name,
                      name.endsWith(QLatin1String(".11")) ? "safety" : "v" + name.section('.', -1).toUtf8());
    }
    return fleet;
}

// Reduces the entries to their names, in list order. The modification times are dropped because
// the fixture's files get theirs when the test runs.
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
    // Keys are the bare entry names in the letter case they are stored in, so two snapshots differ
    // as soon as a file is added, removed, renamed or rewritten.
    QMap<QString, QByteArray> files;
    for (const QString &name : fleet.entries(folder)) {
        // A folder gets a marker instead of content, so what lies inside a subfolder is not
        // compared. A link to a file counts as that file here, since QFileInfo follows links;
        // tests about links therefore use treeDigest or isLink as well.
        if (QFileInfo(fleet.path(folder + name)).isFile())
            files.insert(name, fleet.read(folder + name));
        else
            files.insert(name, "<folder>");
    }
    return files;
}

bool setModified(const QString &path, const QDateTime &time)
{
    // Qt sets a file time only through an open file. ReadWrite opens it without emptying it, so
    // the backup keeps the content that the tests compare.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Gives a file Wine's hidden attribute; false where the file system keeps no such attributes.
bool hideAsWineDoes(const QString &path)
{
#ifdef Q_OS_LINUX
    // The value is written as its three characters without a terminating zero. A nonzero result,
    // as on a file system without user attributes, becomes false, which the caller answers by
    // skipping the test.
    return ::setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", "0x2", 3, 0) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// Failures for the fault tables, spelt "Commit:2" (the second commit fails), "Commit:2+" (the second and
// every later one), "Commit@aircraft.cfg" (every commit of a file of that name), several joined by ",".
class FaultPlan
{
public:
    // The rules and counters live in a shared state because the hook is copied into the file layer
    // as a function object. The copy and this plan must count in the same place, or failures()
    // would stay at 0.
    explicit FaultPlan(const QString &plan) : m_state(std::make_shared<State>())
    {
        // Maps the spelling used in the tables to the points of the file layer. Lock is known here
        // but missing from kFaultPoints, so only the restore table, which adds it by hand, fails
        // the lock.
        static const QHash<QString, fs::FaultPoint> points{{"Read", fs::FaultPoint::Read},
                                                           {"StageWrite", fs::FaultPoint::StageWrite},
                                                           {"Commit", fs::FaultPoint::Commit},
                                                           {"Sync", fs::FaultPoint::Sync},
                                                           {"Rename", fs::FaultPoint::Rename},
                                                           {"Remove", fs::FaultPoint::Remove},
                                                           {"KeepVersion", fs::FaultPoint::KeepVersion},
                                                           {"Lock", fs::FaultPoint::Lock}};
        static const QRegularExpression form(QStringLiteral("^(\\w+)(?:@([^:]+))?(?::(\\d+)(\\+?))?$"));
        for (const QString &failure : plan.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = form.match(failure);
            // A misspelt plan ends the whole test program. Passed over, it would inject nothing
            // and its row would pass as an undisturbed run.
            if (!m.hasMatch() || !points.contains(m.captured(1)))
                qFatal("bad fault plan %s", qPrintable(failure));
            // Without a number the failure is permanent: "Lock" becomes first 1 with onward set,
            // so every lock fails. "Commit:2" becomes first 2 without onward, and "Commit:2+"
            // first 2 with onward.
            const bool counted = m.hasCaptured(3) && !m.captured(3).isEmpty();
            m_state->rules.append({points.value(m.captured(1)), m.captured(2),
                                   counted ? m.captured(3).toInt() : 1,
                                   !counted || !m.captured(4).isEmpty()});
        }
    }

    // The hook returns true for an operation that is to fail. Install it with fs::setFaultHook and
    // take it out again before the test reads files through anything that might pass the same
    // hook.
    fs::FaultHook hook() const
    {
        // Capturing the shared pointer by value keeps the state alive for as long as the file
        // layer holds the hook, even if the plan itself is gone by then.
        return [state = m_state](fs::FaultPoint at, const QString &path) {
            bool fail = false;
            // Every rule is visited even after one has decided on failure, because each keeps its
            // own count and would otherwise miss calls.
            for (Rule &rule : state->rules) {
                // The file is compared by its bare name and in exact letter case, so a rule for
                // aircraft.cfg does not match aircraft.cfg.hxb.11. An empty name matches any file.
                if (rule.point != at || (!rule.file.isEmpty() && QFileInfo(path).fileName() != rule.file))
                    continue;
                ++rule.calls;
                if (rule.calls == rule.first || (rule.onward && rule.calls > rule.first))
                    fail = true;
            }
            // Adds one for a failed call, however many rules asked for it, so the total is the
            // number of operations that failed and not of rules that applied.
            state->failures += fail;
            return fail;
        };
    }
    // Zero after a run means that the plan was never reached, for example "Remove:3" where fewer
    // than three files are removed. The fault tests use this to tell an injected error from an
    // unexpected one.
    int failures() const { return m_state->failures; }

private:
    // One failure of the plan, along with the count of the calls it has matched so far.
    struct Rule
    {
        fs::FaultPoint point;
        // Empty when the failure applies to files of any name.
        QString file;
        // Counted from 1: the matching call with this number is the first to fail.
        int first;
        // Whether the calls after the first failing one fail too.
        bool onward;
        int calls = 0;
    };
    // What the plan and its hooks share. It only grows during a run, so each test row builds a new
    // plan.
    struct State
    {
        QList<Rule> rules;
        int failures = 0;
    };
    std::shared_ptr<State> m_state;
};

// The points the fault tables fail in turn: every operation of the file layer that a restore may use.
const QStringList kFaultPoints{"Read", "StageWrite", "Commit", "Sync", "Rename", "Remove", "KeepVersion"};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. Each test builds its own TestFleet, so the rows
// share no files; the one thing that could carry over is the installed fault hook.
class TestBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test row, also when a failed check has left the test function early. Without
    // it a hook installed before that check would make later tests fail, or would be called with
    // references to locals that no longer exist.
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
    void restoreFaults_data();
    void restoreFaults();
    void restoreRefusals_data();
    void restoreRefusals();
    void restoreWithoutAircraftCfg_data();
    void restoreWithoutAircraftCfg();

    void reclaimAll();
    void reclaimStopsAtTheFirstFailure();
    void reclaimFaults_data();
    void reclaimFaults();
    void reclaimRefusals_data();
    void reclaimRefusals();

    void cli_data();
    void cli();
    void cliListsBackups();
    void cliMarksOnlyTheOriginal_data();
    void cliMarksOnlyTheOriginal();
};

void TestBackup::listOrder_data()
{
    QTest::addColumn<QStringList>("present");
    // Folders keep their trailing slash in this column to read like the first one; the test takes
    // it off before comparing.
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("original only") << QStringList{"aircraft.cfg.hxb.0"} << QStringList{"aircraft.cfg.hxb.0"};
    // Sorting by name would put 10 and 11 before 2. The files are also given out of order, so a
    // list in the order of creation does not pass either.
    QTest::newRow("by number, not by name")
        << QStringList{"aircraft.cfg.hxb.2", "aircraft.cfg.hxb.11", "aircraft.cfg.hxb.0",
                       "aircraft.cfg.hxb.10", "aircraft.cfg.hxb.1"}
        << QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.2",
                       "aircraft.cfg.hxb.10", "aircraft.cfg.hxb.11"};
    // The letter case neither hides a backup nor affects its place: the order is 0, 3, 4, 10, and
    // each name is listed in the spelling it is stored in.
    QTest::newRow("folders and any letter case") << QStringList{"AIRCRAFT.CFG.HXB.4", "aircraft.cfg.hxb.3/",
                                                                "aircraft.cfg.hxb.0", "Aircraft.Cfg.Hxb.10"}
                                                 << QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.3/",
                                                                "AIRCRAFT.CFG.HXB.4", "Aircraft.Cfg.Hxb.10"};
    // "07" counts as the number 7 and lands between 2 and 10, keeping its zero. "1a" and "old" are
    // not numbers, so they follow all numbered backups, in name order.
    QTest::newRow("names without a number after the numbered ones")
        << QStringList{"aircraft.cfg.hxb.old", "aircraft.cfg.hxb.10", "aircraft.cfg.hxb.07",
                       "aircraft.cfg.hxb.2", "aircraft.cfg.hxb.1a"}
        << QStringList{"aircraft.cfg.hxb.2", "aircraft.cfg.hxb.07", "aircraft.cfg.hxb.10",
                       "aircraft.cfg.hxb.1a", "aircraft.cfg.hxb.old"};
    // A backup needs the full prefix with the dot and something after it: aircraft.cfg.hxb alone
    // is not enough, and neither is the same ending on panel.cfg.
    QTest::newRow("other names are no backups")
        << QStringList{"aircraft.cfg.hxb", "aircraft.cfg.bak", "aircraft.cfg.hxb.1", "panel.cfg.hxb.0"}
        << QStringList{"aircraft.cfg.hxb.1"};
    // An empty table entry is also why the test checks for an empty list before it calls first(),
    // which must not be called on one.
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

    // The listing gives a folder by its plain name, so "aircraft.cfg.hxb.3/" is expected as
    // "aircraft.cfg.hxb.3".
    QStringList expected;
    for (const QString &name : listed)
        expected << (name.endsWith(QLatin1Char('/')) ? name.chopped(1) : name);
    QCOMPARE(names(backuplist::listBackups(fleet.path(kCub))), expected);
}

void TestBackup::listIncludesHiddenBackups()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1"});
    // Hiding the file is a precondition of the test, so where it cannot be done the result would
    // say nothing and the test is skipped.
    if (!hideAsWineDoes(fleet.path(kCub + "aircraft.cfg.hxb.1")))
        QSKIP("this file system keeps no DOS attributes");
    // First shows that the ordinary listing leaves the file out. Only then does finding it in the
    // backup list prove that the list asks for hidden files too.
    QVERIFY(!fs::listEntries(fleet.path(kCub)).valueOr({}).contains(QStringLiteral("aircraft.cfg.hxb.1")));
    QCOMPARE(names(backuplist::listBackups(fleet.path(kCub))),
             (QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1"}));
}

void TestBackup::captions_data()
{
    QTest::addColumn<QDateTime>("modified");
    // Decides whether the note about the original file is appended.
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("caption");

    // One fixed day for all rows, so that they differ only in the time and the note.
    const QDate day(2026, 12, 15);
    QTest::newRow("original, afternoon")
        << QDateTime(day, QTime(18, 20, 49)) << true
        << "aircraft.cfg.hxb.0    ;    15.12.26 18:20:49   (The original file)";
    // The name in the caption is still number 0, yet there is no note: the flag decides it and not
    // the number in the name.
    QTest::newRow("later backup") << QDateTime(day, QTime(9, 5, 7)) << false
                                  << "aircraft.cfg.hxb.0    ;    15.12.26 09:05:07";
    // Only exactly 00:00:00 counts as having no time; the next row, one second later, shows
    // "00:00:01" again.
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
    // The locale is given explicitly so that the expected day, month and year order does not
    // depend on the settings of the machine running the test.
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(backuplist::backupCaption({QStringLiteral("aircraft.cfg.hxb.0"), modified}, first, german),
             caption);
}

// The date shown is the file's last change as the clock on the wall read it.
void TestBackup::captionUsesTheFilesLocalTime()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1"});
    // Built without a time zone, so both values are local times, which is what the caption has to
    // show again after the trip through the file system.
    const QDateTime midnight(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime evening(QDate(2025, 3, 1), QTime(21, 30, 15));
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.0"), midnight));
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.1"), evening));

    const auto backups = backuplist::listBackups(fleet.path(kCub));
    // Checked before the entries are used, since at() must not be called beyond the end of the
    // list.
    QCOMPARE(backups.size(), 2);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The midnight rule also holds for a time read back from a file: number 0 shows the date
    // alone, while number 1, changed at 21:30:15, shows both.
    QCOMPARE(backuplist::backupCaption(backups.at(0), true, german),
             QStringLiteral("aircraft.cfg.hxb.0    ;    01.03.25   (The original file)"));
    QCOMPARE(backuplist::backupCaption(backups.at(1), false, german),
             QStringLiteral("aircraft.cfg.hxb.1    ;    01.03.25 21:30:15"));
    // The form the console prints: local time, down to the second, without a zone offset.
    QCOMPARE(backuplist::isoLocal(backups.at(1).modified), QStringLiteral("2025-03-01T21:30:15"));
}

void TestBackup::restore_data()
{
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QString>("chosen");
    // The content aircraft.cfg must have afterwards, following the fixture's rule that number 2
    // holds "v2".
    QTest::addColumn<QByteArray>("config");

    // Has no number 11, so in the rows that use it unchanged the restore creates the safety copy;
    // the rows that add number 11 have it replaced.
    const QStringList ring{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.2",
                           "aircraft.cfg.hxb.10"};
    QTest::newRow("number 2") << ring << "aircraft.cfg.hxb.2" << QByteArray("v2");
    QTest::newRow("the original") << ring << "aircraft.cfg.hxb.0" << QByteArray("v0");
    // The old "safety" content is lost here: number 11 holds "current" afterwards, as after a
    // first restore.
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
    // The expected folder is the one before the restore with two entries changed. Comparing all of
    // it also catches a temporary file left behind or a numbered backup that was moved instead of
    // copied.
    auto expected = snapshot(fleet, kCub);
    expected[QStringLiteral("aircraft.cfg")] = config;
    // Holds for every row. When number 11 itself is chosen the two files trade contents:
    // aircraft.cfg gets "safety" and number 11 gets "current".
    expected[QStringLiteral("aircraft.cfg.hxb.11")] = "current";

    const Outcome outcome = restore::restoreBackup(fleet.path(kCub), chosen);
    QVERIFY(outcome.isDone());
    // The message names both the backup used and the place where the replaced configuration can be
    // found.
    QCOMPARE(outcome.message,
             QStringLiteral("Restored %1 \u2014 the replaced file is aircraft.cfg.hxb.11").arg(chosen));

    // Every numbered backup is still there with its content; only aircraft.cfg and the safety copy changed.
    QCOMPARE(snapshot(fleet, kCub), expected);
}

void TestBackup::restoreTwiceKeepsOnlyTheLastSafetyCopy()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.2"});
    // After this first restore aircraft.cfg holds "v2" and number 11 holds "current". The second
    // one saves the "v2" it replaces, so "current" is gone and all three files end up as "v2".
    QVERIFY(restore::restoreBackup(fleet.path(kCub), QStringLiteral("aircraft.cfg.hxb.2")).isDone());
    QVERIFY(restore::restoreBackup(fleet.path(kCub), QStringLiteral("aircraft.cfg.hxb.2")).isDone());
    QCOMPARE(fleet.read(kCub + "aircraft.cfg"), QByteArray("v2"));
    QCOMPARE(fleet.read(kCub + "aircraft.cfg.hxb.11"), QByteArray("v2"));
    QCOMPARE(fleet.read(kCub + "aircraft.cfg.hxb.2"), QByteArray("v2"));
}

void TestBackup::restoreRefusesWhatIsNotListed_data()
{
    QTest::addColumn<QString>("name");
    // Only a part of the message is compared, as the rest may hold the name asked for.
    QTest::addColumn<QString>("error");

    QTest::newRow("aircraft.cfg itself") << "aircraft.cfg"
                                         << "is not a backup of the aircraft";
    QTest::newRow("a backup that is not there") << "aircraft.cfg.hxb.5"
                                                << "is not a backup of the aircraft";
    // The test really creates this file, so the refusal comes from the name not being in the Cub's
    // list and not from the file being absent.
    QTest::newRow("another aircraft's backup") << "../Racer/aircraft.cfg.hxb.0"
                                               << "is not a backup of the aircraft";
    // The fixture holds the same name in lower case. Listing accepts any letter case, but the name
    // to restore must be spelt exactly as listed.
    QTest::newRow("another spelling") << "AIRCRAFT.CFG.HXB.1"
                                      << "is not a backup of the aircraft";
    // The folder is in the list and so gets past the check of the name; it is refused later for
    // not being a file. Only its name is therefore expected in the message.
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

    const Outcome outcome = restore::restoreBackup(fleet.path(kCub), name);
    // A refusal is returned as an outcome. An operation that fails while running may throw
    // FileError instead, which the fault tests allow for.
    QCOMPARE(outcome.kind, Outcome::Refused);
    QVERIFY2(outcome.message.contains(error), qPrintable(outcome.message));
    QCOMPARE(snapshot(fleet, kCub), before);
}

// Every step of a restore failing in turn: the restore says so and every file is as it was, or the
// restore is complete. Only when putting the earlier safety copy back fails as well is the safety copy
// left holding aircraft.cfg, and the message says so.
void TestBackup::restoreFaults_data()
{
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QString>("chosen");
    // False removes aircraft.cfg before the run, so there is nothing to save and a finished
    // restore changes one file instead of two.
    QTest::addColumn<bool>("withConfig");
    QTest::addColumn<QString>("faults");

    const QStringList ring{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2", "aircraft.cfg.hxb.11"};
    const QStringList firstTime{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2"};
    // One starting state, with the failures that only make sense for it; the loop below adds the
    // failures common to all.
    struct Case
    {
        const char *name;
        QStringList backups;
        const char *chosen;
        bool withConfig;
        QStringList extraFaults;
    };
    // The joined plans break the undoing as well. In the first case aircraft.cfg can never be
    // committed, while the safety copy is committed once and fails the second time. In the first
    // restore there is no earlier safety copy, so undoing means removing the new one, and Remove
    // fails too.
    const Case cases[] = {
        {"over a safety copy",
         ring,
         "aircraft.cfg.hxb.2",
         true,
         {"StageWrite@aircraft.cfg", "Commit@aircraft.cfg", "StageWrite@aircraft.cfg.hxb.11",
          "Commit@aircraft.cfg.hxb.11", "Read@aircraft.cfg.hxb.11",
          "Commit@aircraft.cfg,Commit@aircraft.cfg.hxb.11:2"}},
        {"the safety copy itself", ring, "aircraft.cfg.hxb.11", true, {"Commit@aircraft.cfg"}},
        {"first restore", firstTime, "aircraft.cfg.hxb.2", true, {"Commit@aircraft.cfg,Remove"}},
        {"without aircraft.cfg", ring, "aircraft.cfg.hxb.2", false, {}},
    };
    for (const Case &c : cases) {
        // A copy, because the cases are constant and the common failures are appended to it.
        QStringList faults = c.extraFaults;
        faults << QStringLiteral("Lock"); // the writer lock, taken before anything is looked at
        for (const QString &point : kFaultPoints) {
            // The single numbers let everything around one failure succeed, which shows whether it
            // is undone. ":2+" fails all later calls too, including those made while undoing.
            // Seven points with four forms make 28 rows for each case, besides Lock and its own
            // extras.
            for (const char *when : {":1", ":2", ":3", ":2+"})
                faults << point + QLatin1String(when);
        }
        // The plan is part of the row's name, so a failing row can be run alone and read without
        // looking up the table. A plan that counts further than the restore gets is fine: nothing
        // fails and the restore must be complete.
        for (const QString &f : std::as_const(faults))
            QTest::addRow("%s: %s", c.name, qPrintable(f))
                << c.backups << QString::fromLatin1(c.chosen) << c.withConfig << f;
    }
}

void TestBackup::restoreFaults()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, chosen);
    QFETCH(bool, withConfig);
    QFETCH(QString, faults);
    TestFleet fleet = cubWith(backups);
    if (!withConfig)
        QVERIFY(QFile::remove(fleet.path(kCub + "aircraft.cfg")));
    // Taken after aircraft.cfg may have been removed and before the hook is installed, so it shows
    // the state the restore starts from.
    const auto before = snapshot(fleet, kCub);
    // The state of a completed restore. With number 11 chosen, aircraft.cfg gets "safety" and
    // number 11 gets "current"; both values are read from the state before, so the order of the
    // two assignments does not matter.
    auto after = before;
    after[QStringLiteral("aircraft.cfg")] = before.value(chosen);
    if (withConfig)
        after[QStringLiteral("aircraft.cfg.hxb.11")] = before.value(QStringLiteral("aircraft.cfg"));

    const FaultPlan plan(faults);
    // Installed only around the call: the fixture must be built without failures, and the snapshot
    // afterwards must not use up counts.
    fs::setFaultHook(plan.hook());
    QString error;
    // A failure arrives either as an outcome that is not done or as an exception. Both are reduced
    // to their message, and an empty message stands for a completed restore from here on.
    try {
        if (const Outcome outcome = restore::restoreBackup(fleet.path(kCub), chosen); !outcome.isDone())
            error = outcome.message;
    } catch (const FileError &e) {
        error = e.message();
    }
    fs::setFaultHook({});
    const auto now = snapshot(fleet, kCub);

    // Also reached when a failure was injected but did not matter to the result. Then too the
    // folder must be exactly that of a complete restore.
    if (error.isEmpty()) {
        QCOMPARE(now, after);
        return;
    }
    // An error without an injected failure would come from the fixture or the machine, and the
    // checks below would judge the wrong thing.
    QVERIFY2(plan.failures() > 0, qPrintable(error));
    // A swap with the safety copy keeps aircraft.cfg's configuration under a third name while it runs;
    // where that name could not be taken away again it holds that configuration, and the message says so.
    const QString third = QStringLiteral("aircraft.cfg.hxb.11.swap");
    if (now.contains(third)) {
        // The third name belongs to the exchange with the safety copy, so no other chosen backup
        // may leave it behind.
        QCOMPARE(chosen, QStringLiteral("aircraft.cfg.hxb.11"));
        QCOMPARE(now.value(third), before.value(QStringLiteral("aircraft.cfg")));
        QVERIFY2(error.contains(third), qPrintable(error));
        // With the leftover set aside, the rest is judged by what the message claims: if it says
        // the safety copy was restored, every other file must match a complete restore. Otherwise
        // only aircraft.cfg is held to the chosen content.
        auto rest = now;
        rest.remove(third);
        if (error.contains(QStringLiteral("The safety copy was restored")))
            QCOMPARE(rest, after);
        else
            QCOMPARE(rest.value(QStringLiteral("aircraft.cfg")), before.value(chosen));
        return;
    }
    // One failure alone must always be undone completely. With several failures the folder may
    // still be unchanged, and then the same message is due.
    if (plan.failures() == 1 || now == before) {
        QCOMPARE(now, before);
        QVERIFY2(error.contains(QStringLiteral("Nothing was restored.")), qPrintable(error));
        return;
    }
    // A second failure while undoing: each file is still one of its two versions, and the message names
    // the safety copy that changed.
    const auto version = [](const QMap<QString, QByteArray> &files, const QString &name) {
        return files.contains(name) ? files.value(name) : QByteArray("<absent>");
    };
    // The names of all three states together. A leftover file that exists only now is compared
    // with "<absent>" on both sides and fails the check, which a loop over the old names would
    // miss.
    QStringList names = (now.keys() + before.keys() + after.keys());
    names.removeDuplicates();
    for (const QString &name : std::as_const(names))
        QVERIFY2(version(now, name) == version(before, name) || version(now, name) == version(after, name),
                 qPrintable(name));
    // Even when undoing fails, the configuration in use must be the old one; only the safety copy
    // may have changed.
    QCOMPARE(now.value(QStringLiteral("aircraft.cfg")), before.value(QStringLiteral("aircraft.cfg")));
    QVERIFY2(error.contains(QStringLiteral("aircraft.cfg was not changed, but ")) &&
                 error.contains(QStringLiteral("aircraft.cfg.hxb.11 now holds a copy of it")),
             qPrintable(error));
}

// What the restore must not read or replace is refused before anything is written: a backup that is a
// link (an add-on archive may carry one, leading anywhere on the disk) is never read, and aircraft.cfg or
// the safety copy that cannot be replaced keeps the whole restore from starting.
void TestBackup::restoreRefusals_data()
{
    QTest::addColumn<QString>("odd");    // the file made odd
    QTest::addColumn<QString>("how");    // "read-only", "link", "broken link" or "folder"
    QTest::addColumn<QString>("chosen"); // the backup restored
    QTest::addColumn<QString>("errHas");

    QTest::newRow("read-only aircraft.cfg") << "aircraft.cfg"
                                            << "read-only"
                                            << "aircraft.cfg.hxb.2"
                                            << "aircraft.cfg cannot be replaced: the file is read-only";
    QTest::newRow("aircraft.cfg a link") << "aircraft.cfg"
                                         << "link"
                                         << "aircraft.cfg.hxb.2"
                                         << "aircraft.cfg cannot be replaced: the file is a link";
    QTest::newRow("aircraft.cfg a folder") << "aircraft.cfg"
                                           << "folder"
                                           << "aircraft.cfg.hxb.2"
                                           << "aircraft.cfg is not a file";
    QTest::newRow("backup a link") << "aircraft.cfg.hxb.2"
                                   << "link"
                                   << "aircraft.cfg.hxb.2"
                                   << "aircraft.cfg.hxb.2 is a link to another file";
    QTest::newRow("backup a broken link") << "aircraft.cfg.hxb.2"
                                          << "broken link"
                                          << "aircraft.cfg.hxb.2"
                                          << "aircraft.cfg.hxb.2 is a link to another file";
    // The same odd file as in the next row but in another role. Chosen as the source it is refused
    // as a link to another file; as the place for the replaced configuration it is refused as
    // something that cannot be replaced.
    QTest::newRow("safety copy a link, restored") << "aircraft.cfg.hxb.11"
                                                  << "link"
                                                  << "aircraft.cfg.hxb.11"
                                                  << "aircraft.cfg.hxb.11 is a link to another file";
    QTest::newRow("safety copy a link, replaced")
        << "aircraft.cfg.hxb.11"
        << "link"
        << "aircraft.cfg.hxb.2"
        << "aircraft.cfg.hxb.11 cannot be replaced: the file is a link";
    QTest::newRow("safety copy read-only, replaced")
        << "aircraft.cfg.hxb.11"
        << "read-only"
        << "aircraft.cfg.hxb.2"
        << "aircraft.cfg.hxb.11 cannot be replaced: the file is read-only";
    // Being read-only matters although this backup is the one restored: the exchange would also
    // have to write the replaced configuration into it.
    QTest::newRow("safety copy read-only, restored")
        << "aircraft.cfg.hxb.11"
        << "read-only"
        << "aircraft.cfg.hxb.11"
        << "aircraft.cfg.hxb.11 cannot be replaced: the file is read-only";
}

void TestBackup::restoreRefusals()
{
    QFETCH(QString, odd);
    QFETCH(QString, how);
    QFETCH(QString, chosen);
    QFETCH(QString, errHas);
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2", "aircraft.cfg.hxb.11"});
    // Lies outside the fleet's fs folder and serves as the target of the links, so following one
    // would be seen as a read or as a change of this file.
    fleet.add(QStringLiteral("secret.txt"), "not an aircraft.cfg");
    const QString path = fleet.path(kCub + odd);
    if (how == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else if (how == QLatin1String("folder")) {
        // The file has to go first, since a folder or a link cannot take a name that is in use.
        QVERIFY(QFile::remove(path));
        fleet.add(kCub + odd + QLatin1Char('/'));
    } else {
        QVERIFY(QFile::remove(path));
        // The file gone.txt is never created, which makes the link a broken one.
        const QString target = how == QLatin1String("link") ? fleet.path(QStringLiteral("secret.txt"))
                                                            : fleet.path(QStringLiteral("gone.txt"));
        if (!makeSymlink(QFile::encodeName(target), path))
            QSKIP("no symbolic links here");
    }
    // Covers the root and not just the Cub's folder, so a write through a link to secret.txt would
    // show as well.
    const QByteArray before = treeDigest(fleet.root());
    QStringList read;
    // This hook never fails anything; it only records the names of the files about to be read. It
    // refers to a local list and so must be removed before the function ends.
    fs::setFaultHook([&](fs::FaultPoint at, const QString &p) {
        if (at == fs::FaultPoint::Read)
            read << QFileInfo(p).fileName();
        return false;
    });

    // Goes through the console to check the exit code and the two output streams together with the
    // refusal.
    const CliRun run = runCliInProcess(fleet.path(QStringLiteral("fs")),
                                       {QStringLiteral("restore"), QStringLiteral("Cub"), chosen});
    fs::setFaultHook({});
    QCOMPARE(run.code, 1);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.contains(errHas) && err.contains(QStringLiteral("Nothing was restored.")), qPrintable(err));
    QCOMPARE(treeDigest(fleet.root()), before);
    // The refusal has to come from looking at the file's kind and permissions, before any content
    // is read through the file layer.
    QVERIFY2(read.isEmpty(), qPrintable(read.join(QLatin1Char(' '))));
    if (how.contains(QLatin1String("link")))
        QVERIFY(fs::isLink(path));
}

// With no aircraft.cfg there is nothing to keep: the backup becomes aircraft.cfg and no safety copy is
// made or replaced.
void TestBackup::restoreWithoutAircraftCfg_data()
{
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QString>("chosen");
    // The content expected in aircraft.cfg; everything else in the folder must stay as it was.
    QTest::addColumn<QByteArray>("config");

    QTest::newRow("a numbered backup") << QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2"}
                                       << "aircraft.cfg.hxb.2" << QByteArray("v2");
    // The existing number 11 keeps "safety": with no configuration to save, replacing it would
    // only destroy an older one.
    QTest::newRow("beside a safety copy")
        << QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2", "aircraft.cfg.hxb.11"}
        << "aircraft.cfg.hxb.0" << QByteArray("v0");
    // Without a configuration there is nothing to exchange, so this is a plain copy and number 11
    // keeps its content as well.
    QTest::newRow("the safety copy itself") << QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.11"}
                                            << "aircraft.cfg.hxb.11" << QByteArray("safety");
}

void TestBackup::restoreWithoutAircraftCfg()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, config);
    TestFleet fleet = cubWith(backups);
    QVERIFY(QFile::remove(fleet.path(kCub + "aircraft.cfg")));
    // Taken after the removal. Only aircraft.cfg is added to it, so a safety copy made without
    // need would fail the comparison.
    auto expected = snapshot(fleet, kCub);
    expected[QStringLiteral("aircraft.cfg")] = config;

    const CliRun run = runCliInProcess(fleet.path(QStringLiteral("fs")),
                                       {QStringLiteral("restore"), QStringLiteral("Cub"), chosen});
    QVERIFY2(run.code == 0, run.err.constData());
    QCOMPARE(snapshot(fleet, kCub), expected);
}

void TestBackup::reclaimAll()
{
    // Each folder stands for one rule: the Cub has an original and a later backup, Wine has other
    // letter cases, Racer has no number 0, one backup lies directly in the Aircraft folder, and
    // Old lies outside it.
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

    QVERIFY(restore::reclaimAll(fleet.path(QStringLiteral("fs/Aircraft/"))).isDone());

    QCOMPARE(fleet.read(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg")), QByteArray("cub original"));
    // Later backups neither serve as the source nor get removed.
    QCOMPARE(fleet.read(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg.hxb.1")), QByteArray("cub earlier"));
    // Names are found in any letter case and written back as stored.
    QCOMPARE(fleet.entries(QStringLiteral("fs/Aircraft/Wine")),
             (QStringList{"AIRCRAFT.CFG.HXB.0", "Aircraft.cfg"}));
    QCOMPARE(fleet.read(QStringLiteral("fs/Aircraft/Wine/Aircraft.cfg")), QByteArray("wine original"));
    // No original: untouched. Disabled aircraft: untouched.
    QCOMPARE(snapshot(fleet, QStringLiteral("fs/Aircraft/Racer/")), racer);
    QCOMPARE(snapshot(fleet, QStringLiteral("fs/aircraftRemoved/Old/")), old);
    // A backup lying beside the aircraft folders belongs to no aircraft and must not be taken for
    // one.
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
    // Also protects the at() calls below, which need all three items.
    QCOMPARE(plan.size(), 3);
    // The failing file is taken from the plan's second item rather than from a folder name, so the
    // test does not depend on how the plan orders the aircraft.
    const QString failing = plan.at(1).config;
    fs::setFaultHook([&](fs::FaultPoint at, const QString &path) {
        return at == fs::FaultPoint::Commit && path == failing;
    });

    // A failure during the run is thrown, unlike a refusal, which is returned. The cast to void
    // discards a result that never arrives.
    QVERIFY_THROWS_EXCEPTION(FileError, (void)restore::reclaimAll(aircraft));
    const auto content = [&](int i) {
        return fleet.read(QStringLiteral("fs/Aircraft/%1/aircraft.cfg").arg(plan.at(i).folderName));
    };
    // The first aircraft keeps its reclaimed content, so there is no undoing across aircraft; the
    // second is unchanged by its failed commit, and the third was never started.
    QCOMPARE(content(0), QByteArray("original"));
    QCOMPARE(content(1), QByteArray("now"));
    QCOMPARE(content(2), QByteArray("now"));
}

// Every step of Reclaim all failing in turn: the run stops there, the aircraft before it are reclaimed,
// the others are as they were, and the message names both.
void TestBackup::reclaimFaults_data()
{
    QTest::addColumn<QString>("faults");
    for (const QString &point : kFaultPoints) {
        // The same four forms as for the restore. Here a higher number can also fall on a later
        // aircraft, which is what moves the point where the run stops.
        for (const char *when : {":1", ":2", ":3", ":2+"})
            QTest::addRow("%s%s", qPrintable(point), when) << point + QLatin1String(when);
    }
}

void TestBackup::reclaimFaults()
{
    QFETCH(QString, faults);
    TestFleet fleet;
    for (const char *name : {"Alpha Jet", "Bravo Twin", "Charlie Cub"}) {
        fleet.add(QStringLiteral("fs/Aircraft/%1/aircraft.cfg").arg(name), "now");
        fleet.add(QStringLiteral("fs/Aircraft/%1/aircraft.cfg.hxb.0").arg(name), "original");
    }
    // Has no backup, so it must not be in the plan, which the size of 3 checks, and must not
    // change in any row.
    fleet.add(QStringLiteral("fs/Aircraft/Delta/aircraft.cfg"), "never saved");
    const QString aircraft = fleet.path(QStringLiteral("fs/Aircraft/"));
    const QList<restore::ReclaimItem> plan = restore::reclaimPlan(aircraft);
    QCOMPARE(plan.size(), 3);
    const QByteArray delta = treeDigest(fleet.path(QStringLiteral("fs/Aircraft/Delta")));

    const FaultPlan failures(faults);
    fs::setFaultHook(failures.hook());
    QString error;
    try {
        if (const Outcome outcome = restore::reclaimAll(aircraft); !outcome.isDone())
            error = outcome.message;
    } catch (const FileError &e) {
        error = e.message();
    }
    fs::setFaultHook({});

    // The aircraft reclaimed are the first of the plan; nothing else beside them (no temporary file).
    QStringList reclaimed;
    QStringList left;
    // Goes through the aircraft in the order in which the run handles them, which the check for a
    // gap below relies on.
    for (const restore::ReclaimItem &item : plan) {
        const QString folder = QStringLiteral("fs/Aircraft/") + item.folderName + QLatin1Char('/');
        // Exactly these two names: a staged file left over from a failed write would be a third.
        QCOMPARE(fleet.entries(folder), (QStringList{"aircraft.cfg", "aircraft.cfg.hxb.0"}));
        QCOMPARE(fleet.read(folder + "aircraft.cfg.hxb.0"), QByteArray("original"));
        const QByteArray config = fleet.read(folder + "aircraft.cfg");
        if (config == "original") {
            // Once an aircraft was left alone, no later one may be reclaimed. This proves that the
            // run stopped at the failure and did not merely skip it.
            QVERIFY2(left.isEmpty(), qPrintable(item.folderName));
            reclaimed << item.folderName;
        } else {
            // Anything that is not the new content must be the complete old one, so a half-written
            // configuration fails here.
            QCOMPARE(config, QByteArray("now"));
            left << item.folderName;
        }
    }
    QCOMPARE(treeDigest(fleet.path(QStringLiteral("fs/Aircraft/Delta"))), delta);
    // No error means that the plan of failures was not reached or did not matter, and then all
    // three must be reclaimed.
    if (error.isEmpty()) {
        QCOMPARE(reclaimed.size(), plan.size());
        return;
    }
    QVERIFY(failures.failures() > 0);
    // An error with every aircraft reclaimed would contradict the message, which has to name those
    // left as they were.
    QVERIFY(!left.isEmpty());
    // If the run fails at the second of the three, with the plan in name order, the message must
    // read "Reclaimed before the failure: Alpha Jet." and "Left as they were: Bravo Twin, Charlie
    // Cub."; failing at the first gives "none".
    const QString done = reclaimed.isEmpty() ? QStringLiteral("none") : reclaimed.join(QStringLiteral(", "));
    QVERIFY2(
        error.contains(QStringLiteral("Reclaimed before the failure: %1.").arg(done)) &&
            error.contains(QStringLiteral("Left as they were: %1.").arg(left.join(QStringLiteral(", ")))),
        qPrintable(error));
}

// Reclaim all checks the whole plan before it writes anything: an original that is a link (never read)
// or not a file, and an aircraft.cfg that cannot be replaced, refuse the run, and each such aircraft is
// named with its reason.
void TestBackup::reclaimRefusals_data()
{
    QTest::addColumn<QStringList>("odd"); // "folder/file how", how: read-only, link, broken link, folder
    QTest::addColumn<QStringList>("errHas");

    QTest::newRow("original a link") << QStringList{"Cub/aircraft.cfg.hxb.0 link"}
                                     << QStringList{"Cub: aircraft.cfg.hxb.0 is a link to another file"};
    QTest::newRow("original a broken link")
        << QStringList{"Cub/aircraft.cfg.hxb.0 broken link"}
        << QStringList{"Cub: aircraft.cfg.hxb.0 is a link to another file"};
    QTest::newRow("original a folder") << QStringList{"Cub/aircraft.cfg.hxb.0 folder"}
                                       << QStringList{"Cub: aircraft.cfg.hxb.0 is not a file"};
    // Two of the three aircraft are refused and the Cub is in order. The message must name both
    // with their reasons and give their count, so the check may not stop at the first one found,
    // and the Cub must not be reclaimed either.
    QTest::newRow("aircraft.cfg read-only, beside one that could be reclaimed")
        << QStringList{"Racer/aircraft.cfg read-only", "Jet/aircraft.cfg read-only"}
        << QStringList{"Racer: aircraft.cfg cannot be replaced: the file is read-only",
                       "Jet: aircraft.cfg cannot be replaced: the file is read-only", "2 aircraft"};
    QTest::newRow("aircraft.cfg a link")
        << QStringList{"Jet/aircraft.cfg link"}
        << QStringList{"Jet: aircraft.cfg cannot be replaced: the file is a link"};
    QTest::newRow("aircraft.cfg a folder")
        << QStringList{"Jet/aircraft.cfg folder"} << QStringList{"Jet: aircraft.cfg is not a file"};
}

void TestBackup::reclaimRefusals()
{
    QFETCH(QStringList, odd);
    QFETCH(QStringList, errHas);
    TestFleet fleet;
    for (const char *name : {"Cub", "Racer", "Jet"}) {
        fleet.add(QStringLiteral("fs/Aircraft/%1/aircraft.cfg").arg(name), "now");
        fleet.add(QStringLiteral("fs/Aircraft/%1/aircraft.cfg.hxb.0").arg(name), "original");
    }
    fleet.add(QStringLiteral("secret.txt"), "not an aircraft.cfg");
    for (const QString &entry : odd) {
        // Splits at the first space only: "Cub/aircraft.cfg.hxb.0 broken link" gives the file and
        // "broken link". This works because none of the file names in the table holds a space.
        const QString file = entry.section(QLatin1Char(' '), 0, 0);
        const QString how = entry.section(QLatin1Char(' '), 1);
        const QString path = fleet.path(QStringLiteral("fs/Aircraft/") + file);
        if (how == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            continue;
        }
        QVERIFY(QFile::remove(path));
        if (how == QLatin1String("folder"))
            fleet.add(QStringLiteral("fs/Aircraft/") + file + QLatin1Char('/'));
        else if (!makeSymlink(
                     QFile::encodeName(fleet.path(how == QLatin1String("link") ? QStringLiteral("secret.txt")
                                                                               : QStringLiteral("gone.txt"))),
                     path))
            QSKIP("no symbolic links here");
    }
    // Taken after the odd files are in place, so it includes the links and permissions the run has
    // to leave alone.
    const QByteArray before = treeDigest(fleet.root());
    QStringList read;
    // Records the full paths, since aircraft.cfg occurs in several folders here, and lets every
    // operation succeed.
    fs::setFaultHook([&](fs::FaultPoint at, const QString &p) {
        if (at == fs::FaultPoint::Read)
            read << p;
        return false;
    });

    // The console's look before the run fails as the run does; the run itself changes nothing.
    const CliRun preview = runCliInProcess(fleet.path(QStringLiteral("fs")), {QStringLiteral("reclaim-all")});
    const CliRun run = runCliInProcess(fleet.path(QStringLiteral("fs")),
                                       {QStringLiteral("reclaim-all"), QStringLiteral("--yes")});
    fs::setFaultHook({});
    QCOMPARE(treeDigest(fleet.root()), before);
    QVERIFY2(read.isEmpty(), qPrintable(read.join(QLatin1Char(' '))));
    QCOMPARE(preview.code, 1);
    QCOMPARE(run.code, 1);
    QVERIFY(run.out.isEmpty());
    for (const CliRun &r : {preview, run}) {
        const QString err = QString::fromUtf8(r.err);
        // The message opens by saying that nothing was changed, for the look as well as for the
        // run, and the reasons follow.
        QVERIFY2(err.startsWith(QStringLiteral("Reclaim all changed nothing:")), qPrintable(err));
        for (const QString &part : errHas)
            QVERIFY2(err.contains(part), qPrintable(err));
    }
    // The window's Reclaim all runs the same check.
    QCOMPARE(restore::reclaimAll(fleet.path(QStringLiteral("fs/Aircraft"))).kind, Outcome::Refused);
    QCOMPARE(treeDigest(fleet.root()), before);
}

void TestBackup::cli_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // Compared as a whole, so an empty value means that nothing may be printed there.
    QTest::addColumn<QByteArray>("out");
    // Empty means that the error stream must be empty too; otherwise it has to contain this text.
    QTest::addColumn<QString>("errHas");
    QTest::addColumn<QByteArray>("config"); // Cub's aircraft.cfg afterwards

    QTest::newRow("restore") << QStringList{"restore", "Cub", "aircraft.cfg.hxb.2"} << 0 << QByteArray() << ""
                             << QByteArray("v2");
    // The console finds the folder in any letter case, whereas the name of the backup has to be
    // spelt as listed.
    QTest::newRow("restore, folder in another letter case")
        << QStringList{"restore", "cub", "aircraft.cfg.hxb.0"} << 0 << QByteArray() << "" << QByteArray("v0");
    QTest::newRow("restore a name that is not listed")
        << QStringList{"restore", "Cub", "aircraft.cfg"} << 1 << QByteArray() << "is not a backup"
        << QByteArray("current");
    // The path would lead to the real Cub, but the argument must be a plain folder name. It is
    // refused with 1, unlike a well-formed name that does not exist, which gives 3.
    QTest::newRow("restore through a path")
        << QStringList{"restore", "../Aircraft/Cub", "aircraft.cfg.hxb.0"} << 1 << QByteArray()
        << "cannot be a folder name: it holds the character /" << QByteArray("current");
    QTest::newRow("restore with a drive colon")
        << QStringList{"restore", "C:Cub", "aircraft.cfg.hxb.0"} << 1 << QByteArray()
        << "cannot be a folder name: it holds the character :" << QByteArray("current");
    QTest::newRow("restore in a missing folder")
        << QStringList{"restore", "Jet", "aircraft.cfg.hxb.0"} << 3 << QByteArray()
        << "There is no aircraft folder \"Jet\"" << QByteArray("current");
    // A missing argument is a matter of usage: the exit code is 2 and the message points to the
    // help.
    QTest::newRow("restore without a name")
        << QStringList{"restore", "Cub"} << 2 << QByteArray() << "--help" << QByteArray("current");
    // Without --yes, the plan is all it was asked for.
    QTest::newRow("reclaim-all without --yes")
        << QStringList{"reclaim-all"} << 0 << QByteArray("Cub\taircraft.cfg.hxb.0\n")
        << "Add --yes to give the 1 aircraft listed" << QByteArray("current");
    // Prints the same line as the look without --yes, but the error stream stays empty and
    // aircraft.cfg now holds the original, "v0".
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
    // A second aircraft without backups: it must be missing from the printed plan and come out of
    // every command unchanged.
    fleet.add(QStringLiteral("fs/Aircraft/Racer/aircraft.cfg"), "racer");
    const auto racer = snapshot(fleet, QStringLiteral("fs/Aircraft/Racer/"));

    const CliRun run = runCliInProcess(fleet.path(QStringLiteral("fs")), args);
    // On a mismatch the console's own error text is shown, which says more than two differing
    // numbers.
    QVERIFY2(run.code == code, run.err.constData());
    QCOMPARE(run.out, out);
    QVERIFY2(errHas.isEmpty() ? run.err.isEmpty() : QString::fromUtf8(run.err).contains(errHas),
             run.err.constData());
    QCOMPARE(fleet.read(kCub + "aircraft.cfg"), config);
    // The fixture has no number 11, so it may exist only after a successful restore. Reclaim all,
    // which succeeds too, makes no safety copy.
    QCOMPARE(fleet.exists(kCub + "aircraft.cfg.hxb.11"),
             code == 0 && args.first() == QLatin1String("restore"));
    QCOMPARE(snapshot(fleet, QStringLiteral("fs/Aircraft/Racer/")), racer);
}

void TestBackup::cliListsBackups()
{
    TestFleet fleet = cubWith({"aircraft.cfg.hxb.10", "aircraft.cfg.hxb.0", "aircraft.cfg.hxb.2"});
    // The dates go against the numbers: number 10 is a day older than number 2. A list sorted by
    // date would put it earlier and fail.
    QVERIFY(
        setModified(fleet.path(kCub + "aircraft.cfg.hxb.0"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))));
    // Midnight is printed in full here, as T00:00:00, whereas the caption of the restore page
    // leaves it out.
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.10"), QDateTime(QDate(2025, 6, 7), QTime(0, 0))));
    QVERIFY(setModified(fleet.path(kCub + "aircraft.cfg.hxb.2"),
                        QDateTime(QDate(2025, 6, 8), QTime(23, 59, 59))));

    const CliRun run =
        runCliInProcess(fleet.path(QStringLiteral("fs")), {QStringLiteral("backups"), QStringLiteral("Cub")});
    QCOMPARE(run.code, 0);
    // In the order of their numbers, as the restore page lists them.
    QCOMPARE(run.out, QByteArray("aircraft.cfg.hxb.0\t2024-01-02T03:04:05\toriginal\n"
                                 "aircraft.cfg.hxb.2\t2025-06-08T23:59:59\t\n"
                                 "aircraft.cfg.hxb.10\t2025-06-07T00:00:00\t\n"));

    // The argument would lead to the Aircraft folder itself; it is refused with 1 and nothing is
    // listed.
    const CliRun none = runCliInProcess(fleet.path(QStringLiteral("fs")),
                                        {QStringLiteral("backups"), QStringLiteral("Cub/..")});
    QCOMPARE(none.code, 1);
    QVERIFY(none.out.isEmpty());
}

// "original" marks number 0 of the ring, in whatever letter case it is stored and wherever it sorts; a
// list without it marks nothing.
void TestBackup::cliMarksOnlyTheOriginal_data()
{
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QString>("original"); // the line marked, or none

    QTest::newRow("no original") << QStringList{"aircraft.cfg.hxb.2", "aircraft.cfg.hxb.1"} << QString();
    // The ending "(old)" is not a number. Wherever the list places it, the mark has to stay with
    // number 0 and must not go to whatever comes first.
    QTest::newRow("a backup that sorts before it")
        << QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.(old)"} << "aircraft.cfg.hxb.0";
    QTest::newRow("in another letter case")
        << QStringList{"aircraft.cfg.hxb.1", "AIRCRAFT.CFG.HXB.0"} << "AIRCRAFT.CFG.HXB.0";
}

void TestBackup::cliMarksOnlyTheOriginal()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, original);
    TestFleet fleet = cubWith(backups);

    const CliRun run =
        runCliInProcess(fleet.path(QStringLiteral("fs")), {QStringLiteral("backups"), QStringLiteral("Cub")});
    QCOMPARE(run.code, 0);
    QStringList marked;
    const QList<QByteArray> lines = run.out.split('\n');
    // The output ends with a line break, so splitting it gives one empty piece more than there are
    // backups: two backups make three pieces.
    QCOMPARE(lines.size(), backups.size() + 1);
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        // A line holds the name, the time and the mark, with the mark empty for all but the
        // original. The empty last piece has a single field and is passed over by the size check,
        // which also keeps at(2) within range.
        if (fields.size() == 3 && !fields.at(2).isEmpty())
            marked << QString::fromUtf8(fields.at(0) + ' ' + fields.at(2));
    }
    // Comparing the whole list catches a mark on a second line as well as a missing one.
    QCOMPARE(marked,
             original.isEmpty() ? QStringList() : QStringList{original + QStringLiteral(" original")});
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
