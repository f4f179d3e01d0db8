// The "Clean Gauges" page in the window: the run with its progress bar, the summary, and the ways it ends.
#include "GuiTestWindow.h"
#include "TestFleet.h"

#include "app/MainFrm.h"
#include "app/NavPane.h"
#include "platform/FileSystem.h"
#include "ui/DirectoryBox.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace hx;
using hx::test::crlf;
using hx::test::TestFleet;
using hx::test::startWindow;

namespace {

// Two aircraft, one panel that uses a.gau; b.cab is used by nobody.
TestFleet installation()
{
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
    bool seen = false;
    bool paneEnabled = true;
    bool hourglass = false;
    int barMaximum = -1;
};

DuringRun clickWhileWatching(MainFrm &window)
{
    DuringRun during;
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("prgrsGau"));
    QTimer::singleShot(0, &window, [&] {
        during.seen = true;
        during.paneEnabled = window.np->isEnabled();
        during.hourglass =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        during.barMaximum = bar->maximum();
    });
    QTest::mouseClick(window.np->header(window.pgGauges), Qt::LeftButton);
    return during;
}

} // namespace

class TestGaugesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runShowsTheSummary();
    void missingGaugesFolderOpensTheSetupPage();
    void failureIsReportedAndFreesThePane();
};

void TestGaugesPage::runShowsTheSummary()
{
    TestFleet fleet = installation();
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;

    const DuringRun during = clickWhileWatching(*window);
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
                       "stored in a file named \"missinggauges.xml\" in the aircrafts directory.</b>"));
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
}

void TestGaugesPage::missingGaugesFolderOpensTheSetupPage()
{
    TestFleet fleet({{"Aircraft/Cub/aircraft.cfg", crlf({"[fltsim.0]", "ui_type=Cub"})}});
    auto window = startWindow(fleet.root());
    clickWhileWatching(*window);

    QCOMPARE(window->np->activePage(), window->pgSetUp);
    QCOMPARE(window->LinkLabel->text(),
             QStringLiteral("<b><br>Could not find GAUGES directory </b><br><br>\n\r") +
                 fs::displayPath(fs::withTrailingSeparator(fleet.path("Gauges"))) +
                 QStringLiteral("<br><br><b>Please set the Flight Simulator Directory</b>"));
    QVERIFY(fleet.exists("GaugesRemoved"));
    QVERIFY(window->np->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestGaugesPage::failureIsReportedAndFreesThePane()
{
    TestFleet fleet = installation();
    fleet.add(QStringLiteral("GaugesRemoved"), "a file where the folder belongs");
    auto window = startWindow(fleet.root());
    ui::RecordingMessageBoxes boxes;
    clickWhileWatching(*window);

    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().kind, ui::MessageKind::Error);
    QCOMPARE(boxes.shown.first().text,
             QStringLiteral("Cannot create ") +
                 fs::displayPath(fs::withTrailingSeparator(fleet.path("GaugesRemoved"))));
    QVERIFY(window->np->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(window->LinkLabel->text().isEmpty()); // no summary
    QVERIFY(fleet.exists("Gauges/b.cab"));
}

QTEST_MAIN(TestGaugesPage)
#include "tst_gaugespage.moc"
