// SPDX-License-Identifier: GPL-3.0-or-later

// The "Restore Configuration" page as the user drives it: enter, pick an aircraft, choose a backup,
// restore; the refusals, the note for an aircraft without backups, and Reclaim all.
#include "support/GuiTestWindow.h"
#include "support/Installation.h"
#include "support/TestFleet.h"

#include "core/backup/Restore.h"
#include "gui/backup/RestorePage.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/SharedAircraftList.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Paths.h"
#include "platform/SimulatorRegistry.h"

#include <QDockWidget>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace hx;
using hx::test::aircraftCfg;
using hx::test::makeSymlink;
using hx::test::startWindow;
using hx::test::TestFleet;
using hx::test::treeDigest;
const auto pick = hx::test::pickAircraft;

namespace {

// A scanned aircraft.cfg (or a backup of one) of one variation.
QByteArray scannedCfg(const QByteArray &type, const QByteArray &variation)
{
    // The variation tells the files apart: a test reads aircraft.cfg back and sees from "now",
    // "original", "one" or "two" which file ended up there.
    return aircraftCfg({.prolog = true, .fltsims = {{type, variation}}});
}

// Two aircraft: the Cub with its original and two later backups, the Racer never saved.
// Two aircraft; Cub has its original, two backups and no safety copy.
class Installation : public hx::test::Installation
{
public:
    // The Racer's type holds é as the single byte E9, as Windows-1252 writes it; the window shows
    // it as the Unicode letter, which is what the tests pick by. No aircraft.cfg.hxb.11 may be
    // added here, because the tests take that file as proof that a safety copy was made.
    Installation()
        : hx::test::Installation(
              {{QStringLiteral("Aircraft/Cub/aircraft.cfg"), scannedCfg("Piper Cub", "now")},
               {QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.0"), scannedCfg("Piper Cub", "original")},
               {QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.1"), scannedCfg("Piper Cub", "one")},
               {QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.2"), scannedCfg("Piper Cub", "two")},
               {QStringLiteral("Aircraft/Racer/aircraft.cfg"), scannedCfg("Caf\xe9 Racer", "now")}})
    {}
};

// Looks below the window's pgRcvr page; null if no RestorePage is there, which the first test
// checks before the others rely on it.
RestorePage *restorePage(MainFrm &window)
{
    return window.pgRcvr->findChild<RestorePage *>();
}

// Entering is a click on the navigation header, as a user does it. Posted events are delivered
// afterwards, so a caller can check visibility and geometry at once.
void enterPage(MainFrm &window)
{
    QTest::mouseClick(window.np->header(window.pgRcvr), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// A click on the entry's round button, as the user chooses it.
void choose(QRadioButton *entry)
{
    // A failed QVERIFY leaves this helper only; the test is marked as failed but its own code goes
    // on.
    QVERIFY(entry);
    // A click without a position lands in the middle of the widget. This one lands 8 pixels from
    // the left edge at half height, so at (8, 10) for an entry 20 pixels high.
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(8, entry->height() / 2));
}

// Looked up anew on each call, since picking an aircraft and restoring a backup both change which
// entries there are. Fetch them again after such a step instead of keeping old pointers.
QList<QRadioButton *> entries(MainFrm &window)
{
    return restorePage(window)->gbRcvr->findChildren<QRadioButton *>();
}

QRadioButton *entry(MainFrm &window, const QString &name)
{
    for (QRadioButton *b : entries(window)) {
        // The separator belongs to the match: without it "aircraft.cfg.hxb.1" would also match the
        // entry of "aircraft.cfg.hxb.11".
        if (b->text().startsWith(name + QStringLiteral("    ;    ")))
            return b;
    }
    // Passed on to choose(), null becomes a test failure there.
    return nullptr;
}

// The window on the page, the Cub picked and its backup `backup` chosen.
std::unique_ptr<MainFrm> startOnCubBackup(const Installation &installation, const QString &backup)
{
    // Picking fills the list of backups and choosing needs that list, so the order is fixed.
    // Backup files a test wants to see listed must be in the folder before this call.
    auto window = startWindow(installation.simulatorFolder());
    enterPage(*window);
    pick(*window, QStringLiteral("Piper Cub"));
    choose(entry(*window, backup));
    return window;
}

} // namespace

class TestRestorePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, failed ones too, so a fault
    // hook never reaches the next test.
    void cleanup() { fs::setFaultHook({}); }
    void enterPickChooseRestore();
    void refusalsAndTheNote();
    void failedRestoreIsReported();
    void refusedRestoreChangesNothing_data();
    void refusedRestoreChangesNothing();
    void restoreWithoutAircraftCfg();
    void reclaimAll_data();
    void reclaimAll();
    void refusedReclaimAllChangesNothing();
    void chosenBackupShowsItsDiff();
    void diffAfterReclaimAll();
    void diffFollowsAnotherProgramsRestore();
    void diffThatCannotBeMadeLeavesRestore();
    void cutValuesShowWhole();
};

void TestRestorePage::enterPickChooseRestore()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    RestorePage *page = restorePage(*window);
    QVERIFY(page);
    ui::RecordingMessageBoxes boxes;

    enterPage(*window);
    QCOMPARE(window->np->activePage(), window->pgRcvr);
    QVERIFY(window->nt4->isVisible());
    QCOMPARE(window->nt4->windowTitle(), QStringLiteral("Select an Aircraft Please."));
    // With no aircraft picked the page offers nothing to act on: the panel and the Restore button
    // are both disabled.
    QVERIFY(!window->nt4->isEnabled());
    QVERIFY(!page->btnRcvru->isEnabled());
    QCOMPARE(window->np->width(), 179);
    // The aircraft list and the directory box are widgets of the window, not of this page;
    // entering the page makes them its children.
    QCOMPARE(window->lstForce->parentWidget(), window->pgRcvr);
    QCOMPARE(window->edFSDir->parentWidget(), window->pgRcvr);
    QVERIFY(window->lstForce->isVisible() && window->edFSDir->isVisible());
    QVERIFY(!window->LinkLabel->isVisible());
    QCOMPARE(window->lstForce->count(), 2);
    // The list has to start below the Restore button, or it would cover it.
    QVERIFY(window->lstForce->geometry().top() >= page->btnRcvru->geometry().bottom());
    QVERIFY(entries(*window).isEmpty());

    pick(*window, QStringLiteral("Piper Cub"));
    QCOMPARE(window->nt4->windowTitle(), QStringLiteral("Piper Cub"));
    QVERIFY(window->nt4->isEnabled());
    // Picking an aircraft enables the panel but not Restore, which waits for a chosen backup.
    QVERIFY(!page->btnRcvru->isEnabled());
    const QList<QRadioButton *> shown = entries(*window);
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown.at(0)->text().startsWith(QStringLiteral("aircraft.cfg.hxb.0    ;    ")));
    QVERIFY(shown.at(0)->text().endsWith(QStringLiteral("   (The original file)")));
    QVERIFY(!shown.at(1)->text().contains(QStringLiteral("original")));
    QVERIFY(shown.at(0)->geometry().top() < shown.at(1)->geometry().top());
    // No backup is chosen in advance: the user has to say which one replaces aircraft.cfg.
    for (QRadioButton *b : shown)
        QVERIFY(!b->isChecked());
    // The shared state has to agree with the list after a pick, and the busy flag must be down
    // again once the click is handled.
    QCOMPARE(window->sharedList().currentAircraft, window->lstForce->currentRow());
    QVERIFY(!window->sharedList().listClickBusy);

    QRadioButton *two = entry(*window, QStringLiteral("aircraft.cfg.hxb.2"));
    QVERIFY(two);
    choose(two);
    QVERIFY(page->btnRcvru->isEnabled());
    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);

    QVERIFY(boxes.shown.isEmpty());
    // Three files tell the whole restore: aircraft.cfg now holds "two", the replaced "now" is kept
    // as number 11, and backup 2 is still there with its contents, so it was copied and not moved.
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")), scannedCfg("Piper Cub", "two"));
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.11")),
             scannedCfg("Piper Cub", "now"));
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.2")),
             scannedCfg("Piper Cub", "two"));
    QVERIFY(page->btnRcvru->isEnabled());
    QCOMPARE(window->sb->currentMessage(),
             QStringLiteral("Restored aircraft.cfg.hxb.2 \u2014 the replaced file is aircraft.cfg.hxb.11"));
    // The list shows the safety copy at once, in number order, the restored entry still chosen.
    QStringList names;
    for (QRadioButton *b : entries(*window))
        names << b->property("backupName").toString();
    // Order by number, not by text: as text, ".11" would come before ".2".
    QCOMPARE(names, (QStringList{"aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.2",
                                 "aircraft.cfg.hxb.11"}));
    // The entry is looked up again because the list was refilled with the safety copy.
    QVERIFY(entry(*window, QStringLiteral("aircraft.cfg.hxb.2"))->isChecked());

    // The safety copy undoes it.
    QRadioButton *safety = entry(*window, QStringLiteral("aircraft.cfg.hxb.11"));
    QVERIFY(safety);
    choose(safety);
    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);
    // Restoring number 11 puts "now" back, and the "two" it replaced becomes the safety copy under
    // the same number. The two files have traded contents, so a further restore of 11 would undo
    // the undo.
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")), scannedCfg("Piper Cub", "now"));
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.11")),
             scannedCfg("Piper Cub", "two"));
}

void TestRestorePage::refusalsAndTheNote()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    RestorePage *page = restorePage(*window);
    ui::RecordingMessageBoxes boxes;
    enterPage(*window);

    // No aircraft picked since the page was entered.
    page->btnRcvruClick();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).text, QStringLiteral("Please select an aircraft"));

    pick(*window, QStringLiteral("Piper Cub"));
    choose(entry(*window, QStringLiteral("aircraft.cfg.hxb.1")));
    // Changing the aircraft with a backup chosen is the point here: the Cub's entries go away
    // while the button stays enabled.
    pick(*window, QStringLiteral("Caf\u00e9 Racer"));

    auto *note = page->gbRcvr->findChild<QLabel *>(QStringLiteral("lblNoBackups"));
    QVERIFY(note);
    // The note names the aircraft by its decoded title and the folder in the form in which paths
    // are displayed to the user.
    QCOMPARE(note->text(),
             QStringLiteral("No backup files found for this aircraft, Caf\u00e9 Racer.\nDirectory: ") +
                 fs::displayPath(installation.path(QStringLiteral("Aircraft/Racer/"))));
    QVERIFY(entries(*window).isEmpty());
    QCOMPARE(window->nt4->windowTitle(), QStringLiteral("Caf\u00e9 Racer"));
    // The button stays as it was; pressing it finds no chosen entry.
    QVERIFY(page->btnRcvru->isEnabled());
    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.at(1).text, QStringLiteral("Please Select a backup file to restore"));
    // The choice made for the Cub before the switch must not be carried out: its file is unchanged
    // and no safety copy was made.
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")), scannedCfg("Piper Cub", "now"));
    QVERIFY(!installation.exists(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.11")));
}

void TestRestorePage::failedRestoreIsReported()
{
    Installation installation;
    ui::RecordingMessageBoxes boxes;
    auto window = startOnCubBackup(installation, QStringLiteral("aircraft.cfg.hxb.1"));
    RestorePage *page = restorePage(*window);
    // Set once the window is up and the backup chosen, so that the fault meets only the restore.
    // The slash and the match at the end of the path limit it to aircraft.cfg itself; committing
    // "aircraft.cfg.hxb.11" would not be hit.
    fs::setFaultHook([](fs::FaultPoint at, const QString &path) {
        return at == fs::FaultPoint::Commit && path.endsWith(QLatin1String("/aircraft.cfg"));
    });

    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).kind, ui::MessageKind::Error);
    QVERIFY2(boxes.shown.at(0).text.contains(QStringLiteral("aircraft.cfg")),
             qPrintable(boxes.shown.at(0).text));
    QVERIFY2(boxes.shown.at(0).text.contains(QStringLiteral("Nothing was restored.")),
             qPrintable(boxes.shown.at(0).text));
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")), scannedCfg("Piper Cub", "now"));
    // A failed restore leaves no safety copy behind either, so the folder looks as it did before
    // the click.
    QVERIFY(!installation.exists(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.11")));
}

// A restore that cannot be done says why and leaves every file as it was: aircraft.cfg read-only, or the
// chosen backup a link to a file elsewhere on the disk, which is never read.
void TestRestorePage::refusedRestoreChangesNothing_data()
{
    // The second column is a part of the message, enough to tell one refusal from the other.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("errHas");

    QTest::newRow("aircraft.cfg read-only") << "read-only"
                                            << "aircraft.cfg cannot be replaced: the file is read-only";
    QTest::newRow("backup a link") << "link"
                                   << "aircraft.cfg.hxb.1 is a link to another file";
}

void TestRestorePage::refusedRestoreChangesNothing()
{
    QFETCH(QString, how);
    QFETCH(QString, errHas);
    Installation installation;
    TestFleet &fleet = installation.fleet();
    if (how == QLatin1String("link")) {
        // The link's target lies outside the simulator folder but under the fleet root, so the
        // digest covers it too.
        fleet.add(QStringLiteral("secret.txt"), "not an aircraft.cfg");
        const QString backup = fleet.path(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg.hxb.1"));
        // The regular backup has to go first, as a link cannot be created under a name that is in
        // use.
        QVERIFY(QFile::remove(backup));
        // Where links cannot be made this row is skipped, not failed.
        if (!makeSymlink(QFile::encodeName(fleet.path(QStringLiteral("secret.txt"))), backup))
            QSKIP("no symbolic links here");
    }
    ui::RecordingMessageBoxes boxes;
    auto window = startOnCubBackup(installation, QStringLiteral("aircraft.cfg.hxb.1"));
    RestorePage *page = restorePage(*window);
    // Taken away only after the backup is chosen, so it is the click on Restore that meets the
    // read-only file.
    if (how == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(fleet.path(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Taken after the test's own changes, so a difference at the end can only come from the
    // restore.
    const QByteArray before = treeDigest(fleet.root());

    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).kind, ui::MessageKind::Error);
    QVERIFY2(boxes.shown.at(0).text.contains(errHas) &&
                 boxes.shown.at(0).text.contains(QStringLiteral("Nothing was restored.")),
             qPrintable(boxes.shown.at(0).text));
    QCOMPARE(treeDigest(fleet.root()), before);
}

// aircraft.cfg gone since the list was filled: the backup becomes aircraft.cfg, with no safety copy.
void TestRestorePage::restoreWithoutAircraftCfg()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    RestorePage *page = restorePage(*window);
    ui::RecordingMessageBoxes boxes;
    enterPage(*window);
    pick(*window, QStringLiteral("Piper Cub"));
    // Removed between the pick and the choice: the entries are on the page already, and the
    // restore has to cope with a file that is no longer there.
    QVERIFY(QFile::remove(installation.path(QStringLiteral("Aircraft/Cub/aircraft.cfg"))));
    choose(entry(*window, QStringLiteral("aircraft.cfg.hxb.1")));

    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")), scannedCfg("Piper Cub", "one"));
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.1")),
             scannedCfg("Piper Cub", "one"));
    // A safety copy keeps the file being replaced. Here nothing was replaced, so there is none,
    // and no box is shown about it.
    QVERIFY(!installation.exists(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.11")));
}

void TestRestorePage::reclaimAll_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("cub");
    QTest::addColumn<QString>("status");

    // After No the status bar has to stay empty, just as the Cub's file has to stay "now".
    QTest::newRow("no") << int(QMessageBox::No) << scannedCfg("Piper Cub", "now") << QString();
    // The count is 1 although there are two aircraft: the Racer has no aircraft.cfg.hxb.0 to go
    // back to, so it is not counted.
    QTest::newRow("yes") << int(QMessageBox::Yes) << scannedCfg("Piper Cub", "original")
                         << QStringLiteral("Reclaimed the original aircraft.cfg of 1 aircraft");
}

void TestRestorePage::reclaimAll()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, cub);
    QFETCH(QString, status);
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    RestorePage *page = restorePage(*window);
    ui::RecordingMessageBoxes boxes;
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    boxes.answers << QMessageBox::StandardButton(answer);
    enterPage(*window);

    QTest::mouseClick(page->JvNavPanelButton4, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).text,
             QStringLiteral("This will Reclame All original settings\nof all aircrafts. "
                            "All changes to \nall sections will be lost.\nContinue?"));
    QCOMPARE(boxes.shown.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")), cub);
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Racer/aircraft.cfg")),
             scannedCfg("Caf\xe9 Racer", "now"));
    // Unlike a single restore, Reclaim all leaves no safety copy: after Yes, the "now" contents of
    // the Cub are in none of its files. This is why the question warns that changes will be lost.
    QVERIFY(!installation.exists(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.11")));
    QCOMPARE(window->sb->currentMessage(), status);
}

// An original that is a link keeps Reclaim all from starting: the box names the aircraft, nothing changes.
void TestRestorePage::refusedReclaimAllChangesNothing()
{
    Installation installation;
    TestFleet &fleet = installation.fleet();
    // Gives the Racer a proper original, so one aircraft could be reclaimed. The Cub's link must
    // stop that one too: it is all aircraft or none.
    fleet.add(QStringLiteral("fs/Aircraft/Racer/aircraft.cfg.hxb.0"),
              scannedCfg("Caf\xe9 Racer", "original"));
    fleet.add(QStringLiteral("secret.txt"), "not an aircraft.cfg");
    const QString original = fleet.path(QStringLiteral("fs/Aircraft/Cub/aircraft.cfg.hxb.0"));
    QVERIFY(QFile::remove(original));
    if (!makeSymlink(QFile::encodeName(fleet.path(QStringLiteral("secret.txt"))), original))
        QSKIP("no symbolic links here");
    auto window = startWindow(installation.simulatorFolder());
    RestorePage *page = restorePage(*window);
    ui::RecordingMessageBoxes boxes;
    boxes.answers << QMessageBox::Yes;
    enterPage(*window);
    // The changes made for the setup are done by now, so the digest measures Reclaim all alone.
    const QByteArray before = treeDigest(fleet.root());

    QTest::mouseClick(page->JvNavPanelButton4, Qt::LeftButton);
    // The first box is the question, answered Yes; the second is the error.
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.at(1).kind, ui::MessageKind::Error);
    // The aircraft is named by its folder, Cub, not by its title Piper Cub.
    QVERIFY2(boxes.shown.at(1).text.contains(QStringLiteral("Reclaim all changed nothing")) &&
                 boxes.shown.at(1).text.contains(QStringLiteral("Cub: aircraft.cfg.hxb.0 is a link")),
             qPrintable(boxes.shown.at(1).text));
    QCOMPARE(treeDigest(fleet.root()), before);
}

// Top-level items of the diff as their captions; an open section's keys as "key|current|backup", bold
// ones marked with "*".
QStringList diffLines(const QTreeWidget *tree)
{
    // Turns the tree into text so that one comparison covers captions, values, bold marks and
    // which sections are open.
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *section = tree->topLevelItem(i);
        lines << section->text(0) + (section->isExpanded() ? QStringLiteral(" (open)") : QString());
        // The test for an open section is part of the loop condition, so a closed one adds its
        // caption and nothing more.
        for (int k = 0; section->isExpanded() && k < section->childCount(); ++k) {
            const QTreeWidgetItem *key = section->child(k);
            // A row with children of its own stands for a group, such as "1 unchanged key". It has
            // no values to show, so only its caption is taken.
            if (key->childCount() > 0) {
                lines << QStringLiteral("  ") + key->text(0);
                continue;
            }
            // A bold ui_variation going from "now" to "one" gives "  *ui_variation|now|one"; a key
            // the current file lacks leaves the middle empty, as in "  *texture||2". All values go
            // into one arg() call, so a "%1" inside a value is not replaced in turn.
            lines << QStringLiteral("  %1%2|%3|%4")
                         .arg(key->font(0).bold() ? QStringLiteral("*") : QString(), key->text(0),
                              key->text(1), key->text(2));
        }
    }
    return lines;
}

// Choosing a backup shows what restoring it would change in aircraft.cfg, decoded from Windows-1252;
// after the restore the same entry shows that nothing would change any more.
void TestRestorePage::chosenBackupShowsItsDiff()
{
    Installation installation;
    // Replaces the fixture's backup 2 before the window starts. Against the current file it has
    // another variation, one more key in the fltsim section and a section of its own.
    installation.add(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.2"),
                     aircraftCfg({.prolog = true,
                                  .fltsims = {{"Piper Cub", "\xe9t\xe9", {}, {"texture=2"}}},
                                  .after = {"[General]", "atc_type=PIPER"}}));
    auto window = startWindow(installation.simulatorFolder());
    RestorePage *page = restorePage(*window);
    ui::RecordingMessageBoxes boxes;
    enterPage(*window);
    pick(*window, QStringLiteral("Piper Cub"));
    QVERIFY(page->tvBackupDiff->isVisible());
    // With an aircraft picked but no backup chosen, the tree is visible and empty.
    QCOMPARE(page->tvBackupDiff->topLevelItemCount(), 0);

    choose(entry(*window, QStringLiteral("aircraft.cfg.hxb.1")));
    QCOMPARE(page->lblBackupDiff->text(),
             QStringLiteral("Restoring aircraft.cfg.hxb.1 would change 1 section of aircraft.cfg:"));
    // Both files have the same type, which is the one unchanged key; only the variation differs.
    QCOMPARE(diffLines(page->tvBackupDiff),
             (QStringList{"[fltsim.0]   changed (open)", "  *ui_variation|now|one", "  1 unchanged key"}));

    choose(entry(*window, QStringLiteral("aircraft.cfg.hxb.2")));
    // The texture key and the [General] section exist only in the backup, so their current value
    // is empty. The added section is open like the changed one, and the E9 bytes show as é.
    QCOMPARE(diffLines(page->tvBackupDiff),
             (QStringList{"[fltsim.0]   changed (open)", QStringLiteral("  *ui_variation|now|\u00e9t\u00e9"),
                          "  *texture||2", "  1 unchanged key", "[General]   added (open)",
                          "  *atc_type||PIPER"}));
    // Added and changed sections must be told apart by the colour of their captions.
    QVERIFY(page->tvBackupDiff->topLevelItem(1)->foreground(0) !=
            page->tvBackupDiff->topLevelItem(0)->foreground(0));

    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(entry(*window, QStringLiteral("aircraft.cfg.hxb.2"))->isChecked());
    QCOMPARE(
        page->lblBackupDiff->text(),
        QStringLiteral("aircraft.cfg.hxb.2 is the same as the current aircraft.cfg: restoring it changes "
                       "nothing."));
    // The current file now equals the backup: type, variation and texture make 3 keys, atc_type
    // makes 1. Unchanged sections stay closed, so no key lines follow.
    QCOMPARE(diffLines(page->tvBackupDiff),
             (QStringList{"[fltsim.0]   unchanged, 3 keys", "[General]   unchanged, 1 key"}));

    // Another aircraft: no entry chosen, no diff.
    pick(*window, QStringLiteral("Caf\u00e9 Racer"));
    QCOMPARE(page->tvBackupDiff->topLevelItemCount(), 0);
}

// The diff of the chosen backup follows what Reclaim all did: the backup that was the same as aircraft.cfg
// no longer is.
void TestRestorePage::diffAfterReclaimAll()
{
    Installation installation;
    // Makes backup 2 equal to the current file, so the diff starts out with nothing to change.
    installation.add(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.2"), scannedCfg("Piper Cub", "now"));
    ui::RecordingMessageBoxes boxes;
    boxes.answers << QMessageBox::Yes;
    auto window = startOnCubBackup(installation, QStringLiteral("aircraft.cfg.hxb.2"));
    RestorePage *page = restorePage(*window);
    QCOMPARE(
        page->lblBackupDiff->text(),
        QStringLiteral("aircraft.cfg.hxb.2 is the same as the current aircraft.cfg: restoring it changes "
                       "nothing."));

    QTest::mouseClick(page->JvNavPanelButton4, Qt::LeftButton);
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")),
             scannedCfg("Piper Cub", "original"));
    // Still three entries, as Reclaim all adds no safety copy, and the chosen one stays chosen and
    // ready to restore.
    QCOMPARE(entries(*window).size(), 3);
    QVERIFY(entry(*window, QStringLiteral("aircraft.cfg.hxb.2"))->isChecked());
    QVERIFY(page->btnRcvru->isEnabled());
    QCOMPARE(page->lblBackupDiff->text(),
             QStringLiteral("Restoring aircraft.cfg.hxb.2 would change 1 section of aircraft.cfg:"));
    // The sides are the current file first, then the backup: aircraft.cfg now says "original"
    // while backup 2 still says "now".
    QCOMPARE(
        diffLines(page->tvBackupDiff),
        (QStringList{"[fltsim.0]   changed (open)", "  *ui_variation|original|now", "  1 unchanged key"}));
}

// The console restores a backup of the picked aircraft while the window shows it: once the user is back in
// the window, the page shows the new safety copy and the diff as they are now, the chosen entry kept.
void TestRestorePage::diffFollowsAnotherProgramsRestore()
{
    Installation installation;
    ui::RecordingMessageBoxes boxes;
    auto window = startOnCubBackup(installation, QStringLiteral("aircraft.cfg.hxb.1"));
    RestorePage *page = restorePage(*window);
    QCOMPARE(page->lblBackupDiff->text(),
             QStringLiteral("Restoring aircraft.cfg.hxb.1 would change 1 section of aircraft.cfg:"));

    // Calls the restore function directly, past the page, so the window is not told that its files
    // have changed.
    QVERIFY(restore::restoreBackup(installation.path(QStringLiteral("Aircraft/Cub/")),
                                   QStringLiteral("aircraft.cfg.hxb.1"))
                .isDone());
    // The user comes back to the window from the console.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window.get(), &activate);
    // The three backups plus the safety copy made by the other restore.
    QCOMPARE(entries(*window).size(), 4);
    QVERIFY(entry(*window, QStringLiteral("aircraft.cfg.hxb.1"))->isChecked());
    QCOMPARE(
        page->lblBackupDiff->text(),
        QStringLiteral("aircraft.cfg.hxb.1 is the same as the current aircraft.cfg: restoring it changes "
                       "nothing."));
    // Catching up with outside changes is silent: no question and no message.
    QVERIFY(boxes.shown.isEmpty());
}

// A backup the diff cannot read (UTF-16 text) says why in the diff's place; Restore still puts it back.
void TestRestorePage::diffThatCannotBeMadeLeavesRestore()
{
    Installation installation;
    // The length is given because of the zero bytes in the literal, which would otherwise cut it
    // short.
    const QByteArray utf16("\xff\xfe[\0a\0]\0", 8);
    installation.add(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.1"), utf16);
    ui::RecordingMessageBoxes boxes;
    auto window = startOnCubBackup(installation, QStringLiteral("aircraft.cfg.hxb.1"));
    RestorePage *page = restorePage(*window);
    // The reason stands in the label that otherwise sums up the diff, and the tree stays empty.
    QVERIFY2(page->lblBackupDiff->text().contains(QStringLiteral("UTF-16")),
             qPrintable(page->lblBackupDiff->text()));
    QCOMPARE(page->tvBackupDiff->topLevelItemCount(), 0);
    QVERIFY(page->btnRcvru->isEnabled());

    QTest::mouseClick(page->btnRcvru, Qt::LeftButton);
    QVERIFY(boxes.shown.isEmpty());
    // The bytes come back exactly as they were: a restore does not need to decode the file, so it
    // works where the diff cannot.
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Cub/aircraft.cfg")), utf16);
}

// A value too long for its column shows whole as its tooltip; a value that fits shows none.
void TestRestorePage::cutValuesShowWhole()
{
    Installation installation;
    const QByteArray longVariation =
        "Royal Canadian Air Force, 408 Squadron, Rockcliffe, summer 1952, with the "
        "long-range tanks and the photographic survey camera fitted";
    installation.add(QStringLiteral("Aircraft/Cub/aircraft.cfg.hxb.1"),
                     scannedCfg("Piper Cub", longVariation));
    auto window = startWindow(installation.simulatorFolder());
    RestorePage *page = restorePage(*window);
    enterPage(*window);
    pick(*window, QStringLiteral("Piper Cub"));
    choose(entry(*window, QStringLiteral("aircraft.cfg.hxb.1")));
    QTreeWidget *tree = page->tvBackupDiff;
    // The changed [fltsim.0] section, parent of the key rows. Column 1 holds the current value and
    // column 2 the backup's.
    const QModelIndex section = tree->model()->index(0, 0);
    // Gives the text of the tooltip a cell shows, or an empty string when it shows none.
    const auto tipAt = [tree](const QModelIndex &cell) {
        // Hiding a tooltip may take a moment, and one left over from the previous cell would be
        // taken for this cell's. If it does not go away, the text returned matches neither
        // expected value, and the test fails with a readable reason.
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("(the last tooltip stayed)");
        // A point just inside the cell, in the coordinates of the viewport. The help event goes to
        // the viewport as well, since that is where an item view receives its tooltip requests.
        const QPoint at = tree->visualRect(cell).topLeft() + QPoint(4, 4);
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Row 0 is ui_variation, as changed keys come before the group of unchanged ones. Its long
    // backup value is cut, so it has a tooltip; the "now" beside it fits and has none.
    QCOMPARE(tipAt(tree->model()->index(0, 2, section)), QString::fromLatin1(longVariation));
    QCOMPARE(tipAt(tree->model()->index(0, 1, section)), QString());
}

QTEST_MAIN(TestRestorePage)
#include "tst_restorepage.moc"
