// SPDX-License-Identifier: GPL-3.0-or-later

// The "Clean Gauges" page in the window: the run with its progress bar, the summary, and the ways it ends.
#include "support/GuiTestWindow.h"
#include "support/TestFleet.h"

#include "gui/gauges/GaugeSummary.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Paths.h"

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <QXmlStreamReader>

#include <memory>

using namespace hx;
using hx::test::crlf;
using hx::test::startWindow;
using hx::test::TestFleet;
using hx::test::treeDigest;

namespace {

// Two aircraft, one panel that uses a.gau; b.cab is used by nobody.
TestFleet installation()
{
    // The text before the exclamation mark in a panel's gauge entry is the gauge's name, so
    // "a!Attitude" is satisfied by a.gau. That leaves b.cab as the one orphan, while readme.txt is
    // no gauge file and shows up in no count: a run reports 1 active and 1 moved.
    return TestFleet({{"Aircraft/Cub/aircraft.cfg", crlf({"[fltsim.0]", "ui_type=Cub"})},
                      {"Aircraft/Cub/panel/panel.cfg", crlf({"[Window00]", "gauge00=a!Attitude, 10,10"})},
                      {"Aircraft/Racer/aircraft.cfg", crlf({"[fltsim.0]", "ui_type=Racer"})},
                      {"Gauges/a.gau", "a"},
                      {"Gauges/b.cab", "b"},
                      {"Gauges/readme.txt", "r"}});
}

// What the page looks like while the run goes on, seen from the first repaint it allows.
struct DuringRun
{
    // The starting values are the ones a watched run must not show: pane enabled, no hourglass, a
    // bar maximum of -1. If the callback never gets its turn, seen stays false and the result
    // cannot pass for a real observation.
    bool seen = false;
    bool paneEnabled = true;
    bool hourglass = false;
    int barMaximum = -1;
};

// Samples the window in the middle of a click's work. A zero timer is queued first, then the click
// is sent; its handler runs inside mouseClick, so the callback can only fire there when the
// handler lets events through.
DuringRun clickWhileWatching(MainFrm &window, QAbstractButton *button)
{
    DuringRun during;
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("prgrsGau"));
    QTimer::singleShot(0, &window, [&] {
        during.seen = true;
        during.paneEnabled = window.np->isEnabled();
        // overrideCursor() is null while no override is set, so it is tested before its shape is
        // read.
        during.hourglass =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        during.barMaximum = bar->maximum();
    });
    // Returns only after the click's handler has finished, so what follows in a test sees the
    // state after the run.
    QTest::mouseClick(button, Qt::LeftButton);
    return during;
}

// Finds the button by object name, hidden or not, and gives null when there is none. Callers
// therefore check visibility and enabling separately.
QPushButton *cleanNowButton(MainFrm &window)
{
    return window.findChild<QPushButton *>(QStringLiteral("btnCleanNow"));
}

// The page's click (which only plans), then the button that runs the cleanup, watched while it runs.
DuringRun planThenWatchCleaning(MainFrm &window)
{
    // The first click goes to the page's header in the navigation pane and makes the plan; without
    // it there is no button to press.
    QTest::mouseClick(window.np->header(window.pgGauges), Qt::LeftButton);
    QPushButton *button = cleanNowButton(window);
    // QVERIFY expands to a plain return and cannot be used in a function that returns a value. An
    // empty DuringRun goes back instead, and its seen == false fails the caller's check.
    if (!button || !button->isVisible() || !button->isEnabled())
        return {};
    return clickWhileWatching(window, button);
}

// The table under the message text, a row a line: its cells joined by " | ".
QStringList planRows(MainFrm &window)
{
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("gaugePlanTable"));
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        // A cell without an item still counts as an empty string, so each row keeps its full
        // number of separators. A row without an aircraft therefore ends in " | ", which the
        // expected rows spell out.
        for (int c = 0; c < table->columnCount(); ++c)
            cells += table->item(r, c) ? table->item(r, c)->text() : QString();
        rows += cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// The whole cleanup as the user runs it from the page.
void cleanGauges(MainFrm &window)
{
    QTest::mouseClick(window.np->header(window.pgGauges), Qt::LeftButton);
    QPushButton *button = cleanNowButton(window);
    // A failed check returns from this helper only and marks the test as failed; the button is not
    // clicked then, but the calling test carries on with its next line.
    QVERIFY(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The Aircraft column of the report's rows, top to bottom.
QStringList reportedAircraft(const TestFleet &fleet)
{
    QXmlStreamReader reader(fleet.read(QStringLiteral("Aircraft/missingGauges.xml")));
    QStringList aircraft;
    // atEnd() also becomes true on a parse error, so a damaged report ends the loop with the rows
    // read so far, and the comparison in the test shows the difference.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("ROW"))
            aircraft += reader.attributes().value(QLatin1String("Aircraft")).toString();
    }
    return aircraft;
}

// A click on the title of the first column of the active aircraft's grid, on the fleet page.
void clickTypeTitle(MainFrm &window)
{
    // The sort order set here is the order in which a later gauge run visits the aircraft. The
    // first click in a fresh window sorts ascending, the next one descending, so a test must count
    // its calls.
    hx::test::clickPage(window, window.pgAircrafts);
    auto *grid = window.findChild<QTableView *>(QStringLiteral("JvgDBGrid1"));
    QHeaderView *titles = grid->horizontalHeader();
    // A header view takes its mouse events on its viewport. The point lies 5 pixels inside the
    // left edge of section 0 and halfway down, clear of the edge where a drag would resize the
    // column.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls a slot's _data function first
// to get its rows. The tests that open a window build their own fleet and window, so none depends
// on files another one left; the two that check only texts fill a GaugeRunResult by hand.
class TestGaugesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runShowsTheSummary();
    void missingGaugesFolderOpensTheSetupPage();
    void failureIsReportedAndFreesThePane();
    void failedRunNamesWhatItMoved();
    void runFollowsTheGridOrder();
    void gaugeBroughtBackLaterIsNotMissing();
    void keptGaugesAreNamed();
    void pageClickOnlyPlans();
    void planColumnsFitTheFont();
    void cleanNowSaysWhatItWillDo_data();
    void cleanNowSaysWhatItWillDo();
    void summaryNamesTheReportAsStored_data();
    void summaryNamesTheReportAsStored();
};

void TestGaugesPage::runShowsTheSummary()
{
    TestFleet fleet = installation();
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;

    const DuringRun during = planThenWatchCleaning(*window);
    // Must come first: the three checks after it mean something only if the callback ran during
    // the cleanup.
    QVERIFY(during.seen);
    QVERIFY(!during.paneEnabled);
    QVERIFY(during.hourglass);
    QCOMPARE(during.barMaximum, 2);

    QCOMPARE(
        window->LinkLabel->text(),
        QStringLiteral("The number of active gauge files in the GAUGES directory: 1<br><br>"
                       "The number of \"orphan\" gauge files moved to gaugesRemoved directory: 1<br><br>"
                       "The Number of Gauges recovered to the GAUGES directory: 0<br><br>"
                       "The number of gauge files that could not be found: 0<br><br>"
                       "<b>A list of gauges suspected missing, with aircraft name and panel directory is "
                       "stored in a file named \"missingGauges.xml\" in the aircrafts directory.</b>"));
    // The pane and the cursor, both changed while the run was on, must be back as they were, or
    // the user would be left with a locked window.
    QVERIFY(window->np->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(window->np->activePage(), window->pgGauges);
    QVERIFY(window->LinkLabel->isVisible());
    QVERIFY(!window->imgLogo->isVisible());
    auto *bar = window->findChild<QProgressBar *>(QStringLiteral("prgrsGau"));
    QCOMPARE(bar->value(), 2);
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(fleet.exists("GaugesRemoved/b.cab"));
    QVERIFY(fleet.exists("Aircraft/missingGauges.xml"));
    // The plan has been carried out, so the button that runs it goes away until the page is
    // planned again.
    QVERIFY(!cleanNowButton(*window)->isVisible());
}

void TestGaugesPage::missingGaugesFolderOpensTheSetupPage()
{
    TestFleet fleet({{"Aircraft/Cub/aircraft.cfg", crlf({"[fltsim.0]", "ui_type=Cub"})}});
    auto window = startWindow(fleet.root());
    // Taken after the window has started, so that anything the start itself writes is not blamed
    // on the page click.
    const QByteArray before = treeDigest(fleet.root());
    hx::test::clickPage(*window, window->pgGauges);

    // The click was on the gauges page, yet the set-up page ends up active, where the folder can
    // be corrected.
    QCOMPARE(window->np->activePage(), window->pgSetUp);
    QCOMPARE(window->LinkLabel->text(),
             QStringLiteral("<b><br>Could not find GAUGES directory </b><br><br>\n\r") +
                 fs::displayPath(fs::withTrailingSeparator(fleet.path("Gauges"))) +
                 QStringLiteral("<br><br><b>Please set the Flight Simulator Directory</b>"));
    QCOMPARE(treeDigest(fleet.root()), before); // not even GaugesRemoved is made
    QVERIFY(!cleanNowButton(*window)->isVisible());
    QVERIFY(window->np->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestGaugesPage::failureIsReportedAndFreesThePane()
{
    TestFleet fleet = installation();
    // A plain file takes the name GaugesRemoved, so a folder of that name cannot be made.
    fleet.add(QStringLiteral("GaugesRemoved"), "a file where the folder belongs");
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;
    // The plan already finds the target in the way: said at the page's click, before anything moves.
    clickWhileWatching(*window, window->np->header(window->pgGauges));

    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().kind, ui::MessageKind::Error);
    QCOMPARE(boxes.shown.first().text,
             QStringLiteral("Cannot create ") +
                 fs::displayPath(fs::withTrailingSeparator(fleet.path("GaugesRemoved"))));
    QVERIFY(window->np->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(window->LinkLabel->text().isEmpty()); // no summary
    QVERIFY(!cleanNowButton(*window)->isVisible());
    QVERIFY(fleet.exists("Gauges/b.cab"));
}

void TestGaugesPage::failedRunNamesWhatItMoved()
{
    TestFleet fleet = installation();
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;
    const QString report = fleet.path(QStringLiteral("Aircraft/missingGauges.xml"));
    // Returning true makes the step fail. Only the commit of the report is hit; the moves before
    // it go through, which gives a run that fails with files already moved. The path is brought to
    // forward slashes before it is compared with the fixture's.
    fs::setFaultHook([&](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::Commit && QDir::fromNativeSeparators(path) == report;
    });
    // Takes the hook away on every way out, including the early return of a failed check, so that
    // later tests run without it. Being declared after report, the guard also acts before the
    // string the hook refers to is destroyed.
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });
    QVERIFY(planThenWatchCleaning(*window).seen);

    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().kind, ui::MessageKind::Error);
    const QString text = boxes.shown.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Cannot save ") + fs::displayPath(report)), qPrintable(text));
    // The message must name the new place of b.cab, since there is no summary to tell the user
    // where the file went.
    QVERIFY2(text.contains(fs::displayPath(fleet.path(QStringLiteral("GaugesRemoved/b.cab")))),
             qPrintable(text));
    QVERIFY(fleet.exists("GaugesRemoved/b.cab"));
    QVERIFY(window->np->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!cleanNowButton(*window)->isVisible()); // the plan is out of date
}

void TestGaugesPage::runFollowsTheGridOrder()
{
    // Four aircraft, each missing a gauge of its own and holding its own copy of one they all need: the
    // report lists them, and the first one visited gives its copy, in the order the grid shows them.
    const QList<QByteArray> types = {"Alpha", "Bravo", "Charlie", "Delta"};
    TestFleet fleet({{"Gauges/"}});
    for (const QByteArray &type : types) {
        // The folder is the type in lower case, "Aircraft/alpha/" for Alpha, while the report is
        // expected to show the type as written in ui_type.
        const QString folder =
            QStringLiteral("Aircraft/") + QString::fromLatin1(type.toLower()) + QLatin1Char('/');
        fleet.add(folder + "aircraft.cfg", crlf({"[fltsim.0]", "ui_type=" + type}));
        fleet.add(folder + "panel/panel.cfg",
                  crlf({"gauge00=Lost_" + type + "!x, 1,1", "gauge01=Shared!y, 1,1"}));
        // The content is the aircraft's type, so the copy that ends up in Gauges tells which
        // aircraft gave it.
        fleet.add(folder + "gauges/Shared.gau", type);
    }
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;

    QStringList ascending;
    for (const QByteArray &type : types)
        ascending += QString::fromLatin1(type);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    for (const QStringList &order : {ascending, descending}) {
        // The first pass finds no Shared.gau in Gauges. The second must delete the one the first
        // pass brought, or the reference would already be satisfied and no aircraft would give its
        // copy.
        QVERIFY(!fleet.exists("Gauges/Shared.gau") || QFile::remove(fleet.path("Gauges/Shared.gau")));
        clickTypeTitle(*window); // ascending first, then descending
        cleanGauges(*window);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(reportedAircraft(fleet), order);
        // Alpha's copy is expected in the ascending pass and Delta's in the descending one.
        QCOMPARE(fleet.read("Gauges/Shared.gau"), order.first().toLatin1());
    }
}

// Two panels name one gauge: the first in the grid's order has no copy of it, the second's aircraft
// folder has one. The plan, the summary, the table after the run and the report name it as brought
// back, never as missing.
void TestGaugesPage::gaugeBroughtBackLaterIsNotMissing()
{
    TestFleet fleet(
        {{"Aircraft/amphib/aircraft.cfg", crlf({"[fltsim.0]", "ui_type=Amphib"})},
         {"Aircraft/amphib/panel/panel.cfg", crlf({"gauge00=Special!x, 1,1", "gauge01=Lost!y, 1,1"})},
         {"Aircraft/racer/aircraft.cfg", crlf({"[fltsim.0]", "ui_type=Racer"})},
         {"Aircraft/racer/panel/panel.cfg", crlf({"gauge00=Special!x, 1,1"})},
         {"Aircraft/racer/gauges/Special.gau", "the racer's"},
         {"Gauges/"}});
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;
    // The order matters: Amphib has to be visited before Racer, so that the reference without a
    // copy comes up before the aircraft that holds one.
    clickTypeTitle(*window); // Amphib first
    // The cells are the action, the gauge, the panel file that names it and the aircraft. Lost has
    // no file, so it stands without an extension.
    const QString missingRow = QStringLiteral("Missing | Lost | ") +
                               fs::displayPath(fleet.path("Aircraft/amphib/panel/panel.cfg")) +
                               QStringLiteral(" | Amphib");

    hx::test::clickPage(*window, window->pgGauges);
    QCOMPARE(planRows(*window),
             (QStringList{QStringLiteral("Bring back | Special.gau | ") +
                              fs::displayPath(fleet.path("Aircraft/racer/gauges/Special.gau")) +
                              QStringLiteral(" | "),
                          missingRow}));
    // The "<" that follows belongs to the next tag and closes the number: a count of 10 or 12
    // would not match "1<".
    QVERIFY(window->LinkLabel->text().contains(
        QStringLiteral("Gauge references that no file could satisfy: 1<")));

    QTest::mouseClick(cleanNowButton(*window), Qt::LeftButton);
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(fleet.read("Gauges/Special.gau"), QByteArray("the racer's"));
    QVERIFY(window->LinkLabel->text().contains(QStringLiteral("could not be found: 1<")));
    // The row for Special.gau is gone because the run has dealt with it; only what is still
    // missing stays in the table.
    QCOMPARE(planRows(*window), QStringList{missingRow});
    QCOMPARE(reportedAircraft(fleet), QStringList{"Amphib"});
}

void TestGaugesPage::keptGaugesAreNamed()
{
    // A gauge not recovered because its name is taken in Gauges: the summary names each one, as text.
    gauges::GaugeRunResult result;
    result.kept = {{QStringLiteral("Alpha.gau"), QStringLiteral("/fs/GaugesRemoved/Alpha.gau")},
                   {QStringLiteral("R&D <1>.gau"), QStringLiteral("/fs/GaugesRemoved/R&D <1>.gau")}};
    const QString summary = gauges::gaugeSummaryText(result);
    // The message area shows rich text, so "&" and the angle brackets in a file name must be
    // escaped; unescaped, "<1>" could be taken for a tag. The count 2 comes first, then each name
    // after its own line break.
    QVERIFY(
        summary.endsWith(QStringLiteral("which was left as it is: 2<br>Alpha.gau<br>R&amp;D &lt;1&gt;.gau")));
    // With nothing kept, the whole paragraph is left out instead of showing a count of 0.
    QVERIFY(!gauges::gaugeSummaryText({}).contains(QStringLiteral("Not recovered")));
}

void TestGaugesPage::pageClickOnlyPlans()
{
    // b.cab is used by nobody, Back.gau waits in GaugesRemoved, Lost is nowhere.
    TestFleet fleet = installation();
    // Replaces the panel from the fixture; its line for a.gau is repeated so that this gauge stays
    // in use and is not planned as an orphan.
    fleet.add(
        QStringLiteral("Aircraft/Cub/panel/panel.cfg"),
        crlf({"[Window00]", "gauge00=a!Attitude, 10,10", "gauge01=Back!Clock, 1,1", "gauge02=Lost!x, 1,1"}));
    fleet.add(QStringLiteral("GaugesRemoved/Back.gau"), "back");
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;
    const QByteArray before = treeDigest(fleet.root());
    const QString gaugesFolder = fs::displayPath(fs::withTrailingSeparator(fleet.path("Gauges")));
    const QString missingRow = QStringLiteral("Missing | Lost | ") +
                               fs::displayPath(fleet.path("Aircraft/Cub/panel/panel.cfg")) +
                               QStringLiteral(" | Cub");

    hx::test::clickPage(*window, window->pgGauges);
    QCOMPARE(treeDigest(fleet.root()), before);
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(window->LinkLabel->text().contains(QStringLiteral("Nothing has been changed yet.")));
    // Rows come by kind: moves first, then gauges to bring back, then missing ones. A move shows
    // the folder the file leaves, a gauge to bring back the file it is copied from.
    QCOMPARE(planRows(*window),
             QStringList(
                 {QStringLiteral("Move to gaugesRemoved | b.cab | ") + gaugesFolder + QStringLiteral(" | "),
                  QStringLiteral("Bring back | Back.gau | ") +
                      fs::displayPath(fleet.path("GaugesRemoved/Back.gau")) + QStringLiteral(" | "),
                  missingRow}));
    QPushButton *button = cleanNowButton(*window);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    // The counts match the first two rows of the table; the missing gauge is no file to act on and
    // is not counted.
    QCOMPARE(button->text(), QStringLiteral("Clean now (1 file to move, 1 to bring back)"));

    // Another page takes the plan away; nothing has moved.
    hx::test::clickPage(*window, window->pgHelp);
    // The table is still found by its name here, so leaving the page hides it and does not delete
    // it.
    QVERIFY(!window->findChild<QTableWidget *>(QStringLiteral("gaugePlanTable"))->isVisible());
    QVERIFY(!button->isVisible());
    QCOMPARE(treeDigest(fleet.root()), before);

    // The plan was dropped with the page, so a new click has to make one before the button can be
    // used again.
    hx::test::clickPage(*window, window->pgGauges);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(fleet.exists("GaugesRemoved/b.cab"));
    QCOMPARE(fleet.read("Gauges/Back.gau"), QByteArray("back"));
    // The summary in the message area, what is still missing in the table under it.
    QVERIFY(window->LinkLabel->text().startsWith(QStringLiteral("The number of active gauge files")));
    QCOMPARE(planRows(*window), QStringList{missingRow});
    QVERIFY(window->findChild<QTableWidget *>(QStringLiteral("gaugePlanTable"))->isVisible());
    QVERIFY(!button->isVisible());

    // Planned again, the page has nothing left to move.
    hx::test::clickPage(*window, window->pgGauges);
    QCOMPARE(planRows(*window), QStringList{missingRow});
    QVERIFY(button->isVisible());
    // Visible but disabled is the sign of an up-to-date plan with no work in it; right after a run
    // the button is hidden instead.
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Nothing to move"));
}

void TestGaugesPage::planColumnsFitTheFont()
{
    // The font the user picked for the message area, before the page has shown any plan.
    TestFleet fleet = installation();
    fleet.add(QStringLiteral("Aircraft/Cub/panel/panel.cfg"),
              crlf({"[Window00]", "gauge00=a!Attitude, 10,10", "gauge01=Lost!x, 1,1"}));
    // Forty aircraft with long folder names make the panel paths far wider than the table, and
    // forty unused gauges give the plan rows to move.
    for (int i = 0; i < 40; ++i) {
        const QString folder = QStringLiteral("Aircraft/A rather long aircraft folder name %1/").arg(i);
        fleet.add(folder + "aircraft.cfg", crlf({"[fltsim.0]", "ui_type=Some aircraft type"}));
        fleet.add(folder + "panel/panel.cfg", crlf({"gauge00=Lost_" + QByteArray::number(i) + "!x, 1,1"}));
        fleet.add(QStringLiteral("Gauges/unused%1.gau").arg(i), "u");
    }
    auto window = startWindow(fleet.root());
    // Changed after the window has started but before the first plan, so the table has to pick up
    // the font when it is filled and not only when it is built.
    QFont large = window->nt3->font();
    large.setPointSize(20);
    window->nt3->setFont(large);
    hx::test::clickPage(*window, window->pgGauges);

    auto *table = window->findChild<QTableWidget *>(QStringLiteral("gaugePlanTable"));
    QCOMPARE(table->font().pointSize(), 20);
    const QFontMetrics metrics(table->font());
    // Strictly wider than the text of the first row, as a cell also needs room for its margins.
    for (const int column : {0, 1})
        QVERIFY2(table->columnWidth(column) > metrics.horizontalAdvance(table->item(0, column)->text()),
                 qPrintable(table->item(0, column)->text()));

    // What is still missing afterwards: the long panel path gives way, the aircraft stays in view.
    QTest::mouseClick(cleanNowButton(*window), Qt::LeftButton);
    // Lets pending layout and resize events run, so the positions read below are the final ones.
    QCoreApplication::processEvents();
    // The forty Lost_0 to Lost_39 and the Cub's own Lost; the moved gauges have left the table.
    QCOMPARE(planRows(*window).size(), 41);
    // The position is relative to the viewport: negative when column 3 is scrolled off to the
    // left, at least the viewport's width when it is pushed off to the right.
    const int aircraftAt = table->columnViewportPosition(3);
    QVERIFY2(aircraftAt >= 0 && aircraftAt < table->viewport()->width(),
             qPrintable(QString::number(aircraftAt)));
}

void TestGaugesPage::cleanNowSaysWhatItWillDo_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("recovered");
    QTest::addColumn<QString>("text");
    // The rows cover singular and plural, and which part carries the word "file": it goes with the
    // moves when there are any, and with the gauges to bring back only when nothing is moved.
    QTest::newRow("nothing") << 0 << 0 << "Nothing to move";
    QTest::newRow("one move") << 1 << 0 << "Clean now (1 file to move)";
    QTest::newRow("moves") << 17 << 0 << "Clean now (17 files to move)";
    QTest::newRow("moves and copies") << 17 << 2 << "Clean now (17 files to move, 2 to bring back)";
    QTest::newRow("one copy only") << 0 << 1 << "Clean now (1 file to bring back)";
}

void TestGaugesPage::cleanNowSaysWhatItWillDo()
{
    QFETCH(int, moved);
    QFETCH(int, recovered);
    QFETCH(QString, text);
    gauges::GaugeRunResult plan;
    plan.movedCount = moved;
    plan.recoveredCount = recovered;
    QCOMPARE(gauges::cleanNowText(plan), text);
    // Addition binds tighter than the comparison, so this expects true when the sum of both counts
    // is above zero, in step with the button text "Nothing to move" for 0 and 0.
    QCOMPARE(gauges::planChangesFiles(plan), moved + recovered > 0);
}

void TestGaugesPage::summaryNamesTheReportAsStored_data()
{
    QTest::addColumn<QString>("existing"); // the report a former run left, empty for none
    QTest::addColumn<QString>("named");
    QTest::newRow("first run") << QString() << "missingGauges.xml";
    // Differs from the usual name in letter case only; the summary must give the spelling that is
    // on disk.
    QTest::newRow("report spelt otherwise") << "MissingGauges.XML"
                                            << "MissingGauges.XML";
}

void TestGaugesPage::summaryNamesTheReportAsStored()
{
    QFETCH(QString, existing);
    QFETCH(QString, named);
    TestFleet fleet = installation();
    // An empty name would address the Aircraft folder itself, so the first run adds no file at
    // all.
    if (!existing.isEmpty())
        fleet.add(QStringLiteral("Aircraft/") + existing, "<old/>");
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;
    cleanGauges(*window);

    QVERIFY(boxes.shown.isEmpty());
    QVERIFY2(window->LinkLabel->text().contains(QStringLiteral("a file named \"") + named + QLatin1Char('"')),
             qPrintable(window->LinkLabel->text()));
    QVERIFY(fleet.exists(QStringLiteral("Aircraft/") + named));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGaugesPage)
#include "tst_gaugespage.moc"
