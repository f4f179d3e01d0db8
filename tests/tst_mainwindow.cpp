// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: start-up, the page conventions of the navigation pane and the fleet page.
#include "support/GuiTestWindow.h"
#include "support/Installation.h"
#include "support/TestFleet.h"

#include "core/fleet/FleetPaths.h"
#include "gui/fleet/CatalogueModel.h"
#include "gui/fleet/FleetPage.h"
#include "gui/params/ParamEditor.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/MessageArea.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/SettingsStore.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Paths.h"
#include "platform/SimulatorRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace hx;
using hx::test::aircraftCfg;
using hx::test::clickPage;
using hx::test::paneWidthFor;
using hx::test::startWindow;
using hx::test::TestFleet;

namespace {

const QString kSelectAircraft = QStringLiteral("Select an Aircraft Please.");

// A registered installation with two aircraft (spelt "Aircraft", as a Wine installation has it), the one
// the window finds in the registry for as long as this lives. Without registration the registry holds
// no simulator key at all.
class Installation : public hx::test::Installation
{
public:
    explicit Installation(bool registered = true)
        : hx::test::Installation({{QStringLiteral("Aircraft/Cub/aircraft.cfg"),
                                   aircraftCfg({.fltsims = {{"Piper Cub", "Red", "Maker"}}})},
                                  {QStringLiteral("Aircraft/Racer/aircraft.cfg"),
                                   aircraftCfg({.fltsims = {{"Caf\xe9 Racer", "Red", "Maker"}}})},
                                  {QStringLiteral("Gauges/")}},
                                 registered ? Registered::This : Registered::Nothing,
                                 QStringLiteral("drive_c/FS9"))
    {}
};

QWidget *page(MainFrm &window, const QString &name)
{
    return window.np->findChild<QWidget *>(name);
}

QStringList visiblePanels(MainFrm &window)
{
    QStringList names;
    for (QDockWidget *panel : window.findChildren<QDockWidget *>()) {
        if (panel->isVisible())
            names << panel->objectName();
    }
    return names;
}

// The rows the grid shows: it only learns of a rebuilt table through the model's reset.
int rows(QTableView *grid)
{
    return grid->verticalHeader()->count();
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QTableView *activeGrid(MainFrm &window)
{
    return window.findChild<QTableView *>(QStringLiteral("JvgDBGrid1"));
}

QTableView *disabledGrid(MainFrm &window)
{
    return window.findChild<QTableView *>(QStringLiteral("JvgDBGrid2"));
}

// Busy cursor released and the window usable again.
bool idle(const MainFrm &window)
{
    return !QApplication::overrideCursor() && window.isEnabled();
}

// The could-not-find text of the setup page names the aircraft folder tried and says what to do.
bool namesMissingFolder(const QString &markup, const QString &aircraftFolder)
{
    return markup.contains(QStringLiteral("Could not find aircrafts directory")) &&
           markup.contains(fs::displayPath(aircraftFolder).toHtmlEscaped()) &&
           markup.contains(QStringLiteral("Please set the Flight Simulator Directory")) &&
           markup.contains(QStringLiteral("browse"));
}

// The leave-page check of a page that holds unsaved changes the user does not want to leave.
class StayingWindow : public MainFrm
{
public:
    bool stay = false;
    bool mayLeavePage() override { return !stay; }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        setRegistrationReader([] { return SimulatorRegistration{}; });
    }
    void startUp_data();
    void startUp();
    void aircraftListCarriesSerials();
    void aircraftListIsSorted();
    void sameNamedAircraftShowTheirFolders_data();
    void sameNamedAircraftShowTheirFolders();
    void pageClicks_data();
    void pageClicks();
    void fleetPageRescansOnEveryClick();
    void tabShowsWhereTheKeyboardIs();
    void scanErrorKeepsTables();
    void unreadableFolderNamesAreShown();
    void leftOutAircraftAreNamedInTheStatusBar();
    void lostAircraftFolderFallsBackToSetup();
    void missingFolderSaysWhereHangarixLooked_data();
    void missingFolderSaysWhereHangarixLooked();
    void chosenFolderIsKeptForTheNextStart();
    void leavePageCheckCanKeepThePage();
    void paneSurfaceClick();
    void paneWidthFollowsOnlyItsCaptions();
    void draggedPaneWidthSurvivesResize();
    void busyCursorNests();
    void variationModel();
};

void TestMainWindow::startUp_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("boxNamesOtherInstallation");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("aircraft");

    QTest::newRow("registered installation") << true << false << "pgAbout" << 2;
    QTest::newRow("box wins over registry") << true << true << "pgAbout" << 1;
    QTest::newRow("nothing registered") << false << false << "pgSetUp" << 0;
}

void TestMainWindow::startUp()
{
    QFETCH(bool, registered);
    QFETCH(bool, boxNamesOtherInstallation);
    QFETCH(QString, page);
    QFETCH(int, aircraft);

    Installation installation(registered);
    TestFleet other({{QStringLiteral("sim/aircraft/Stinson/aircraft.cfg"),
                      aircraftCfg({.fltsims = {{"Stinson", "Red", "Maker"}}})}});
    const QString boxText = boxNamesOtherInstallation ? other.path(QStringLiteral("sim")) : QString();
    if (!registered && fs::folderExists(FleetPaths::fromDirectoryBox({}).aircraftFolder))
        QSKIP("this machine has an aircraft folder at the root");

    auto window = startWindow(boxText);

    QCOMPARE(window->np->activePage()->objectName(), page);
    QCOMPARE(visiblePanels(*window), QStringList{QStringLiteral("nt3")});
    QVERIFY(hx::test::messagePanelIgnoresMouse(*window));
    QCOMPARE(rows(activeGrid(*window)), aircraft);
    QCOMPARE(window->lstCrafts->count(), aircraft);
    QCOMPARE(rows(disabledGrid(*window)), 0);
    QCOMPARE(window->writeBack(), aircraft > 0);
    if (boxNamesOtherInstallation)
        QCOMPARE(window->edFSDir->text(), boxText);
    else if (registered)
        QCOMPARE(window->edFSDir->text(), fs::displayPath(installation.simulatorFolder()));
    else
        QCOMPARE(window->edFSDir->text(), QString());

    if (page == QLatin1String("pgAbout")) {
        QCOMPARE(window->np->width(), 220);
        QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(helpStrings::kIntroductionTopic));
    } else {
        QCOMPARE(window->np->width(), 179);
        QVERIFY2(
            namesMissingFolder(window->LinkLabel->text(), FleetPaths::fromDirectoryBox({}).aircraftFolder),
            qPrintable(window->LinkLabel->text()));
        QVERIFY(window->LinkLabel->isVisible());
    }
}

// The list shows each active aircraft's name decoded from Windows-1252, sorted, and each entry finds its
// row in the active table by the Serial it carries.
void TestMainWindow::aircraftListCarriesSerials()
{
    Installation installation;
    auto window = startWindow();

    QCOMPARE(listTexts(window->lstCrafts),
             (QStringList{QStringLiteral("Café Racer"), QStringLiteral("Piper Cub")}));
    // The grid shows the table through its sort order.
    auto *order = qobject_cast<QSortFilterProxyModel *>(activeGrid(*window)->model());
    QVERIFY(order);
    auto *model = qobject_cast<CatalogueModel *>(order->sourceModel());
    QVERIFY(model);
    for (int i = 0; i < window->lstCrafts->count(); ++i) {
        const QListWidgetItem *item = window->lstCrafts->item(i);
        const int row = window->catalogue().aircrafts.indexOfSerial(item->data(Qt::UserRole).toInt());
        QVERIFY(row >= 0);
        QCOMPARE(model->index(row, CatalogueModel::TypeColumn).data().toString(), item->text());
    }
    QCOMPARE(model->headerData(CatalogueModel::TypeColumn, Qt::Horizontal).toString(),
             QStringLiteral("Aircraft"));
    QCOMPARE(model->headerData(CatalogueModel::DirectoryColumn, Qt::Horizontal).toString(),
             QStringLiteral("Directory"));
}

// Entries come in listing order and are shown by name (without the quotes around a name), in name order
// (letter case aside), each still carrying its own Serial; a refill replaces the old entries.
void TestMainWindow::aircraftListIsSorted()
{
    QListWidget list;
    fillAircraftList(&list, {{"Old", 9}});
    fillAircraftList(&list, {{"Zlin", 1}, {"Caf\xe9", 2}, {"piper", 3}, {"Caf\xe9", 4}, {"\"bravo\"", 5}});

    QCOMPARE(listTexts(&list),
             (QStringList{QStringLiteral("bravo"), QStringLiteral("Café"), QStringLiteral("Café"),
                          QStringLiteral("piper"), QStringLiteral("Zlin")}));
    QList<int> serials;
    for (int i = 0; i < list.count(); ++i)
        serials << list.item(i)->data(Qt::UserRole).toInt();
    QCOMPARE(serials.at(0), 5);
    QCOMPARE(serials.mid(3), (QList<int>{3, 1}));
    QCOMPARE((QSet<int>{serials.at(1), serials.at(2)}), (QSet<int>{2, 4}));
    QVERIFY(list.isSortingEnabled());
}

void TestMainWindow::sameNamedAircraftShowTheirFolders_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("value"); // the first value box after the pick; empty on the restore page

    QTest::newRow("force feedback") << "pgForce"
                                    << "ntg"
                                    << "3000";
    QTest::newRow("flight tuning") << "pgTune"
                                   << "nt5"
                                   << "1.5";
    QTest::newRow("restore") << "pgRcvr"
                             << "nt4" << QString();
}

// Two aircraft named "Piper Cub" show their folders, in the list, the caption and the status bar; the
// others show their names alone, and the list keeps the aircraft list's order.
void TestMainWindow::sameNamedAircraftShowTheirFolders()
{
    QFETCH(QString, page);
    QFETCH(QString, panel);
    QFETCH(QString, value);

    const auto cfg = [](const QByteArray &type, const QByteArray &magnitude, const QByteArray &lift) {
        return aircraftCfg({.prolog = true,
                            .fltsims = {{type}},
                            .after = {"[ForceFeedback]", "stick_shaker_magnitude=" + magnitude,
                                      "[flight_tuning]", "cruise_lift_scalar=" + lift}});
    };
    hx::test::Installation installation(
        {{QStringLiteral("Aircraft/Cub_A/aircraft.cfg"), cfg("Piper Cub", "1000", "1.25")},
         {QStringLiteral("Aircraft/Cub_B/aircraft.cfg"), cfg("Piper Cub", "3000", "1.5")},
         {QStringLiteral("Aircraft/Cub_B/aircraft.cfg.hxb.0"), cfg("Piper Cub", "3000", "1.5")},
         {QStringLiteral("Aircraft/Cub2/aircraft.cfg"), cfg("Piper Cub 2", "1000", "1.25")},
         {QStringLiteral("Aircraft/Racer/aircraft.cfg"), cfg("Caf\xe9 Racer", "1000", "1.25")}});
    auto window = startWindow(installation.simulatorFolder());
    clickPage(*window, ::page(*window, page));

    const QString cubA = QStringLiteral("Piper Cub \u2014 Cub_A");
    const QString cubB = QStringLiteral("Piper Cub \u2014 Cub_B");
    const QStringList texts = listTexts(window->lstForce);
    QCOMPARE(QSet<QString>(texts.cbegin(), texts.cend()),
             (QSet<QString>{QStringLiteral("Caf\u00e9 Racer"), cubA, cubB, QStringLiteral("Piper Cub 2")}));
    QList<int> listOrder, fleetOrder;
    for (int i = 0; i < window->lstForce->count(); ++i) {
        listOrder << window->lstForce->item(i)->data(Qt::UserRole).toInt();
        fleetOrder << window->lstCrafts->item(i)->data(Qt::UserRole).toInt();
    }
    QCOMPARE(listOrder, fleetOrder);

    hx::test::pickAircraft(*window, cubB);
    QCOMPARE(window->findChild<QDockWidget *>(panel)->windowTitle(), cubB);
    QVERIFY2(window->sb->currentMessage().contains(QStringLiteral("Cub_B")),
             qPrintable(window->sb->currentMessage()));
    if (!value.isEmpty())
        QCOMPARE(window->paramEditor().table().at(0).valueBox->text(), value);
    else
        QVERIFY(
            !window->findChild<QLabel *>(QStringLiteral("lblNoBackups"))); // Cub_B's backup, not Cub_A's note

    hx::test::pickAircraft(*window, QStringLiteral("Piper Cub 2"));
    QCOMPARE(window->findChild<QDockWidget *>(panel)->windowTitle(), QStringLiteral("Piper Cub 2"));
    QVERIFY(window->sb->currentMessage().contains(QStringLiteral("Cub2")));
}

void TestMainWindow::pageClicks_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("paneWidth");

    // The message panel keeps the caption it had (start-up left the About page's); the setup page
    // clears it. It never takes the mouse: it stays put and its text takes no clicks. The pages without a
    // width of their own keep the About page's.
    QTest::newRow("about") << "pgAbout"
                           << "nt3"
                           << "Hangarix" << false << 220;
    QTest::newRow("fleet") << "pgAircrafts"
                           << "nt" << kSelectAircraft << true << 177;
    QTest::newRow("setup") << "pgSetUp"
                           << "nt3"
                           << "" << false << 179;
    QTest::newRow("help") << "pgHelp"
                          << "nt3"
                          << "Hangarix" << false << 220;
    // The gauges page's plan has a table to scroll and a button to press under the message text.
    QTest::newRow("gauges") << "pgGauges"
                            << "nt3"
                            << "Hangarix" << true << 220;
    QTest::newRow("force feedback") << "pgForce"
                                    << "ntg" << kSelectAircraft << false << 220;
    QTest::newRow("restore") << "pgRcvr"
                             << "nt4" << kSelectAircraft << false << 179;
    QTest::newRow("flight tuning") << "pgTune"
                                   << "nt5" << kSelectAircraft << false << 220;
}

void TestMainWindow::pageClicks()
{
    QFETCH(QString, page);
    QFETCH(QString, panel);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, paneWidth);

    Installation installation;
    auto window = startWindow();
    QWidget *clicked = ::page(*window, page);
    QVERIFY(clicked);
    window->showStatus(QStringLiteral("Piper Cub")); // what another page left there
    clickPage(*window, clicked);

    QCOMPARE(window->np->activePage(), clicked);
    QCOMPARE(window->sb->currentMessage(), QString());
    QCOMPARE(visiblePanels(*window), QStringList{panel});
    auto *shown = window->findChild<QDockWidget *>(panel);
    QCOMPARE(window->currentPanel(), shown);
    QCOMPARE(shown->windowTitle(), caption);
    if (shown == window->nt3)
        QCOMPARE(hx::test::messagePanelIgnoresMouse(*window), !enabled); // its scroll bar works all the same
    else
        QCOMPARE(shown->isEnabled(), enabled);
    QVERIFY(!(shown->features() & QDockWidget::DockWidgetClosable));
    QVERIFY(idle(*window));
    QVERIFY(!window->np->smallHeaders());

    // The pane has the page's width and the panel fills the rest of the window.
    QCOMPARE(window->np->width(), paneWidthFor(*window, paneWidth));
    QVERIFY(shown->x() >= window->np->geometry().right());
    QCOMPARE(shown->geometry().right(), window->width() - 1);
    if (panel == QLatin1String("nt3"))
        QCOMPARE(window->imgLogo->isVisible(), page != QLatin1String("pgGauges"));

    // A wider window widens the panel, not the pane.
    window->resize(window->width() + 150, window->height());
    QCoreApplication::processEvents();
    QCOMPARE(window->np->width(), paneWidthFor(*window, paneWidth));
    QCOMPARE(shown->geometry().right(), window->width() - 1);
}

// Every click on the fleet page, also on the page already showing, rebuilds the tables from the disk.
void TestMainWindow::fleetPageRescansOnEveryClick()
{
    Installation installation;
    auto window = startWindow();
    clickPage(*window, window->pgAircrafts);
    QCOMPARE(rows(activeGrid(*window)), 2);

    installation.add(QStringLiteral("Aircraft/Zlin/aircraft.cfg"),
                     aircraftCfg({.fltsims = {{"Zlin Trener", "Red", "Maker"}}}));
    installation.add(QStringLiteral("aircraftRemoved/Dove/aircraft.cfg"),
                     aircraftCfg({.fltsims = {{"Dove", "Red", "Maker"}}}));
    clickPage(*window, window->pgAircrafts);

    QCOMPARE(rows(activeGrid(*window)), 3);
    QCOMPARE(rows(disabledGrid(*window)), 1);
    QVERIFY(listTexts(window->lstCrafts).contains(QStringLiteral("Zlin Trener")));
    QCOMPARE(window->lstCrafts->count(), 3);
    QVERIFY(window->writeBack());
    QCOMPARE(window->lastCell().recordNumber, 1);
    QVERIFY(window->nt->isEnabled());
}

// Tab through the fleet page: a page header it reaches is framed, and a grid shows a current cell to
// frame even after the rescan emptied it; Tab goes on from a grid to the next control.
void TestMainWindow::tabShowsWhereTheKeyboardIs()
{
    Installation installation;
    auto window = startWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    clickPage(*window, window->pgAircrafts);
    QTableView *grid = activeGrid(*window);
    QVERIFY(!grid->currentIndex().isValid());

    const auto tab = [&window] {
        QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(from, Qt::Key_Tab);
    };
    NavHeader *header = nullptr;
    for (int i = 0; i < 40 && !header; ++i) {
        tab();
        header = qobject_cast<NavHeader *>(QApplication::focusWidget());
    }
    QVERIFY(header);
    const QImage framed = header->grab().toImage();
    for (int i = 0; i < 40 && QApplication::focusWidget() != grid; ++i)
        tab();
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(header->grab().toImage() != framed);
    QVERIFY(grid->currentIndex().isValid());
    tab();
    QVERIFY(QApplication::focusWidget() != grid);
}

// The removed-aircraft folder cannot be made (a file has its name): the error is reported, the scan
// stops, the tables keep what they showed, and the busy cursor is released.
void TestMainWindow::scanErrorKeepsTables()
{
    Installation installation;
    auto window = startWindow();
    QVERIFY(QDir(installation.path(QStringLiteral("aircraftRemoved"))).removeRecursively());
    installation.add(QStringLiteral("aircraftRemoved"), "not a folder");

    ui::RecordingMessageBoxes boxes;
    clickPage(*window, window->pgAircrafts);

    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().kind, ui::MessageKind::Error);
    QVERIFY2(boxes.shown.first().text.startsWith(QStringLiteral("Cannot create ")),
             qPrintable(boxes.shown.first().text));
    QVERIFY(boxes.shown.first().text.contains(QStringLiteral("aircraftRemoved")));
    QCOMPARE(rows(activeGrid(*window)), 2);
    QCOMPARE(window->lstCrafts->count(), 2);
    QVERIFY(!window->writeBack());
    QVERIFY(idle(*window));
    QCOMPARE(visiblePanels(*window), QStringList{QStringLiteral("nt")});
}

// Folders the scan must leave out for their names are named in one message per scan.
void TestMainWindow::unreadableFolderNamesAreShown()
{
    Installation installation;
    const QString aircraft = installation.path(QStringLiteral("Aircraft"));
    if (!hx::test::addRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg",
                                     aircraftCfg({.fltsims = {{"Racer", "Red", "Maker"}}})))
        QSKIP("folder names of raw bytes are made with POSIX calls");
    const auto cleanUp =
        qScopeGuard([&] { hx::test::removeRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg"); });
    ui::RecordingMessageBoxes boxes;
    auto window = startWindow();
    QCOMPARE(boxes.shown.size(), 1); // the scan at start-up
    clickPage(*window, window->pgAircrafts);

    QCOMPARE(boxes.shown.size(), 2); // and the one the page makes
    QCOMPARE(boxes.shown.first().kind, ui::MessageKind::Warning);
    QVERIFY(boxes.shown.first().text.contains(QStringLiteral("Caf\uFFFD")));
    QVERIFY(boxes.shown.first().text.contains(QStringLiteral("Rename them")));
    QCOMPARE(rows(activeGrid(*window)), 2);
    QVERIFY(idle(*window));
}

// A scan that left aircraft out says how many in the status bar, beside whatever the page says there;
// the button lists them with the reasons. Every scan counts anew, and one that leaves none out is silent.
void TestMainWindow::leftOutAircraftAreNamedInTheStatusBar()
{
    Installation installation;
    const QString locked = installation.path(QStringLiteral("Aircraft/Locked/aircraft.cfg"));
    installation.add(QStringLiteral("Aircraft/Locked/aircraft.cfg"),
                     aircraftCfg({.fltsims = {{"Locked", "Red", "Maker"}}})); // no prolog line, none addable
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString aircraft = installation.path(QStringLiteral("Aircraft"));
    bool rawName = hx::test::addRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg",
                                               aircraftCfg({.fltsims = {{"Racer", "Red", "Maker"}}}));
    const auto cleanUp = qScopeGuard([&] {
        if (rawName)
            hx::test::removeRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg");
    });
    ui::RecordingMessageBoxes boxes;
    auto window = startWindow();
    auto *button = window->findChild<QToolButton *>(QStringLiteral("btnLeftOut"));
    QVERIFY(button);
    const QString said = QStringLiteral("%1 aircraft left out\u2026").arg(rawName ? 2 : 1);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), said);

    clickPage(*window, window->pgAircrafts); // each click scans again
    clickPage(*window, window->pgAircrafts);
    window->showStatus(QStringLiteral("a page's own text"));
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), said);

    QTest::mouseClick(button, Qt::LeftButton);
    auto *dialog = window->findChild<QDialog *>(QStringLiteral("leftOutDialog"));
    QVERIFY(dialog && dialog->isVisible());
    const QString list = dialog->findChild<QPlainTextEdit *>(QStringLiteral("leftOutList"))->toPlainText();
    QVERIFY2(list.contains(fs::displayPath(locked)), qPrintable(list));
    QVERIFY2(list.contains(QStringLiteral("read-only")), qPrintable(list));
    if (rawName)
        QVERIFY2(list.contains(QStringLiteral("\"Caf\uFFFD\": its name is not valid text")),
                 qPrintable(list));
    dialog->close();

    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    if (rawName)
        hx::test::removeRawNamedFolder(aircraft, "Caf\xE9", "aircraft.cfg");
    rawName = false;
    clickPage(*window, window->pgAircrafts);
    QVERIFY(!button->isVisible());
    QVERIFY(idle(*window));
}

// The aircraft folder went away since the last scan: the tables are emptied, the list keeps its
// entries, and the setup page asks for the folder.
void TestMainWindow::lostAircraftFolderFallsBackToSetup()
{
    Installation installation;
    auto window = startWindow();
    QVERIFY(QDir().rename(installation.path(QStringLiteral("Aircraft")),
                          installation.path(QStringLiteral("Hangar"))));

    clickPage(*window, window->pgAircrafts);

    QCOMPARE(window->np->activePage(), window->pgSetUp);
    QCOMPARE(visiblePanels(*window), QStringList{QStringLiteral("nt3")});
    QVERIFY2(namesMissingFolder(window->LinkLabel->text(), installation.path(QStringLiteral("aircraft/"))),
             qPrintable(window->LinkLabel->text()));
    QCOMPARE(rows(activeGrid(*window)), 0);
    QCOMPARE(rows(disabledGrid(*window)), 0);
    QCOMPARE(window->lstCrafts->count(), 2);
    QVERIFY(!window->writeBack());
    QVERIFY(idle(*window));
    QCOMPARE(window->np->width(), 179);
}

void TestMainWindow::missingFolderSaysWhereHangarixLooked_data()
{
    QTest::addColumn<bool>("keyFound");
    QTest::addColumn<QString>("exePath");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing registered")
        << false << QString()
        << "looked for Flight Simulator 2004, 2002 or 2000 in the registry of the "
           "Wine prefix /home/ann/.wine and found none";
    QTest::newRow("key without a folder") << true << QString()
                                          << "registered in the registry of the Wine prefix /home/ann/.wine, "
                                             "but without an \"EXE Path\"";
    QTest::newRow("folder without aircraft") << true << "C:\\FS9\\"
                                             << "took this folder from the registry of the Wine prefix "
                                                "/home/ann/.wine.";
}

// A first start that finds no fleet says where it looked, which folder it tried and what to do.
void TestMainWindow::missingFolderSaysWhereHangarixLooked()
{
    QFETCH(bool, keyFound);
    QFETCH(QString, exePath);
    QFETCH(QString, said);
    TestFleet empty({{QStringLiteral("FS9/")}});
    setRegistrationReader([&] {
        SimulatorRegistration registration;
        registration.keyFound = keyFound;
        registration.exePath = exePath;
        registration.localFolder = exePath.isEmpty() ? QString() : empty.path(QStringLiteral("FS9"));
        registration.lookedIn = QStringLiteral("the registry of the Wine prefix /home/ann/.wine");
        return registration;
    });
    auto window = startWindow();

    QCOMPARE(window->np->activePage(), window->pgSetUp);
    const QString text = window->LinkLabel->text();
    QVERIFY2(text.contains(QStringLiteral("Could not find aircrafts directory")), qPrintable(text));
    QVERIFY2(text.contains(said.toHtmlEscaped()), qPrintable(text));
    if (!exePath.isEmpty())
        QVERIFY2(text.contains(fs::displayPath(empty.path(QStringLiteral("FS9/aircraft/")))),
                 qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Please set the Flight Simulator Directory")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("browse")), qPrintable(text));
}

// The folder the user gives on the setup page is scanned at once and, when it holds the fleet, taken at
// every later start before the registry; a folder given at start still wins for that run, and a kept
// folder that has gone gives way to the registry with a word why.
void TestMainWindow::chosenFolderIsKeptForTheNextStart()
{
    QTemporaryDir settingsFolder;
    SettingsStore::setFileForTests(settingsFolder.filePath(QStringLiteral("settings.ini")));
    const auto shared = qScopeGuard([] { SettingsStore::setFileForTests({}); });
    Installation chosen(false);
    TestFleet wrong({{QStringLiteral("empty/")}});

    {
        auto window = startWindow();
        QCOMPARE(window->np->activePage(), window->pgSetUp);
        // A folder without aircraft: the text names it, and nothing is kept.
        window->edFSDir->setText(fs::displayPath(wrong.path(QStringLiteral("empty"))));
        QTest::keyClick(window->edFSDir, Qt::Key_Return);
        QVERIFY(window->LinkLabel->text().contains(
            fs::displayPath(wrong.path(QStringLiteral("empty/aircraft/"))).toHtmlEscaped()));
        QVERIFY(window->LinkLabel->text().contains(QStringLiteral("directory box")));
        QCOMPARE(window->settingsStore().simulatorFolder(), QString());

        window->edFSDir->setText(fs::displayPath(chosen.simulatorFolder()));
        QTest::keyClick(window->edFSDir, Qt::Key_Return);
        QCOMPARE(window->np->activePage(), window->pgSetUp);
        QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(helpStrings::kInstallationTopic));
        QCOMPARE(window->lstCrafts->count(), 2);
        QVERIFY(window->sb->currentMessage().contains(fs::displayPath(chosen.simulatorFolder())));
    }
    {
        auto window = startWindow(); // nothing registered
        QCOMPARE(window->np->activePage(), window->pgAbout);
        QCOMPARE(window->lstCrafts->count(), 2);
    }
    {
        TestFleet other({{QStringLiteral("sim/aircraft/Stinson/aircraft.cfg"),
                          aircraftCfg({.fltsims = {{"Stinson", "Red", "Maker"}}})}});
        auto window = startWindow(other.path(QStringLiteral("sim"))); // as --sim gives it
        QCOMPARE(window->lstCrafts->count(), 1);
    }
    Installation registered(true);
    QVERIFY(QDir().rename(chosen.path(QStringLiteral("Aircraft")), chosen.path(QStringLiteral("Hangar"))));
    {
        auto window = startWindow();
        QCOMPARE(window->np->activePage(), window->pgAbout);
        QCOMPARE(window->edFSDir->text(), fs::displayPath(registered.simulatorFolder()));
        QVERIFY2(window->sb->currentMessage().contains(fs::displayPath(chosen.simulatorFolder())),
                 qPrintable(window->sb->currentMessage()));
    }
}

// Another system's fonts (Windows has other ones, a user may pick a larger size) widen the pane no more
// than its page captions need to show whole: the page's own content never widens it.
void TestMainWindow::paneWidthFollowsOnlyItsCaptions()
{
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPixelSize(22);
    QApplication::setFont(large);
    const auto restore = qScopeGuard([&] { QApplication::setFont(normal); });

    Installation installation;
    auto window = startWindow();
    for (const auto &[page, width] : {std::pair(window->pgSetUp, 179), std::pair(window->pgAbout, 220)}) {
        clickPage(*window, page);
        QCOMPARE(window->np->width(), qMax(width, window->np->minimumSizeHint().width()));
        for (QWidget *other : window->np->pages()) {
            const NavHeader *header = window->np->header(other);
            QVERIFY2(header->width() >= header->fontMetrics().horizontalAdvance(header->text()),
                     qPrintable(header->text()));
        }
    }
    // At this font the captions need more than the setup page's width.
    QVERIFY(window->np->minimumSizeHint().width() > 179);
}

void TestMainWindow::leavePageCheckCanKeepThePage()
{
    Installation installation;
    auto window = startWindow<StayingWindow>();
    window->stay = true;
    installation.add(QStringLiteral("Aircraft/Zlin/aircraft.cfg"),
                     aircraftCfg({.fltsims = {{"Zlin", "Red", "Maker"}}}));

    for (QWidget *other : {window->pgAircrafts, window->pgSetUp, window->pgForce, window->pgHelp})
        clickPage(*window, other);

    QCOMPARE(window->np->activePage(), window->pgAbout);
    QCOMPARE(visiblePanels(*window), QStringList{QStringLiteral("nt3")});
    QCOMPARE(window->nt3->windowTitle(), QStringLiteral("Hangarix"));
    QCOMPARE(rows(activeGrid(*window)), 2); // no scan ran
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());

    window->stay = false;
    QVERIFY(window->close());
}

// A click on the pane itself, between the controls, turns the headers into small buttons and widens
// the pane; a click on a header does not.
void TestMainWindow::paneSurfaceClick()
{
    Installation installation;
    auto window = startWindow();
    const QPoint surface(window->np->width() / 2, 1);
    QVERIFY(!window->np->childAt(surface));

    QTest::mouseClick(window->np, Qt::LeftButton, {}, surface);
    QCoreApplication::processEvents();

    QVERIFY(window->np->smallHeaders());
    for (QWidget *p : window->np->pages())
        QVERIFY(window->np->header(p)->isSmall());
    QCOMPARE(window->np->width(), 541);
    QCOMPARE(window->height(), 641);
    QCOMPARE(window->np->activePage(), window->pgAbout);
}

// The user drags the separator between the pane and the panel; a wider window then still widens the
// panel only.
void TestMainWindow::draggedPaneWidthSurvivesResize()
{
    Installation installation;
    auto window = startWindow();
    const int separator =
        window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window.get());
    const QPoint grip(window->np->geometry().right() + 1 + separator / 2,
                      window->np->geometry().center().y());
    QVERIFY(!window->childAt(grip));

    // The main window follows a separator drag from a zero timer: let it run after each move.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, grip);
    for (const int dx : {30, 60}) {
        QTest::mouseMove(window.get(), grip + QPoint(dx, 0));
        QTest::qWait(5);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, grip + QPoint(60, 0));
    QCoreApplication::processEvents();
    QCOMPARE(window->np->width(), 280);

    window->resize(window->width() + 100, window->height());
    QCoreApplication::processEvents();
    QCOMPARE(window->np->width(), 280);
    QCOMPARE(window->nt3->geometry().right(), window->width() - 1);
}

// An inner guard leaves the window disabled for the outer one; the last one gives everything back.
void TestMainWindow::busyCursorNests()
{
    QWidget window;
    {
        BusyCursor outer(&window);
        {
            BusyCursor inner(&window);
        }
        QVERIFY(!window.isEnabled());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(window.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestMainWindow::variationModel()
{
    CatalogueTable<VariationRow> vars;
    vars.append({0, "Colibri",
                 "\xC9"
                 "cole",
                 "Soci\xE9t\xE9", "desc", 3,
                 "\"Colibri \xC9"
                 "cole\"",
                 "fltsim.0"});
    std::unique_ptr<VariationModel> model(makeVariationModel(vars, nullptr));
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Aircraft"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Manufacturer"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("title"));
    // A title in double quotes shows, and sorts, without them; the table keeps the bytes as stored.
    QCOMPARE(model->index(0, 3).data().toString(), QString::fromUtf8("Colibri \u00C9cole"));
    QCOMPARE(model->index(0, 3).data(CatalogueModel::SortRole).toByteArray(), QByteArray("Colibri \xC9"
                                                                                         "cole"));
    QCOMPARE(model->field(3), Field::Title);
    QCOMPARE(model->columnOf(u"MANUFACTURER"), 2); // field names without regard to letter case
    QCOMPARE(model->columnOf(u"Directory"), -1);
    QCOMPARE(model->index(0, 1).data().toString(), QString::fromUtf8("\u00C9cole"));
    QCOMPARE(model->index(0, 2).data().toString(), QString::fromUtf8("Soci\u00E9t\u00E9"));
    QCOMPARE(model->serialAt(0), vars.at(0).serial);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
