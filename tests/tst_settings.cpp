// SPDX-License-Identifier: GPL-3.0-or-later

// The settings kept between runs: the window's placement and layout, the colour scheme, column widths,
// the home page, and the store of an earlier release.
#include "support/GuiTestSettings.h"
#include "support/GuiTestWindow.h"
#include "support/TestFleet.h"

#include "gui/fleet/EllipsisDelegate.h"
#include "gui/shell/ColourScheme.h"
#include "gui/shell/HelpPages.h"
#include "gui/shell/SettingsStore.h"
#include "gui/shell/SetUpPage.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/SimulatorRegistry.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace hx;
using hx::test::clickCategory;
using hx::test::clickPage;
using hx::test::Simulator;
using hx::test::TestFleet;

namespace {

QListWidget *chooser(MainFrm &window, const char *name)
{
    // Finds the list by object name anywhere below the window. The result is null when no such
    // child exists, and the callers here use it unchecked, so a chooser renamed in the window must
    // be renamed here too.
    return window.findChild<QListWidget *>(QLatin1String(name));
}

QSplitter *splitter(MainFrm &window, const char *name)
{
    // Looks up by object name and yields null when the window has no such splitter;
    // hiddenSplitterTakesItsPositionWhenShown relies on that null to skip itself.
    return window.findChild<QSplitter *>(QLatin1String(name));
}

// A partial overlap with one screen's available area is enough. Tests that need the whole window
// on a screen use contains() on the frame geometry instead.
bool onAScreen(const QRect &rect)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

// Tests for what is written to the settings and read back from them. Most follow one pattern:
// store() puts values in place, startWindow() opens a window that restores them, and stored()
// reads back what the window saved. Qt Test calls init() and cleanup() around every data row, so
// each row sets up its settings afresh.
class TestSettings : public hx::test::SharedSettingsTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void homePageSetting_data();
    void homePageSetting();
    void earlierSettingsAreAdopted();
    void schemeChosenIsRestored_data();
    void schemeChosenIsRestored();
    void formVersionGatesRestore_data();
    void formVersionGatesRestore();
    void columnWidthsComeBack();
    void rescanKeepsLayout_data();
    void rescanKeepsLayout();
    void placementOnScreens_data();
    void placementOnScreens();
    void placementFromAnotherDisplay();
    void hiddenSplitterTakesItsPositionWhenShown();
    void corruptSettingsAreSurvived_data();
    void corruptSettingsAreSurvived();
    void offScreenWindowComesBackAndCloseSaves();
};

void TestSettings::init()
{
    // This has to come before a test stores anything or opens a window, since both work on the
    // settings chosen here.
    useSharedSettings();
    // Windows opened by the tests get a default-constructed registration, so the results do not
    // depend on what is registered on the machine running them.
    setRegistrationReader([] { return SimulatorRegistration{}; });
}

void TestSettings::cleanup()
{
    // Passing an empty function takes away the reader set in init(), so it does not outlast the
    // test.
    setRegistrationReader({});
}

void TestSettings::homePageSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("taken");

    // An invalid QVariant means the key is not written at all, whereas the "empty" row below
    // writes the key with an empty text. Both must lead to the default page.
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("web address") << QVariant(QStringLiteral("https://example.org/hangarix")) << true;
    QTest::newRow("no scheme") << QVariant(QStringLiteral("just some words")) << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
}

void TestSettings::homePageSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, taken);
    if (setting.isValid()) {
        // The QSettings object lives only inside this block; its destructor writes pending changes
        // to the file before homePageAddress() is called.
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("HomePage"), setting);
    }
    // A setting that is refused must give exactly the page defaultHomePage() finds for the
    // program's own folder, not an empty address.
    QCOMPARE(homePageAddress(),
             taken ? QUrl(setting.toString()) : defaultHomePage(QCoreApplication::applicationDirPath()));

    // The README beside the program is found where each platform's package puts it, as a web page
    // where there is one.
    TestFleet install({{QStringLiteral("bin/README.md"), "beside"},
                       {QStringLiteral("usr/bin/"), {}},
                       {QStringLiteral("usr/share/doc/hangarix/README.md"), "installed"}});
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("bin/README.md"))));
    // There is no README in usr/bin itself, so the search has to go from there to
    // usr/share/doc/hangarix.
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("usr/bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("usr/share/doc/hangarix/README.md"))));
    // The .md files stay in place while the .html ones are added, so the checks below show that
    // the web page wins when both exist.
    install.add(QStringLiteral("bin/README.html"), "page");
    install.add(QStringLiteral("usr/share/doc/hangarix/README.html"), "page");
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("bin/README.html"))));
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("usr/bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("usr/share/doc/hangarix/README.html"))));
    // Nothing installed: the link names the page the package would have put there.
    TestFleet empty({{QStringLiteral("bin/"), {}}});
    // Only the end of the path is checked, which leaves open the folder that the fallback names.
    QVERIFY(defaultHomePage(empty.path(QStringLiteral("bin"))).path().endsWith(QLatin1String("README.html")));
}

// A layout kept where an earlier release kept it comes over once, and only the program's own keys do.
void TestSettings::earlierSettingsAreAdopted()
{
    // Two separate files stand for the two places, because adoptEarlierSettings() takes both
    // stores as arguments.
    QSettings earlier(m_settingsDir->filePath(QStringLiteral("earlier.ini")), QSettings::IniFormat);
    earlier.setValue(QStringLiteral("TForm1/FormVersion"), 1);
    earlier.setValue(QStringLiteral("TForm1/NormPos"), QStringLiteral("10,20,400,300"));
    earlier.setValue(QStringLiteral("HomePage"), QStringLiteral("file:///home/page.html"));
    earlier.setValue(QStringLiteral("Other/Key"), QStringLiteral("not ours"));
    earlier.setValue(QStringLiteral("Stray"), 5);
    QSettings current(m_settingsDir->filePath(QStringLiteral("current.ini")), QSettings::IniFormat);
    adoptEarlierSettings(earlier, current);
    QStringList keys = current.allKeys();
    // Sorting makes the comparison independent of the order in which allKeys() lists them. Of the
    // five keys written, Other/Key and Stray must be missing.
    keys.sort();
    QCOMPARE(keys, (QStringList{"HomePage", "TForm1/FormVersion", "TForm1/NormPos"}));
    QCOMPARE(current.value(QStringLiteral("TForm1/NormPos")).toString(), QStringLiteral("10,20,400,300"));

    // Once the current place holds settings, the earlier ones are left alone.
    earlier.setValue(QStringLiteral("TForm1/NormPos"), QStringLiteral("0,0,1,1"));
    adoptEarlierSettings(earlier, current);
    QCOMPARE(current.value(QStringLiteral("TForm1/NormPos")).toString(), QStringLiteral("10,20,400,300"));
}

void TestSettings::schemeChosenIsRestored_data()
{
    QTest::addColumn<int>("scheme");
    // The olive scheme has no row because a fresh window already uses it; each row here is
    // therefore a real change.
    QTest::newRow("Standard Color") << int(StandardScheme);
    QTest::newRow("Blue Color") << int(BlueScheme);
    QTest::newRow("Silver Color") << int(SilverScheme);
}

// Choosing a scheme recolours the pane, its buttons, the splitters and the panel headers at once and
// saves it; the next window opens with it.
void TestSettings::schemeChosenIsRestored()
{
    QFETCH(int, scheme);
    Simulator sim;
    {
        // The braces end the first window's life before the next one starts, so the second window
        // can know the scheme only from the settings.
        auto window = hx::test::startWindow(sim.folder());
        QCOMPARE(window->appearance().scheme(), int(OliveScheme));
        clickPage(*window, window->pgSetUp);
        QListWidget *chsInst = chooser(*window, "chsInst");
        // The scheme's number is also its row in the chooser, which the currentRow() check at the
        // end relies on as well.
        clickCategory(chsInst, scheme);

        const SchemeColours colours = schemeColours(scheme);
        // The scheme chooser is drawn in the scheme chosen, each scheme with a swatch of its colours.
        const QRect font = chsInst->visualItemRect(chsInst->item(SetUpPage::kFontCategory));
        // The pixel is taken at mid height, three in from the row's right edge, to hit the row's
        // background rather than its text.
        QCOMPARE(chsInst->viewport()->grab().toImage().pixelColor(font.right() - 3, font.center().y()),
                 colours.chooser);
        for (int other = 0; other < kSchemeCount; ++other)
            QVERIFY(!chsInst->item(other)->icon().isNull());
        QCOMPARE(window->appearance().scheme(), scheme);
        QCOMPARE(window->np->palette().color(QPalette::Window), colours.pane);
        QCOMPARE(window->np->header(window->pgHelp)->palette().color(QPalette::Button), colours.button);
        QCOMPARE(window->nt3->titleBarWidget()->palette().color(QPalette::WindowText), colours.headerText);
        // The separator beside the pane and the fleet view's splitter, as drawn.
        const QImage drawn = window->grab().toImage();
        // QRect::right() is the last column inside the pane, so adding 3 lands on the third pixel
        // beyond it, within the separator.
        QCOMPARE(drawn.pixelColor(window->np->geometry().right() + 3, window->height() / 2),
                 colours.splitter);
        clickPage(*window, window->pgAircrafts);
        // Qt keeps handle(0) hidden; handle(1) is the one between the first and second widgets and
        // so the one the user sees.
        QWidget *handle = splitter(*window, "JvOutlookSplitter1")->handle(1);
        QCOMPARE(handle->grab().toImage().pixelColor(1, 1), colours.splitter);
        // The window is still open here, so this proves that the choice is saved when it is made
        // and not just on closing.
        QCOMPARE(stored(settingsKeys::theme).toInt(), scheme);
        // The version must be saved along with the scheme, because without a version of at least 1
        // the next start would restore nothing, as formVersionGatesRestore shows.
        QCOMPARE(stored(settingsKeys::formVersion).toInt(), 1);
    }
    auto next = hx::test::startWindow(sim.folder());
    QCOMPARE(next->appearance().scheme(), scheme);
    QCOMPARE(next->np->palette().color(QPalette::Window), schemeColours(scheme).pane);
    clickPage(*next, next->pgSetUp);
    QCOMPARE(chooser(*next, "chsInst")->currentRow(), scheme);
}

void TestSettings::formVersionGatesRestore_data()
{
    QTest::addColumn<QVariant>("formVersion");
    QTest::addColumn<bool>("restored");

    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("0") << QVariant(0) << false;
    // A word is no usable version and must act like the absent one.
    QTest::newRow("not a number") << QVariant(QStringLiteral("one")) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("2") << QVariant(2) << true;
}

void TestSettings::formVersionGatesRestore()
{
    QFETCH(QVariant, formVersion);
    QFETCH(bool, restored);
    // Every row stores the same scheme, placement and pane width, and only the version differs.
    // The placement reads left, top, right, bottom, so 40,30,640,530 is a window of 600 by 500.
    QMap<QString, QVariant> values{{settingsKeys::theme, int(BlueScheme)},
                                   {settingsKeys::normPos, QStringLiteral("40,30,640,530")},
                                   {QStringLiteral("JvOutlookSplitter2_Left"), 300}};
    if (formVersion.isValid())
        values.insert(settingsKeys::formVersion, formVersion);
    store(values);

    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QCOMPARE(window->appearance().scheme(), restored ? int(BlueScheme) : int(OliveScheme));
    // 220 is the pane's width at start when nothing is restored.
    QCOMPARE(window->np->width(), restored ? 300 : 220);
    // Comparing the two truth values also demands that an unrestored window is not 600 by 500. If
    // the default size ever became that, the rows with false would fail and the stored placement
    // would need other numbers.
    QCOMPARE(window->size() == QSize(600, 500), restored);
}

// A column the user sized comes back at the next start with that width; the others fit their texts anew.
void TestSettings::columnWidthsComeBack()
{
    Simulator sim;
    int widened = 0;
    int fitted = 0;
    {
        auto window = hx::test::startWindow(sim.folder());
        clickPage(*window, window->pgAircrafts);
        QHeaderView *titles =
            window->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"))->horizontalHeader();
        // Column 2 is measured before its neighbour is dragged and is not dragged itself, so it
        // gives the width that fitting the texts should produce again at the next start.
        fitted = titles->sectionSize(2);
        hx::test::dragColumnEdge(titles, 1, 75);
        // The width is read back rather than worked out from the 75 pixels of the drag, so the
        // checks hold whatever the column's fitted width was.
        widened = titles->sectionSize(1);
        // Closing the window is what saves the widths, so it must happen before the stored text is
        // read below.
        QVERIFY(window->close());
    }
    // A 0 marks a column the user did not size. If column 1 ended at 175 pixels, the stored text
    // would be 0,175,0,0.
    QCOMPARE(stored(QStringLiteral("JvgDBGrid1_ColumnWidths")).toString(),
             QStringLiteral("0,%1,0,0").arg(widened));
    auto next = hx::test::startWindow(sim.folder());
    clickPage(*next, next->pgAircrafts);
    QHeaderView *titles = next->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"))->horizontalHeader();
    QCOMPARE(titles->sectionSize(1), widened);
    QCOMPARE(titles->sectionSize(2), fitted);
}

void TestSettings::rescanKeepsLayout_data()
{
    // The object name of the button or pane page that sets off the rescan; the test looks it up in
    // the window and clicks it.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("samePage"); // the pane keeps the width the user gave it
    QTest::newRow("fleet page clicked again") << "pgAircrafts" << false;
    QTest::newRow("Disable") << "SpeedButton4" << true;
    QTest::newRow("Force Feedback") << "pgForce" << false;
    QTest::newRow("Flight Tuning") << "pgTune" << false;
    QTest::newRow("Restore Configuration") << "pgRcvr" << false;
    QTest::newRow("back from the variations view") << "butRet" << true;
}

// The stored layout comes back once, at start-up. What the user makes of it afterwards (a maximised
// window, a dragged splitter or pane) stays through every rescan, whichever way it comes.
void TestSettings::rescanKeepsLayout()
{
    QFETCH(QString, way);
    QFETCH(bool, samePage);
    // The stored numbers differ from those the user sets later: 150 against 200 for the fleet
    // splitter, 260 against 190 for the pane, 140 against 180 for the variations. A layout
    // restored a second time would therefore be noticed.
    store({{settingsKeys::formVersion, 1},
           {settingsKeys::normPos, QStringLiteral("100,80,700,580")},
           {settingsKeys::showCmd, kShowNormal},
           {QStringLiteral("JvOutlookSplitter1_Top"), 150},
           {QStringLiteral("JvOutlookSplitter2_Left"), 260},
           {QStringLiteral("JvOutlookSplitter3_Top"), 140}});
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QCOMPARE(window->geometry(), QRect(100, 80, 600, 500));
    QCOMPARE(window->np->width(), 260);
    clickPage(*window, window->pgAircrafts);
    QSplitter *fleet = splitter(*window, "JvOutlookSplitter1");
    QSplitter *variations = splitter(*window, "JvOutlookSplitter3");
    QCOMPARE(fleet->sizes().at(0), 150);

    window->showMaximized();
    // Maximising may take effect some time after the call, so the test waits for both the state
    // and the new geometry before recording it.
    QTRY_VERIFY(window->isMaximized() && window->geometry() != QRect(100, 80, 600, 500));
    const QRect maximised = window->geometry();
    // The two sizes add up to the splitter's present total, so it need not share out a difference.
    // With a total of 500 they would be 200 and 300.
    fleet->setSizes({200, fleet->sizes().at(0) + fleet->sizes().at(1) - 200});
    window->setNavWidth(190);
    // Lets the new sizes settle before the rescan, so that any later change can be put down to the
    // rescan.
    QCoreApplication::processEvents();

    // The way back can be taken only from the variations view, so that is opened first through the
    // ellipsis button in the first row's column 1. Its splitter takes the stored 140 on being
    // shown and is then moved to 180.
    if (way == QLatin1String("butRet")) {
        QTableView *aircraft = window->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"));
        const QRect cell = aircraft->visualRect(aircraft->model()->index(0, 1));
        QTest::mouseClick(aircraft->viewport(), Qt::LeftButton, {},
                          EllipsisDelegate::buttonRect(cell).center());
        QTRY_VERIFY(variations->isVisible());
        QCOMPARE(variations->sizes().at(0), 140);
        variations->setSizes({180, variations->sizes().at(0) + variations->sizes().at(1) - 180});
    } else if (way == QLatin1String("SpeedButton4")) {
        QTableView *aircraft = window->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"));
        // The button is given a selected aircraft to work on.
        aircraft->selectRow(0);
    }
    // Buttons are tried first. A name that belongs to no button is looked up as a pane page and
    // clicked through clickPage().
    if (auto *button = window->findChild<QAbstractButton *>(way))
        QTest::mouseClick(button, Qt::LeftButton);
    else if (QWidget *page = window->findChild<QWidget *>(way))
        clickPage(*window, page);
    QCoreApplication::processEvents();

    QVERIFY(window->isMaximized());
    QCOMPARE(window->geometry(), maximised);
    // The other ways click a page in the pane, after which the width of 190 is not expected to
    // hold.
    if (samePage)
        QCOMPARE(window->np->width(), 190);
    // Some ways end on another page, so the test goes back to the fleet page before it reads that
    // page's splitter.
    if (window->np->activePage() != window->pgAircrafts)
        clickPage(*window, window->pgAircrafts);
    QCOMPARE(fleet->sizes().at(0), 200);
    // The variations view is opened a second time: its splitter must show the user's 180, not the
    // 140 that was stored.
    if (way == QLatin1String("butRet")) {
        QTableView *aircraft = window->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"));
        const QRect cell = aircraft->visualRect(aircraft->model()->index(0, 1));
        QTest::mouseClick(aircraft->viewport(), Qt::LeftButton, {},
                          EllipsisDelegate::buttonRect(cell).center());
        QTRY_VERIFY(variations->isVisible());
        QCOMPARE(variations->sizes().at(0), 180);
    }

    // Restored down, the window goes back to the placement it started with.
    window->showNormal();
    // Maximising must not have replaced the normal placement. The stored 100,80,700,580 gives 600
    // by 500 at 100,80.
    QTRY_COMPARE(window->geometry(), QRect(100, 80, 600, 500));
}

void TestSettings::placementOnScreens_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<int>("storedDpi");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("expected");

    // A 1280x900 screen less its task bar, and a second screen to its right.
    const QRect main(0, 0, 1280, 860);
    const QRect second(1280, 0, 1920, 1040);
    QTest::newRow("fits as stored") << QRect(100, 100, 600, 500) << 96 << 96 << QList{main}
                                    << QRect(100, 100, 600, 500);
    // The right edge would be at 1500, but 1276 is the limit, so the window moves left to 1276 -
    // 600 = 676 and keeps its size.
    QTest::newRow("partly off the right edge")
        << QRect(900, 100, 600, 500) << 96 << 96 << QList{main} << QRect(676, 100, 600, 500);
    QTest::newRow("wider and taller than the screen")
        << QRect(91, 80, 1284, 876) << 96 << 96 << QList{main} << QRect(4, 30, 1272, 826);
    // Only the height is cut, to 826, and the top goes to 30; the left edge and the width already
    // fit and stay.
    QTest::newRow("taller than the screen")
        << QRect(100, 100, 600, 1200) << 96 << 96 << QList{main} << QRect(100, 30, 600, 826);
    QTest::newRow("title bar above the screen")
        << QRect(100, 10, 600, 500) << 96 << 96 << QList{main} << QRect(100, 30, 600, 500);
    // The window is centred with its frame on the first screen: (1280 - 608) / 2 + 4 = 340 across
    // and (860 - 534) / 2 + 30 = 193 down.
    QTest::newRow("off every screen")
        << QRect(-30000, -30000, 600, 500) << 96 << 96 << QList{main, second} << QRect(340, 193, 600, 500);
    QTest::newRow("on the second screen")
        << QRect(1500, 200, 800, 600) << 96 << 96 << QList{main, second} << QRect(1500, 200, 800, 600);
    // Of the 600 pixels across, 180 lie on the first screen and 420 on the second, so the second
    // is taken and the left edge moves to 1280 + 4 = 1284.
    QTest::newRow("across two screens, mostly the second")
        << QRect(1100, 100, 600, 500) << 96 << 96 << QList{main, second} << QRect(1284, 100, 600, 500);
    // Position and size are both scaled by 96 / 144, so 150 becomes 100 and 900 by 600 becomes 600
    // by 400.
    QTest::newRow("taken at 144 dpi")
        << QRect(150, 150, 900, 600) << 144 << 96 << QList{main} << QRect(100, 100, 600, 400);
    QTest::newRow("taken at 96 dpi, shown at 120")
        << QRect(80, 80, 800, 400) << 96 << 120 << QList{main} << QRect(100, 100, 1000, 500);
    // Scaling comes before fitting: 1000 by 600 grows to 1500 by 900, which is then cut to the
    // largest size the screen can hold.
    QTest::newRow("taken at 96 dpi, shown at 144, too big")
        << QRect(60, 60, 1000, 600) << 96 << 144 << QList{main} << QRect(4, 30, 1272, 826);
}

// The placement stored lands wholly on a screen, frame and title bar included, whatever the screens
// and display scaling are now.
void TestSettings::placementOnScreens()
{
    QFETCH(QRect, stored);
    QFETCH(int, storedDpi);
    QFETCH(int, dpi);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, expected);
    const QMargins frame(4, 30, 4, 4);
    // The hx:: is needed because inside this class the plain name means the test method itself.
    const QRect placed = hx::placementOnScreens(stored, storedDpi, dpi, screens, frame);
    QCOMPARE(placed, expected);
    // Checks the rule itself beside the expected numbers: the placement with its frame added must
    // lie within a single screen.
    QVERIFY(std::any_of(screens.begin(), screens.end(),
                        [&](const QRect &screen) { return screen.contains(placed.marginsAdded(frame)); }));
}

// A placement stored by a run at another display resolution (or by an older version, which names its
// resolution the same way) keeps its size on the desk and lands wholly on the screen.
void TestSettings::placementFromAnotherDisplay()
{
    // Taking the resolution from the running display and storing twice that value makes the scale
    // exactly one half on every machine.
    const int dpi = QWidget().logicalDpiY();
    store({{settingsKeys::formVersion, 1},
           {settingsKeys::normPos, QStringLiteral("100,120,1300,920")},
           {settingsKeys::pixelsPerInch, 2 * dpi}});
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    // The stored placement is 1200 by 800 at 100,120; halved, it is 600 by 400 at 50,60.
    QCOMPARE(window->geometry(), QRect(50, 60, 600, 400));
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));

    QVERIFY(window->close());
    // The placement is saved as edges in the present resolution, 50 + 600 = 650 and 60 + 400 =
    // 460. The resolution is saved with it, so the next start on this display does not scale it
    // again.
    QCOMPARE(stored(settingsKeys::normPos).toString(), QStringLiteral("50,60,650,460"));
    QCOMPARE(stored(settingsKeys::pixelsPerInch).toInt(), dpi);
}

// A splitter restored while its panel is hidden (the variations view) gets its position when shown.
void TestSettings::hiddenSplitterTakesItsPositionWhenShown()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QSplitter *variations = splitter(*window, "JvOutlookSplitter3");
    if (!variations)
        QSKIP("no variations view in this build");
    QVERIFY(!variations->isVisible());
    // The window has already started, so the new value has no effect until restore() is called
    // explicitly.
    store({{settingsKeys::formVersion, 1}, {QStringLiteral("JvOutlookSplitter3_Top"), 200}});
    window->settingsStore().restore();
    window->settingsStore().save(); // not shown yet: what was restored is kept
    QCOMPARE(stored(QStringLiteral("JvOutlookSplitter3_Top")).toInt(), 200);

    window->switchToPanel(window->nt1);
    // The splitter's sizes can be relied on only once the events that show and lay out the panel
    // have been handled.
    QCoreApplication::processEvents();
    QVERIFY(variations->isVisible());
    QCOMPARE(variations->sizes().at(0), 200);
}

void TestSettings::corruptSettingsAreSurvived_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("placement not numbers") << settingsKeys::normPos << QVariant(QStringLiteral("a,b,c,d"));
    QTest::newRow("placement too short") << settingsKeys::normPos << QVariant(QStringLiteral("10,10"));
    // The right edge lies left of the left one, 100 - 300 = -200, and the same holds from top to
    // bottom.
    QTest::newRow("placement of no size")
        << settingsKeys::normPos << QVariant(QStringLiteral("300,300,100,100"));
    QTest::newRow("placement huge") << settingsKeys::normPos
                                    << QVariant(QStringLiteral("0,0,99999999,99999999"));
    QTest::newRow("window state unknown") << settingsKeys::showCmd << QVariant(77);
    QTest::newRow("scheme out of range") << settingsKeys::theme << QVariant(9);
    QTest::newRow("scheme negative") << settingsKeys::theme << QVariant(-1);
    QTest::newRow("scheme a word") << settingsKeys::theme << QVariant(QStringLiteral("blue"));
    QTest::newRow("pane width zero") << QStringLiteral("JvOutlookSplitter2_Left") << QVariant(0);
    QTest::newRow("pane width negative") << QStringLiteral("JvOutlookSplitter2_Left") << QVariant(-40);
    QTest::newRow("splitter negative") << QStringLiteral("JvOutlookSplitter1_Top") << QVariant(-5);
    // 1e12 is beyond the largest 32-bit int, 2147483647, so it cannot be taken over as a pixel
    // count.
    QTest::newRow("splitter huge") << QStringLiteral("JvOutlookSplitter1_Top") << QVariant(1e12);
}

// A hand-edited store: the wrong value is passed over and nothing else suffers.
void TestSettings::corruptSettingsAreSurvived()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // The valid version is needed for the restore to run at all; without it the wrong value would
    // not be looked at and the test would prove nothing.
    store({{settingsKeys::formVersion, 1}, {key, value}});

    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    clickPage(*window, window->pgAircrafts);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
    QVERIFY(window->width() > 100 && window->height() > 100);
    // The upper limit is for the huge placement, which passes the check for a minimum size.
    QVERIFY(window->width() < 20000 && window->height() < 20000);
    QVERIFY(onAScreen(window->geometry()));
    QCOMPARE(window->appearance().scheme(), int(OliveScheme));
    QCOMPARE(window->np->width(), hx::test::paneWidthFor(*window, 177)); // the fleet page's own width
    QSplitter *fleet = splitter(*window, "JvOutlookSplitter1");
    // Neither half of the fleet view may be squeezed to nothing, whichever splitter value was
    // stored.
    QVERIFY(fleet->sizes().at(0) > 0 && fleet->sizes().at(1) > 0);
}

void TestSettings::offScreenWindowComesBackAndCloseSaves()
{
    // A window off every screen comes back onto one; a window left minimised comes back normal.
    store({{settingsKeys::formVersion, 1},
           {settingsKeys::normPos, QStringLiteral("-30000,-30000,-29400,-29500")},
           {settingsKeys::showCmd, kShowMinimized}});
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    // The whole frame must be on the screen, yet the size must stay as stored: -29400 + 30000 =
    // 600 across and -29500 + 30000 = 500 down.
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QCOMPARE(window->size(), QSize(600, 500));
    QVERIFY(!window->isMinimized());

    // The blue scheme is written into the settings while the window is open and still olive.
    // Closing must save the window's own state over it.
    store({{settingsKeys::theme, int(BlueScheme)}});
    QVERIFY(window->close());
    QCOMPARE(stored(settingsKeys::theme).toInt(), int(OliveScheme));
    const QStringList normPos = stored(settingsKeys::normPos).toString().split(QLatin1Char(','));
    QCOMPARE(normPos.size(), 4);
    // The third number is the right edge and the first the left, so their difference is the width,
    // wherever the window was placed.
    QCOMPARE(normPos.at(2).toInt() - normPos.at(0).toInt(), 600);
    QCOMPARE(stored(settingsKeys::showCmd).toInt(), kShowNormal);
    QCOMPARE(stored(QStringLiteral("JvOutlookSplitter2_Left")).toInt(), window->navWidth());
}

// Supplies main(), which creates the application object and runs the slots. The moc file has to be
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
