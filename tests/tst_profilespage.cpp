// SPDX-License-Identifier: GPL-3.0-or-later

// Fleet profiles in the window: saving the active set under a name from the fleet page, and the profiles
// window that applies, renames and deletes them.
#include "support/GuiTestWindow.h"
#include "support/TestFleet.h"

#include "core/fleet/AircraftMoves.h"
#include "core/fleet/FleetProfiles.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/SimulatorRegistry.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace hx;
using hx::test::aircraftCfg;
using hx::test::TestFleet;
using hx::test::treeDigest;

namespace {

// One fltsim entry with nothing but its type, so the fixture's files differ from each other only
// in that value.
QByteArray cfg(const QByteArray &type)
{
    return aircraftCfg({.fltsims = {{type}}});
}

// Active Alpha, Beta and Charlie, disabled Old, on the fleet page.
struct Fixture
{
    // The order matters. The profiles file is pointed into the temporary store and the
    // registration reader is replaced by one that returns an empty registration before the window
    // starts. The click on the page's header then opens the fleet page, and the events it posted
    // are delivered before a test looks for buttons.
    Fixture()
        : fleet({{QStringLiteral("fs/aircraft/Alpha/aircraft.cfg"), cfg("Alpha")},
                 {QStringLiteral("fs/aircraft/Beta/aircraft.cfg"), cfg("Beta")},
                 {QStringLiteral("fs/aircraft/Charlie/aircraft.cfg"), cfg("Charlie")},
                 {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), cfg("Old")}})
    {
        FleetProfiles::setFileForTests(store.path() + QStringLiteral("/profiles.json"));
        setRegistrationReader([] { return SimulatorRegistration{}; });
        window = hx::test::startWindow(fleet.path(QStringLiteral("fs")));
        QTest::mouseClick(window->np->header(window->pgAircrafts), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The body runs before the members are destroyed, so the path inside `store` is given up while
    // that folder and the window still exist.
    ~Fixture() { FleetProfiles::setFileForTests({}); }

    // Searches the whole window by object name and gives null when nothing matches. Buttons of the
    // profiles window are looked up from the dialog itself in the tests.
    QPushButton *button(const char *name) const
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    // A new object on each call, so the checks do not lean on an object the window may be holding.
    FleetProfiles profiles() const { return FleetProfiles(fleet.path(QStringLiteral("fs"))); }

    // Reads the window's catalogue, not the disk: a move shows up here only once the window has
    // taken it in, and a folder the scan left out is missing. Sorting keeps the comparisons free
    // of the scan order.
    QStringList active() const
    {
        QStringList folders;
        for (const AircraftRow &row : window->catalogue().aircrafts.rows())
            folders.append(row.directory);
        folders.sort();
        return folders;
    }

    // The profiles window, opened by its button, with the profile `name` chosen.
    QDialog *openProfiles(const QString &name) const
    {
        // The click comes back with the dialog still open, which is why it can be looked up as a
        // child of the window right after.
        QTest::mouseClick(button("btnApplyProfile"), Qt::LeftButton);
        auto *dialog = window->findChild<QDialog *>(QStringLiteral("dlgProfiles"));
        if (!dialog)
            return nullptr;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstProfiles"));
        for (int i = 0; i < list->count(); ++i) {
            // Entries read like "Jets (1 aircraft)". Matching up to " (" keeps a name from also
            // matching a longer one that starts with it. With no match the current row stays as
            // the dialog set it.
            if (list->item(i)->text().startsWith(name + QStringLiteral(" (")))
                list->setCurrentRow(i);
        }
        return dialog;
    }

    // Members are destroyed in reverse order: the window goes first, while the fleet folder and
    // the profiles store it works on are still there.
    QTemporaryDir store;
    TestFleet fleet;
    std::unique_ptr<MainFrm> window;
};

} // namespace

// Tests share no fleet: each builds its own Fixture, and a RecordingMessageBoxes has to be in
// place before the first click that would raise a box.
class TestProfilesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAsksForAName();
    void savedProfileAppliesWithoutMoves();
    void applyAsksFirst_data();
    void applyAsksFirst();
    void renameAndDeleteInTheWindow();
};

void TestProfilesPage::saveAsksForAName()
{
    Fixture f;
    ui::RecordingMessageBoxes boxes;
    // One answer for each click below: the first has spaces around the name, the second, nullopt,
    // is a cancelled prompt.
    boxes.textAnswers = {QStringLiteral(" Three "), std::nullopt};
    QTest::mouseClick(f.button("btnSaveProfile"), Qt::LeftButton);
    QTest::mouseClick(f.button("btnSaveProfile"), Qt::LeftButton); // cancelled: nothing saved
    QCOMPARE(boxes.asked.size(), 2);
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(f.profiles().list().size(), 1);
    // The name was typed as " Three " and is found as "Three". The folders are the three active
    // ones; the disabled Old is not among them.
    QCOMPARE(f.profiles().find(QStringLiteral("Three"))->folders, (QStringList{"Alpha", "Beta", "Charlie"}));

    // A name in use: replaced only when the user says Yes; No is the default.
    boxes.textAnswers = {QStringLiteral("three")};
    // "three" and "Three" count as the same name, so the save has to ask.
    boxes.answers = {QMessageBox::No};
    QTest::mouseClick(f.window->findChild<QPushButton *>(QStringLiteral("btnSaveProfile")), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.last().defaultButton, QMessageBox::No);
    // The question names the profile as it is stored, not as it was just typed.
    QVERIFY(boxes.shown.last().text.contains(QLatin1String("Three")));
    QCOMPARE(f.profiles().list().first().name, QStringLiteral("Three"));

    // Beta is moved on the disk without going through the window, so the rescan is needed before
    // the page saves the new active set.
    QVERIFY(moveAircraft(f.window->fleetPaths(), {"Beta"}, MoveDirection::Out).failures.isEmpty());
    f.window->rescanFleet();
    boxes.textAnswers = {QStringLiteral("three")};
    boxes.answers = {QMessageBox::Yes};
    QTest::mouseClick(f.button("btnSaveProfile"), Qt::LeftButton);
    QCOMPARE(f.profiles().list().size(), 1);
    QCOMPARE(f.profiles().find(QStringLiteral("three"))->folders, (QStringList{"Alpha", "Charlie"}));
}

// The profile holds every active aircraft folder, one the scan had to leave out too (its aircraft.cfg is
// UTF-16): applying it right after saving it moves nothing.
void TestProfilesPage::savedProfileAppliesWithoutMoves()
{
    Fixture f;
    ui::RecordingMessageBoxes boxes;
    // UTF-16 text with its byte order mark. The length is given because the literal holds zero
    // bytes, at which a plain C string would end.
    f.fleet.add(QStringLiteral("fs/aircraft/Wide/aircraft.cfg"), QByteArray("\xFF\xFE[\0f\0]\0", 8));
    f.window->rescanFleet();
    QCOMPARE(f.active(), (QStringList{"Alpha", "Beta", "Charlie"}));
    // Drops any box raised so far, so the single one counted at the end belongs to Apply.
    boxes.shown.clear();

    boxes.textAnswers = {QStringLiteral("Now")};
    QTest::mouseClick(f.button("btnSaveProfile"), Qt::LeftButton);
    // Wide is in the profile although active() does not list it. Were it left out, applying the
    // profile would disable it.
    QCOMPARE(f.profiles().find(QStringLiteral("Now"))->folders,
             (QStringList{"Alpha", "Beta", "Charlie", "Wide"}));
    QDialog *dialog = f.openProfiles(QStringLiteral("Now"));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileApply")), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    // An Information box instead of a Question means that there was nothing to move.
    QCOMPARE(boxes.shown.first().kind, ui::MessageKind::Information);
    QVERIFY(f.fleet.exists(QStringLiteral("fs/aircraft/Wide/aircraft.cfg")));
}

void TestProfilesPage::applyAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("activeAfter");
    // The profile holds Alpha, Old and Gone. From Alpha, Beta and Charlie active, Yes disables
    // Beta and Charlie and enables Old; Gone has no folder to enable, which leaves Alpha and Old.
    QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringList{"Alpha", "Old"};
    QTest::newRow("No") << int(QMessageBox::No) << QStringList{"Alpha", "Beta", "Charlie"};
}

void TestProfilesPage::applyAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, activeAfter);
    Fixture f;
    // Saved without the page, since the profile has to name a folder, Gone, that the fleet does
    // not have.
    QVERIFY(f.profiles().save(QStringLiteral("Vintage"), {"Alpha", "Old", "Gone"}, false).isDone());
    const QByteArray digest = treeDigest(f.fleet.root());

    ui::RecordingMessageBoxes boxes;
    boxes.answers = {QMessageBox::StandardButton(answer)};
    QDialog *dialog = f.openProfiles(QStringLiteral("Vintage"));
    QVERIFY(dialog);
    // The count is of the folders the profile names, so Gone is included.
    QVERIFY(dialog->findChild<QListWidget *>(QStringLiteral("lstProfiles"))
                ->currentItem()
                ->text()
                .contains(QLatin1String("3 aircraft")));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileApply")), Qt::LeftButton);

    QCOMPARE(boxes.shown.size(), 1);
    const ui::MessageRequest &question = boxes.shown.first();
    QCOMPARE(question.kind, ui::MessageKind::Question);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    QVERIFY2(question.text.contains(QLatin1String(
                 "2 aircraft will be disabled, 1 enabled; 1 folder of the profile no longer exists.")),
             qPrintable(question.text));
    QVERIFY(question.details.contains(QLatin1String("Gone")));
    QCOMPARE(f.active(), activeAfter); // the grids show the result at once
    if (answer == QMessageBox::No) {
        QCOMPARE(treeDigest(f.fleet.root()), digest);
        return;
    }

    // The same profile again: nothing to do, and no question.
    QTRY_VERIFY(!f.window->findChild<QDialog *>(QStringLiteral("dlgProfiles")));
    dialog = f.openProfiles(QStringLiteral("Vintage"));
    QVERIFY(dialog);
    const QByteArray applied = treeDigest(f.fleet.root());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileApply")), Qt::LeftButton);
    // The earlier question plus one new box, which only informs; the digest shows that the second
    // Apply left the files alone.
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.last().kind, ui::MessageKind::Information);
    QCOMPARE(treeDigest(f.fleet.root()), applied);
}

void TestProfilesPage::renameAndDeleteInTheWindow()
{
    Fixture f;
    QVERIFY(f.profiles().save(QStringLiteral("Bush"), {"Alpha"}, false).isDone());
    QVERIFY(f.profiles().save(QStringLiteral("Jets"), {"Beta"}, false).isDone());
    ui::RecordingMessageBoxes boxes;
    QDialog *dialog = f.openProfiles(QStringLiteral("Bush"));
    QVERIFY(dialog);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstProfiles"));

    // Onto a name in use: refused and said; then to a free one.
    boxes.textAnswers = {QStringLiteral("JETS"), QStringLiteral("Seaplanes")};
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileRename")), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    // The prompt starts out with the profile's present name.
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Bush"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileRename")), Qt::LeftButton);
    // The list is in name order again after the rename: Bush was ahead of Jets, Seaplanes comes
    // after it. The selection moves along with the renamed profile.
    QCOMPARE(list->item(0)->text(), QStringLiteral("Jets (1 aircraft)"));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Seaplanes (1 aircraft)"));

    // Delete asks first, No by default.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileDelete")), Qt::LeftButton);
    // No answer is queued for this first question, and both profiles are still there afterwards.
    QCOMPARE(boxes.shown.last().defaultButton, QMessageBox::No);
    QCOMPARE(list->count(), 2);
    boxes.answers = {QMessageBox::Yes};
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileDelete")), Qt::LeftButton);
    QCOMPARE(list->count(), 1);
    QCOMPARE(f.profiles().list().first().name, QStringLiteral("Jets"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnProfileClose")), Qt::LeftButton);
    // Waits for the dialog object to be gone, not just hidden.
    QTRY_VERIFY(!f.window->findChild<QDialog *>(QStringLiteral("dlgProfiles")));
}

QTEST_MAIN(TestProfilesPage)
#include "tst_profilespage.moc"
