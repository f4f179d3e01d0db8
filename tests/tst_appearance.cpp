// SPDX-License-Identifier: GPL-3.0-or-later

// Help and About pages, the setup page, colour schemes, fonts, docking of the tool panels and the
// settings kept between runs.
#include "support/GuiTestWindow.h"
#include "support/TestFleet.h"

#include "gui/fleet/EllipsisDelegate.h"
#include "gui/shell/ColourScheme.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FontPicker.h"
#include "gui/shell/HelpPages.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PanelDocking.h"
#include "gui/shell/SettingsStore.h"
#include "gui/shell/SetUpPage.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/SimulatorRegistry.h"

#include <QApplication>
#include <QDockWidget>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <algorithm>

#include <memory>

using namespace hx;
using hx::test::chooseFont;
using hx::test::clickCategory;
using hx::test::clickPage;
using hx::test::crlf;
using hx::test::TestFleet;

namespace {

// A simulator folder with one aircraft, named in the directory box so that the registry is not read.
class Simulator
{
public:
    Simulator()
        : m_fleet({{QStringLiteral("sim/aircraft/Cub/aircraft.cfg"),
                    crlf({"[fltsim.0]", "ui_type=Piper Cub", "ui_variation=Red", "ui_manufacturer=Piper"})}})
    {}
    QString folder() const { return m_fleet.path(QStringLiteral("sim")); }

private:
    TestFleet m_fleet;
};

QListWidget *chooser(MainFrm &window, const char *name)
{
    return window.findChild<QListWidget *>(QLatin1String(name));
}

QSplitter *splitter(MainFrm &window, const char *name)
{
    return window.findChild<QSplitter *>(QLatin1String(name));
}

// Every tag of a help text: the message area renders bold and line breaks only.
QStringList tagsOf(const QString &text)
{
    QStringList tags;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto it = tag.globalMatch(text); it.hasNext();)
        tags << it.next().captured(0);
    tags.removeDuplicates();
    return tags;
}

QFont fourteenPoint()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(14);
    return font;
}

bool onAScreen(const QRect &rect)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

class TestAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void helpTexts();
    void parameterHelpForIndex_data();
    void parameterHelpForIndex();
    void helpCategoryShowsItsTopic_data();
    void helpCategoryShowsItsTopic();
    void aboutPageAndHomePage_data();
    void aboutPageAndHomePage();
    void unopenedLinkIsSaid();
    void homePageSetting_data();
    void homePageSetting();
    void earlierSettingsAreAdopted();
    void setupPage();
    void disabledButtonsLookDisabled_data();
    void disabledButtonsLookDisabled();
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
    void fontDialog_data();
    void fontDialog();
    void fontPickerOffersReadableFamilies();
    void corruptSettingsAreSurvived_data();
    void corruptSettingsAreSurvived();
    void offScreenWindowComesBackAndCloseSaves();
    void panelFloatsAndDocksBack_data();
    void panelFloatsAndDocksBack();
    void paneKeepsWidthWhilePanelFloats();
    void messagePanelCannotBeDragged();
    void messageAreaScrolls();
    void longFolderShowsItsStart();
    void largeFontFitsTablesAndPane();
    void ownCommandLine_data();
    void ownCommandLine();

private:
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    QList<QUrl> m_opened;

    QString settingsFile() const { return m_settingsDir->filePath(QStringLiteral("settings.ini")); }
    void store(const QMap<QString, QVariant> &values)
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.beginGroup(settingsKeys::group);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QVariant stored(const QString &key) const
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        return settings.value(settingsKeys::group + QLatin1Char('/') + key);
    }
};

void TestAppearance::init()
{
    m_settingsDir = std::make_unique<QTemporaryDir>();
    SettingsStore::setFileForTests(settingsFile());
    setRegistrationReader([] { return SimulatorRegistration{}; });
    m_opened.clear();
    setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

void TestAppearance::cleanup()
{
    setUrlOpener({});
    setFontChooser({});
    setRegistrationReader({});
}

// The topic table has its 15 entries with the two blank ones at the end, the chooser its thirteen
// categories; every text uses the message area's three tags only, and each parameter entry names its
// key in its bold last line.
void TestAppearance::helpTexts()
{
    const QStringList allowed = {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<br>")};
    QCOMPARE(helpStrings::helpCategories().size(), 13);
    for (int i = 0; i < helpStrings::kTopicCount; ++i) {
        const QString topic = helpStrings::helpTopic(i);
        QVERIFY2(!topic.isEmpty(), qPrintable(QString::number(i)));
        for (const QString &tag : tagsOf(topic))
            QVERIFY2(allowed.contains(tag), qPrintable(tag));
    }
    QCOMPARE(helpStrings::helpTopic(13), QStringLiteral("<br>"));
    QCOMPARE(helpStrings::helpTopic(14), QStringLiteral("<br>"));
    QVERIFY(helpStrings::helpTopic(15).isEmpty());
    QVERIFY(helpStrings::helpTopic(-1).isEmpty());

    const QStringList forceFeedback = helpStrings::forceFeedbackHelp();
    const QStringList flightTuning = helpStrings::flightTuningHelp();
    QCOMPARE(forceFeedback.size(), 23);
    QCOMPARE(flightTuning.size(), 13);
    for (const QStringList *table : {&forceFeedback, &flightTuning}) {
        for (const QString &entry : *table) {
            QVERIFY(entry.startsWith(QLatin1String("<b>")));
            for (const QString &tag : tagsOf(entry))
                QVERIFY2(allowed.contains(tag), qPrintable(tag));
        }
    }
    // Every entry but the last names its key, value type and range in a bold line of its own.
    static const QRegularExpression keyLine(QStringLiteral("<br><b>[a-z0-9_]+: [^<]+</b>$"));
    for (const QStringList *table : {&forceFeedback, &flightTuning}) {
        for (int i = 0; i < table->size(); ++i)
            QVERIFY2(keyLine.match(table->at(i)).hasMatch() == (i < table->size() - 1),
                     qPrintable(table->at(i)));
    }
    QVERIFY(forceFeedback.at(13).contains(QLatin1String("<b>ground_bumps_angle: integer, 0 to 35999")));
    QVERIFY(forceFeedback.at(18).contains(QLatin1String("<b>crash_period2: integer, 0 to 4294967295")));
    QVERIFY(flightTuning.at(1).contains(QLatin1String("<b>parasite_drag_scalar: floating-point")));
}

void TestAppearance::parameterHelpForIndex_data()
{
    QTest::addColumn<bool>("forceFeedback");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("entry");

    QTest::newRow("force feedback, first") << true << 0 << 0;
    QTest::newRow("force feedback, ground bumps") << true << 12 << 12;
    QTest::newRow("force feedback, last") << true << 22 << 22;
    QTest::newRow("force feedback, at the end") << true << 23 << 22;
    QTest::newRow("force feedback, group box") << true << 100 << 22;
    QTest::newRow("force feedback, below zero") << true << -1 << 22;
    QTest::newRow("flight tuning, lift") << false << 0 << 0;
    QTest::newRow("flight tuning, parasite drag") << false << 1 << 1;
    QTest::newRow("flight tuning, below the end") << false << 12 << 12;
    QTest::newRow("flight tuning, at the end") << false << 13 << 12;
    QTest::newRow("flight tuning, group box") << false << 100 << 12;
}

// The table loaded last answers; an index at or beyond its end gives the general text.
void TestAppearance::parameterHelpForIndex()
{
    QFETCH(bool, forceFeedback);
    QFETCH(int, index);
    QFETCH(int, entry);

    ParameterHelp help;
    QVERIFY(help.textFor(index).isEmpty()); // nothing before a parameter page opened
    if (forceFeedback) {
        help.loadFlightTuning();
        help.loadForceFeedback();
    } else {
        help.loadForceFeedback();
        help.loadFlightTuning();
    }
    const QStringList table =
        forceFeedback ? helpStrings::forceFeedbackHelp() : helpStrings::flightTuningHelp();
    QCOMPARE(help.size(), table.size());
    QCOMPARE(help.textFor(index), table.at(entry));
}

void TestAppearance::helpCategoryShowsItsTopic_data()
{
    QTest::addColumn<int>("category");
    const QStringList categories = helpStrings::helpCategories();
    for (int i = 0; i < categories.size(); ++i)
        QTest::newRow(qPrintable(categories.at(i))) << i;
}

// A click on a category shows its topic; the Help page opens on the category chosen last.
void TestAppearance::helpCategoryShowsItsTopic()
{
    QFETCH(int, category);
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    clickPage(*window, window->pgHelp);
    QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(helpStrings::kIntroductionTopic));
    QCOMPARE(window->np->width(), 220);

    QListWidget *chsr = chooser(*window, "chsr");
    QVERIFY(chsr && chsr->isVisible());
    QCOMPARE(chsr->count(), helpStrings::helpCategories().size());
    clickCategory(chsr, category);
    QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(category));

    clickPage(*window, window->pgAbout);
    clickPage(*window, window->pgHelp);
    QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(category));
    QVERIFY(window->LinkLabel->isVisible() && window->imgLogo->isVisible());
}

void TestAppearance::aboutPageAndHomePage_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("longFolder");
    QTest::newRow("default font") << 0 << false;
    QTest::newRow("14-point font") << 14 << false;
    // A build under a folder named by a commit id: the link's address holds a name longer than a line.
    QTest::newRow("long folder, default font") << 0 << true;
    QTest::newRow("long folder, 14-point font") << 14 << true;
}

// Start-up ends on the About page with the welcome topic and the project's version; its link opens the
// home page, from this build tree the source tree's README, and shows whole on the narrow page, breaking
// after a "/" and inside a name too long for a line, wherever the tree was built.
void TestAppearance::aboutPageAndHomePage()
{
    QFETCH(int, pointSize);
    QFETCH(bool, longFolder);
    const QFont systemFont = QApplication::font();
    const auto restoreFont = qScopeGuard([systemFont] { QApplication::setFont(systemFont); });
    if (pointSize > 0)
        QApplication::setFont(fourteenPoint());
    QUrl expected = defaultHomePage(QCoreApplication::applicationDirPath());
    if (longFolder) {
        expected =
            QUrl::fromLocalFile(QStringLiteral("/home/pilot/hangarix/d630323b8e6a0f6d4c2e9b1a7f3c5e8d2b4a6c81"
                                               "/build/README.html"));
        QSettings(settingsFile(), QSettings::IniFormat).setValue(settingsKeys::homePage, expected.toString());
    }
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QCOMPARE(window->np->activePage(), window->pgAbout);
    QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(0));
    QVERIFY(window->nt3->isVisible());

    auto *link = window->findChild<LinkText *>(QStringLiteral("JvStaticText2"));
    QVERIFY(link && link->isVisible());
    QCOMPARE(link->toolTip(), QStringLiteral("Click for Hangarix Home Page"));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link->font().underline());
    QCOMPARE(link->text().remove(QChar(0x200B)), expected.toString());
    QVERIFY(window->pgAbout->findChild<QLabel *>(QStringLiteral("JvStaticText3")));
    QCOMPARE(window->pgAbout->findChild<QLabel *>(QStringLiteral("JvStaticText3"))->text(),
             QStringLiteral("Hangarix Version " HX_PROJECT_VERSION));

    // Every line of the address fits the label's width, the lines hold the whole address, and the label is
    // as tall as they are.
    const QStringList lines = link->lines();
    const int room = link->contentsRect().width() - 2 * link->margin();
    for (const QString &line : lines)
        QVERIFY2(link->fontMetrics().horizontalAdvance(line) <= room,
                 qPrintable(QStringLiteral("%1 wider than %2").arg(line).arg(room)));
    QCOMPARE(lines.join(QString()), link->text());
    if (longFolder)
        QVERIFY(lines.size() > 2);
    QVERIFY2(
        link->height() >= link->heightForWidth(link->width()),
        qPrintable(QStringLiteral("%1 < %2").arg(link->height()).arg(link->heightForWidth(link->width()))));
    QVERIFY(link->geometry().bottom() <= window->pgAbout->height());
    // The maker's and the version's lines break rather than run off the pane's edge.
    for (const char *name : {"JvStaticText1", "JvStaticText3"}) {
        const auto *line = window->pgAbout->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(line->minimumSizeHint().width() <= line->width(), name);
        QVERIFY2(line->height() >= line->heightForWidth(line->width()), name);
    }

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_opened, QList<QUrl>{expected});
    if (longFolder)
        return;
    QVERIFY(expected.isLocalFile());
    const QFileInfo readme(expected.toLocalFile());
    QVERIFY2(readme.isFile(), qPrintable(readme.filePath()));
    // Run from the build tree: the web page the build made from the README, or the README itself where
    // the build had no cmark to make one.
    if (readme.fileName() == QLatin1String("README.html")) {
        QFile page(readme.filePath());
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("<meta charset=\"utf-8\">\n"));
    } else {
        QCOMPARE(readme.canonicalFilePath(),
                 QFileInfo(QStringLiteral(HX_TEST_DATA_DIR "/../../README.md")).canonicalFilePath());
    }
}

// With nothing to open the link (no browser, no file viewer), the click says so, naming the address.
void TestAppearance::unopenedLinkIsSaid()
{
    setUrlOpener([](const QUrl &) { return false; });
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    auto *link = window->findChild<LinkText *>(QStringLiteral("JvStaticText2"));
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    const QString status = window->sb->currentMessage();
    QVERIFY2(status.startsWith(QLatin1String("Nothing on this system could open the home page: ")),
             qPrintable(status));
    QVERIFY2(
        status.contains(QDir::toNativeSeparators(window->findChild<HelpPages *>()->homePage.toLocalFile())),
        qPrintable(status));
}

void TestAppearance::homePageSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("taken");

    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("web address") << QVariant(QStringLiteral("https://example.org/hangarix")) << true;
    QTest::newRow("no scheme") << QVariant(QStringLiteral("just some words")) << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
}

void TestAppearance::homePageSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, taken);
    if (setting.isValid()) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("HomePage"), setting);
    }
    QCOMPARE(homePageAddress(),
             taken ? QUrl(setting.toString()) : defaultHomePage(QCoreApplication::applicationDirPath()));

    // The README beside the program is found where each platform's package puts it, as a web page
    // where there is one.
    TestFleet install({{QStringLiteral("bin/README.md"), "beside"},
                       {QStringLiteral("usr/bin/"), {}},
                       {QStringLiteral("usr/share/doc/hangarix/README.md"), "installed"}});
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("bin/README.md"))));
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("usr/bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("usr/share/doc/hangarix/README.md"))));
    install.add(QStringLiteral("bin/README.html"), "page");
    install.add(QStringLiteral("usr/share/doc/hangarix/README.html"), "page");
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("bin/README.html"))));
    QCOMPARE(defaultHomePage(install.path(QStringLiteral("usr/bin"))),
             QUrl::fromLocalFile(install.path(QStringLiteral("usr/share/doc/hangarix/README.html"))));
    // Nothing installed: the link names the page the package would have put there.
    TestFleet empty({{QStringLiteral("bin/"), {}}});
    QVERIFY(defaultHomePage(empty.path(QStringLiteral("bin"))).path().endsWith(QLatin1String("README.html")));
}

// A layout kept where an earlier release kept it comes over once, and only the program's own keys do.
void TestAppearance::earlierSettingsAreAdopted()
{
    QSettings earlier(m_settingsDir->filePath(QStringLiteral("earlier.ini")), QSettings::IniFormat);
    earlier.setValue(QStringLiteral("TForm1/FormVersion"), 1);
    earlier.setValue(QStringLiteral("TForm1/NormPos"), QStringLiteral("10,20,400,300"));
    earlier.setValue(QStringLiteral("HomePage"), QStringLiteral("file:///home/page.html"));
    earlier.setValue(QStringLiteral("Other/Key"), QStringLiteral("not ours"));
    earlier.setValue(QStringLiteral("Stray"), 5);
    QSettings current(m_settingsDir->filePath(QStringLiteral("current.ini")), QSettings::IniFormat);
    adoptEarlierSettings(earlier, current);
    QStringList keys = current.allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"HomePage", "TForm1/FormVersion", "TForm1/NormPos"}));
    QCOMPARE(current.value(QStringLiteral("TForm1/NormPos")).toString(), QStringLiteral("10,20,400,300"));

    // Once the current place holds settings, the earlier ones are left alone.
    earlier.setValue(QStringLiteral("TForm1/NormPos"), QStringLiteral("0,0,1,1"));
    adoptEarlierSettings(earlier, current);
    QCOMPARE(current.value(QStringLiteral("TForm1/NormPos")).toString(), QStringLiteral("10,20,400,300"));
}

// The setup page holds the directory box and the scheme chooser, shows the Installation topic, and
// takes the box back from a page that borrowed it.
void TestAppearance::setupPage()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    clickPage(*window, window->pgSetUp);

    QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(helpStrings::kInstallationTopic));
    QCOMPARE(window->nt3->windowTitle(), QString());
    QCOMPARE(window->np->width(), 179);
    QCOMPARE(window->edFSDir->parentWidget(), window->pgSetUp);
    QVERIFY(window->edFSDir->isVisible());
    QCOMPARE(window->edFSDir->x(), 5);
    QCOMPARE(window->edFSDir->width(), window->pgSetUp->width() - 10);

    QListWidget *chsInst = chooser(*window, "chsInst");
    QVERIFY(chsInst && chsInst->isVisible());
    QStringList categories;
    for (int i = 0; i < chsInst->count(); ++i) {
        categories << chsInst->item(i)->text();
        QVERIFY(chsInst->viewport()->rect().contains(chsInst->visualItemRect(chsInst->item(i))));
    }
    QCOMPARE(categories, (QStringList{QStringLiteral("Standard Color"), QStringLiteral("Blue Color"),
                                      QStringLiteral("Silver Color"), QStringLiteral("Olive Color"),
                                      QStringLiteral("Font")}));
    QCOMPARE(chsInst->currentRow(), int(OliveScheme)); // the scheme in force at first start

    auto *borrower = new QWidget(window->pgRcvr);
    window->edFSDir->setParent(borrower);
    clickPage(*window, window->pgSetUp);
    QCOMPARE(window->edFSDir->parentWidget(), window->pgSetUp);
    QVERIFY(window->edFSDir->isVisible());
}

void TestAppearance::disabledButtonsLookDisabled_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("standard") << int(StandardScheme);
    QTest::newRow("blue") << int(BlueScheme);
    QTest::newRow("silver") << int(SilverScheme);
    QTest::newRow("olive") << int(OliveScheme);
}

// A disabled button on a page draws its label in a faint colour, not only its icon; the label stays
// readable, and an enabled one keeps the scheme's dark text.
void TestAppearance::disabledButtonsLookDisabled()
{
    QFETCH(int, scheme);
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QVERIFY(window->appearance().setScheme(scheme));
    clickPage(*window, window->pgRcvr);
    const auto contrast = [](const QColor &a, const QColor &b) {
        return std::abs(a.lightness() - b.lightness());
    };
    for (const char *name : {"btnSve", "btnRvrt", "btnRcvru", "JvNavPanelButton4"}) {
        auto *button = window->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        const QPalette palette = button->palette();
        const QColor face = palette.color(QPalette::Disabled, QPalette::Button);
        const int enabled = contrast(palette.color(QPalette::Active, QPalette::ButtonText), face);
        const int disabled = contrast(palette.color(QPalette::Disabled, QPalette::ButtonText), face);
        QCOMPARE(palette.color(QPalette::Active, QPalette::ButtonText), schemeColours(scheme).buttonText);
        QVERIFY2(
            disabled <= enabled * 6 / 10 && disabled >= enabled / 5,
            qPrintable(
                QStringLiteral("%1: %2 against %3").arg(QLatin1String(name)).arg(disabled).arg(enabled)));
    }
    // What the user sees: the disabled Restore button's label is lighter than the enabled Reclaim one's.
    auto *restore = window->findChild<QPushButton *>(QStringLiteral("btnRcvru"));
    auto *reclaim = window->findChild<QPushButton *>(QStringLiteral("JvNavPanelButton4"));
    QVERIFY(!restore->isEnabled() && reclaim->isEnabled());
    const auto darkest = [](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        int least = 255;
        for (int y = 4; y < image.height() - 4; ++y) {
            for (int x = image.width() / 3; x < image.width() - 4; ++x) // the label, right of the icon
                least = std::min(least, QColor(image.pixel(x, y)).lightness());
        }
        return least;
    };
    QVERIFY2(darkest(restore) > darkest(reclaim) + 40,
             qPrintable(QStringLiteral("%1 against %2").arg(darkest(restore)).arg(darkest(reclaim))));
}

void TestAppearance::schemeChosenIsRestored_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("Standard Color") << int(StandardScheme);
    QTest::newRow("Blue Color") << int(BlueScheme);
    QTest::newRow("Silver Color") << int(SilverScheme);
}

// Choosing a scheme recolours the pane, its buttons, the splitters and the panel headers at once and
// saves it; the next window opens with it.
void TestAppearance::schemeChosenIsRestored()
{
    QFETCH(int, scheme);
    Simulator sim;
    {
        auto window = hx::test::startWindow(sim.folder());
        QCOMPARE(window->appearance().scheme(), int(OliveScheme));
        clickPage(*window, window->pgSetUp);
        QListWidget *chsInst = chooser(*window, "chsInst");
        clickCategory(chsInst, scheme);

        const SchemeColours colours = schemeColours(scheme);
        // The scheme chooser is drawn in the scheme chosen, each scheme with a swatch of its colours.
        const QRect font = chsInst->visualItemRect(chsInst->item(SetUpPage::kFontCategory));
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
        QCOMPARE(drawn.pixelColor(window->np->geometry().right() + 3, window->height() / 2),
                 colours.splitter);
        clickPage(*window, window->pgAircrafts);
        QWidget *handle = splitter(*window, "JvOutlookSplitter1")->handle(1);
        QCOMPARE(handle->grab().toImage().pixelColor(1, 1), colours.splitter);
        QCOMPARE(stored(settingsKeys::theme).toInt(), scheme);
        QCOMPARE(stored(settingsKeys::formVersion).toInt(), 1);
    }
    auto next = hx::test::startWindow(sim.folder());
    QCOMPARE(next->appearance().scheme(), scheme);
    QCOMPARE(next->np->palette().color(QPalette::Window), schemeColours(scheme).pane);
    clickPage(*next, next->pgSetUp);
    QCOMPARE(chooser(*next, "chsInst")->currentRow(), scheme);
}

void TestAppearance::formVersionGatesRestore_data()
{
    QTest::addColumn<QVariant>("formVersion");
    QTest::addColumn<bool>("restored");

    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("not a number") << QVariant(QStringLiteral("one")) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("2") << QVariant(2) << true;
}

void TestAppearance::formVersionGatesRestore()
{
    QFETCH(QVariant, formVersion);
    QFETCH(bool, restored);
    QMap<QString, QVariant> values{{settingsKeys::theme, int(BlueScheme)},
                                   {settingsKeys::normPos, QStringLiteral("40,30,640,530")},
                                   {QStringLiteral("JvOutlookSplitter2_Left"), 300}};
    if (formVersion.isValid())
        values.insert(settingsKeys::formVersion, formVersion);
    store(values);

    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QCOMPARE(window->appearance().scheme(), restored ? int(BlueScheme) : int(OliveScheme));
    QCOMPARE(window->np->width(), restored ? 300 : 220);
    QCOMPARE(window->size() == QSize(600, 500), restored);
}

// A column the user sized comes back at the next start with that width; the others fit their texts anew.
void TestAppearance::columnWidthsComeBack()
{
    Simulator sim;
    int widened = 0;
    int fitted = 0;
    {
        auto window = hx::test::startWindow(sim.folder());
        clickPage(*window, window->pgAircrafts);
        QHeaderView *titles =
            window->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"))->horizontalHeader();
        fitted = titles->sectionSize(2);
        hx::test::dragColumnEdge(titles, 1, 75);
        widened = titles->sectionSize(1);
        QVERIFY(window->close());
    }
    QCOMPARE(stored(QStringLiteral("JvgDBGrid1_ColumnWidths")).toString(),
             QStringLiteral("0,%1,0,0").arg(widened));
    auto next = hx::test::startWindow(sim.folder());
    clickPage(*next, next->pgAircrafts);
    QHeaderView *titles = next->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"))->horizontalHeader();
    QCOMPARE(titles->sectionSize(1), widened);
    QCOMPARE(titles->sectionSize(2), fitted);
}

void TestAppearance::rescanKeepsLayout_data()
{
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
void TestAppearance::rescanKeepsLayout()
{
    QFETCH(QString, way);
    QFETCH(bool, samePage);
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
    QTRY_VERIFY(window->isMaximized() && window->geometry() != QRect(100, 80, 600, 500));
    const QRect maximised = window->geometry();
    fleet->setSizes({200, fleet->sizes().at(0) + fleet->sizes().at(1) - 200});
    window->setNavWidth(190);
    QCoreApplication::processEvents();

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
        aircraft->selectRow(0);
    }
    if (auto *button = window->findChild<QAbstractButton *>(way))
        QTest::mouseClick(button, Qt::LeftButton);
    else if (QWidget *page = window->findChild<QWidget *>(way))
        clickPage(*window, page);
    QCoreApplication::processEvents();

    QVERIFY(window->isMaximized());
    QCOMPARE(window->geometry(), maximised);
    if (samePage)
        QCOMPARE(window->np->width(), 190);
    if (window->np->activePage() != window->pgAircrafts)
        clickPage(*window, window->pgAircrafts);
    QCOMPARE(fleet->sizes().at(0), 200);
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
    QTRY_COMPARE(window->geometry(), QRect(100, 80, 600, 500));
}

void TestAppearance::placementOnScreens_data()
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
    QTest::newRow("partly off the right edge")
        << QRect(900, 100, 600, 500) << 96 << 96 << QList{main} << QRect(676, 100, 600, 500);
    QTest::newRow("wider and taller than the screen")
        << QRect(91, 80, 1284, 876) << 96 << 96 << QList{main} << QRect(4, 30, 1272, 826);
    QTest::newRow("taller than the screen")
        << QRect(100, 100, 600, 1200) << 96 << 96 << QList{main} << QRect(100, 30, 600, 826);
    QTest::newRow("title bar above the screen")
        << QRect(100, 10, 600, 500) << 96 << 96 << QList{main} << QRect(100, 30, 600, 500);
    QTest::newRow("off every screen")
        << QRect(-30000, -30000, 600, 500) << 96 << 96 << QList{main, second} << QRect(340, 193, 600, 500);
    QTest::newRow("on the second screen")
        << QRect(1500, 200, 800, 600) << 96 << 96 << QList{main, second} << QRect(1500, 200, 800, 600);
    QTest::newRow("across two screens, mostly the second")
        << QRect(1100, 100, 600, 500) << 96 << 96 << QList{main, second} << QRect(1284, 100, 600, 500);
    QTest::newRow("taken at 144 dpi")
        << QRect(150, 150, 900, 600) << 144 << 96 << QList{main} << QRect(100, 100, 600, 400);
    QTest::newRow("taken at 96 dpi, shown at 120")
        << QRect(80, 80, 800, 400) << 96 << 120 << QList{main} << QRect(100, 100, 1000, 500);
    QTest::newRow("taken at 96 dpi, shown at 144, too big")
        << QRect(60, 60, 1000, 600) << 96 << 144 << QList{main} << QRect(4, 30, 1272, 826);
}

// The placement stored lands wholly on a screen, frame and title bar included, whatever the screens
// and display scaling are now.
void TestAppearance::placementOnScreens()
{
    QFETCH(QRect, stored);
    QFETCH(int, storedDpi);
    QFETCH(int, dpi);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, expected);
    const QMargins frame(4, 30, 4, 4);
    const QRect placed = hx::placementOnScreens(stored, storedDpi, dpi, screens, frame);
    QCOMPARE(placed, expected);
    QVERIFY(std::any_of(screens.begin(), screens.end(),
                        [&](const QRect &screen) { return screen.contains(placed.marginsAdded(frame)); }));
}

// A placement stored by a run at another display resolution (or by an older version, which names its
// resolution the same way) keeps its size on the desk and lands wholly on the screen.
void TestAppearance::placementFromAnotherDisplay()
{
    const int dpi = QWidget().logicalDpiY();
    store({{settingsKeys::formVersion, 1},
           {settingsKeys::normPos, QStringLiteral("100,120,1300,920")},
           {settingsKeys::pixelsPerInch, 2 * dpi}});
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QCOMPARE(window->geometry(), QRect(50, 60, 600, 400));
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));

    QVERIFY(window->close());
    QCOMPARE(stored(settingsKeys::normPos).toString(), QStringLiteral("50,60,650,460"));
    QCOMPARE(stored(settingsKeys::pixelsPerInch).toInt(), dpi);
}

// A splitter restored while its panel is hidden (the variations view) gets its position when shown.
void TestAppearance::hiddenSplitterTakesItsPositionWhenShown()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QSplitter *variations = splitter(*window, "JvOutlookSplitter3");
    if (!variations)
        QSKIP("no variations view in this build");
    QVERIFY(!variations->isVisible());
    store({{settingsKeys::formVersion, 1}, {QStringLiteral("JvOutlookSplitter3_Top"), 200}});
    window->settingsStore().restore();
    window->settingsStore().save(); // not shown yet: what was restored is kept
    QCOMPARE(stored(QStringLiteral("JvOutlookSplitter3_Top")).toInt(), 200);

    window->switchToPanel(window->nt1);
    QCoreApplication::processEvents();
    QVERIFY(variations->isVisible());
    QCOMPARE(variations->sizes().at(0), 200);
}

void TestAppearance::fontDialog_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
}

// "Font" asks with the page buttons' font; a confirmed font goes to the page buttons and the panels
// nt, nt1 and nt3, a cancelled dialog changes nothing; the settings are saved either way.
void TestAppearance::fontDialog()
{
    QFETCH(bool, confirm);
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(19);
    QList<QFont> presets;
    setFontChooser([&](QWidget *, const QFont &initial) -> std::optional<QFont> {
        presets << initial;
        if (confirm)
            return chosen;
        return std::nullopt;
    });
    QWidget *button = window->np->header(window->pgAbout);
    const QFont before = button->font();
    const QFont panelsBefore = window->nt->font();

    clickPage(*window, window->pgSetUp);
    clickCategory(chooser(*window, "chsInst"), SetUpPage::kFontCategory);

    QCOMPARE(presets, QList<QFont>{before});
    QCOMPARE(stored(settingsKeys::formVersion).toInt(), 1);
    QCOMPARE(window->appearance().scheme(), int(OliveScheme));
    QCOMPARE(chooser(*window, "chsInst")->currentRow(), int(OliveScheme)); // "Font" can be chosen again
    const QFont expected = confirm ? chosen : before;
    for (QWidget *page : window->np->pages())
        QCOMPARE(window->np->header(page)->font().family(), expected.family());
    for (QDockWidget *panel : {window->nt, window->nt1, window->nt3})
        QCOMPARE(panel->font(), confirm ? chosen : panelsBefore);
    QCOMPARE(window->nt4->font(), panelsBefore);
}

// The Font item opens the program's own picker on the system's real fonts (the Windows smoke run runs
// this with the windows platform, where Wine names families it cannot read): it offers only families
// with styles, starts at the page buttons' family, and what is picked reaches the page buttons.
void TestAppearance::fontPickerOffersReadableFamilies()
{
    const auto stylesOf = [](const QString &family) {
        return family == QLatin1String("Unreadable") ? QStringList{} : QStringList{QStringLiteral("Regular")};
    };
    QCOMPARE(usableFontFamilies({QStringLiteral("A"), QStringLiteral("Unreadable"), QStringLiteral("B")},
                                stylesOf),
             QStringList({QStringLiteral("A"), QStringLiteral("B")}));

    ui::RecordingMessageBoxes boxes;
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    const QFont before = window->np->header(window->pgAbout)->font();
    QStringList listed;
    QString startedAt;
    QFont picked;
    clickPage(*window, window->pgSetUp);
    QTimer answer; // answers the picker from inside its own event loop
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        answer.stop();
        auto *picker = qobject_cast<FontPicker *>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        auto *families = picker->findChild<QListWidget *>(QStringLiteral("fontFamilies"));
        for (int row = 0; row < families->count(); ++row)
            listed << families->item(row)->text();
        startedAt = families->currentItem() ? families->currentItem()->text() : QString();
        families->setCurrentRow((families->currentRow() + 1) % families->count());
        picker->findChild<QSpinBox *>(QStringLiteral("fontSize"))->setValue(14);
        picked = picker->chosenFont();
        picker->accept();
    });
    answer.start();
    clickCategory(chooser(*window, "chsInst"), SetUpPage::kFontCategory);

    QVERIFY2(boxes.shown.isEmpty(), "the Font item showed a message instead of the picker");
    QVERIFY2(!listed.isEmpty(), "no font picker was shown");
    for (const QString &family : listed)
        QVERIFY2(!QFontDatabase::styles(family).isEmpty(), qPrintable(family));
    if (listed.contains(before.family()))
        QCOMPARE(startedAt, before.family());
    QCOMPARE(picked.pointSize(), 14);
    QCOMPARE(window->np->header(window->pgAbout)->font().family(), picked.family());
    QCOMPARE(window->nt3->font().pointSize(), 14);
}

void TestAppearance::corruptSettingsAreSurvived_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("placement not numbers") << settingsKeys::normPos << QVariant(QStringLiteral("a,b,c,d"));
    QTest::newRow("placement too short") << settingsKeys::normPos << QVariant(QStringLiteral("10,10"));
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
    QTest::newRow("splitter huge") << QStringLiteral("JvOutlookSplitter1_Top") << QVariant(1e12);
}

// A hand-edited store: the wrong value is passed over and nothing else suffers.
void TestAppearance::corruptSettingsAreSurvived()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    store({{settingsKeys::formVersion, 1}, {key, value}});

    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    clickPage(*window, window->pgAircrafts);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
    QVERIFY(window->width() > 100 && window->height() > 100);
    QVERIFY(window->width() < 20000 && window->height() < 20000);
    QVERIFY(onAScreen(window->geometry()));
    QCOMPARE(window->appearance().scheme(), int(OliveScheme));
    QCOMPARE(window->np->width(), hx::test::paneWidthFor(*window, 177)); // the fleet page's own width
    QSplitter *fleet = splitter(*window, "JvOutlookSplitter1");
    QVERIFY(fleet->sizes().at(0) > 0 && fleet->sizes().at(1) > 0);
}

void TestAppearance::offScreenWindowComesBackAndCloseSaves()
{
    // A window off every screen comes back onto one; a window left minimised comes back normal.
    store({{settingsKeys::formVersion, 1},
           {settingsKeys::normPos, QStringLiteral("-30000,-30000,-29400,-29500")},
           {settingsKeys::showCmd, kShowMinimized}});
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QCOMPARE(window->size(), QSize(600, 500));
    QVERIFY(!window->isMinimized());

    store({{settingsKeys::theme, int(BlueScheme)}});
    QVERIFY(window->close());
    QCOMPARE(stored(settingsKeys::theme).toInt(), int(OliveScheme));
    const QStringList normPos = stored(settingsKeys::normPos).toString().split(QLatin1Char(','));
    QCOMPARE(normPos.size(), 4);
    QCOMPARE(normPos.at(2).toInt() - normPos.at(0).toInt(), 600);
    QCOMPARE(stored(settingsKeys::showCmd).toInt(), kShowNormal);
    QCOMPARE(stored(QStringLiteral("JvOutlookSplitter2_Left")).toInt(), window->navWidth());
}

void TestAppearance::panelFloatsAndDocksBack_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left button") << Qt::LeftButton;
    QTest::newRow("right button") << Qt::RightButton;
}

// The fleet view, enabled by its page, is dragged off by its grabber (with either button) into a
// window with a sizeable border and no title bar, and docked back it fills the tool-panel area.
void TestAppearance::panelFloatsAndDocksBack()
{
    QFETCH(Qt::MouseButton, button);
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    clickPage(*window, window->pgAircrafts);
    QDockWidget *nt = window->nt;
    QVERIFY(nt->isEnabled());
    QVERIFY(!(nt->features() & QDockWidget::DockWidgetClosable));
    auto *header = qobject_cast<PanelHeader *>(nt->titleBarWidget());
    QVERIFY(header);

    // The caption is no handle: only the grabber drags.
    const QPoint caption(header->width() / 2, header->height() / 2);
    QTest::mousePress(header, button, {}, caption);
    QTest::mouseMove(header, caption + QPoint(80, 80));
    QTest::mouseRelease(header, button, {}, caption + QPoint(80, 80));
    QVERIFY(!nt->isFloating());

    const QPoint grip(PanelHeader::kGrabberWidth / 2, header->height() / 2);
    QTest::mousePress(header, button, {}, grip);
    const QPoint away = header->mapToGlobal(grip) + QPoint(-window->width(), 40);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(
            nt, nt->mapFromGlobal(header->mapToGlobal(grip) + (away - header->mapToGlobal(grip)) * step / 4));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(nt, button, {}, nt->mapFromGlobal(away));
    QCoreApplication::processEvents();
    if (!nt->isFloating())
        QSKIP("this platform does not carry a docking drag out of the window");

    QVERIFY(nt->isWindow());
    QVERIFY(nt->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(nt->windowFlags() & Qt::WindowTitleHint));
    QVERIFY(nt->isVisible());
    QCOMPARE(window->np->width(), window->paneWidth()); // the pane keeps its width

    // Dragged back by its grabber onto the window's right edge, where the empty tool-panel area is.
    const QPoint target = window->mapToGlobal(QPoint(window->width() - 20, window->height() / 2));
    QTest::mousePress(header, button, {}, grip);
    const QPoint start = header->mapToGlobal(grip);
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(nt, nt->mapFromGlobal(start + (target - start) * step / 6));
        QTest::qWait(20);
    }
    QTest::mouseRelease(nt, button, {}, nt->mapFromGlobal(target));
    QTRY_VERIFY(!nt->isFloating());
    QCoreApplication::processEvents();
    QVERIFY(!nt->isFloating());
    QCOMPARE(nt->geometry().right(), window->width() - 1);
    QCOMPARE(window->np->width(), window->paneWidth());
    QVERIFY(nt->x() > window->np->geometry().right());
}

// While the page's panel floats the pane keeps the page's width, on every page entry too, and the
// tool-panel area stays empty for the panel to dock back.
void TestAppearance::paneKeepsWidthWhilePanelFloats()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    clickPage(*window, window->pgAircrafts);
    const int fleetWidth = window->np->width();
    window->nt->setFloating(true);
    QCoreApplication::processEvents();
    QCOMPARE(window->np->width(), fleetWidth);

    clickPage(*window, window->pgHelp); // the message panel docks beside the pane
    QVERIFY(!window->nt3->isFloating());
    QCOMPARE(window->np->width(), window->paneWidth());
    QCOMPARE(window->nt3->geometry().right(), window->width() - 1);

    clickPage(*window, window->pgAircrafts);
    QVERIFY(window->nt->isFloating() && window->nt->isVisible());
    QCOMPARE(window->np->width(), fleetWidth);
    window->resize(window->width() + 100, window->height());
    QCoreApplication::processEvents();
    QCOMPARE(window->np->width(), fleetWidth);

    window->nt->setFloating(false);
    QCoreApplication::processEvents();
    QCOMPARE(window->np->width(), fleetWidth);
    QCOMPARE(window->nt->geometry().right(), window->width() - 1);
}

// The message panel stays where it docks and its text takes no clicks, on every page that shows it.
void TestAppearance::messagePanelCannotBeDragged()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    for (QWidget *page : {window->pgAbout, window->pgHelp, window->pgSetUp, window->pgAbout}) {
        clickPage(*window, page);
        QVERIFY(window->nt3->isVisible());
        QVERIFY2(hx::test::messagePanelIgnoresMouse(*window), qPrintable(page->objectName()));
    }
}

// At 14 points the About and Help texts are taller than the message panel: the panel scrolls to their
// end by its scroll bar and by the wheel, and a new text starts at its top.
void TestAppearance::messageAreaScrolls()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    chooseFont(*window, fourteenPoint());
    clickPage(*window, window->pgAbout);

    auto *scroll = window->nt3->findChild<QScrollArea *>(QStringLiteral("messageScroll"));
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Nothing of the text is cut: the label is as tall as its text, and the bar reaches its end.
    QLabel *text = window->LinkLabel;
    QVERIFY(scroll->widget()->isAncestorOf(text));
    QVERIFY2(
        text->height() >= text->heightForWidth(text->width()),
        qPrintable(QStringLiteral("%1 < %2").arg(text->height()).arg(text->heightForWidth(text->width()))));
    QCOMPARE(scroll->viewport()->height() + bar->maximum(), scroll->widget()->height());

    // The scroll bar works as any other: a click below its handle pages the text down.
    QVERIFY(bar->isVisible() && bar->isEnabled());
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect below =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
    QVERIFY(!below.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, below.center());
    QCOMPARE(bar->value(), qMin(bar->pageStep(), bar->maximum()));
    QCOMPARE(scroll->widget()->y(), -bar->value());

    for (int notch = 0; notch < 50; ++notch) {
        const QPointF at = scroll->viewport()->rect().center();
        QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scroll->viewport(), &wheel);
    }
    QCOMPARE(bar->value(), bar->maximum());

    // Back from another page the same text is whole again and scrolls as before.
    clickPage(*window, window->pgAircrafts);
    clickPage(*window, window->pgAbout);
    QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
    QVERIFY2(
        text->height() >= text->heightForWidth(text->width()),
        qPrintable(QStringLiteral("%1 < %2").arg(text->height()).arg(text->heightForWidth(text->width()))));

    clickPage(*window, window->pgHelp);
    clickCategory(chooser(*window, "chsr"), 1);
    QCOMPARE(window->LinkLabel->text(), helpStrings::helpTopic(1));
    QTRY_COMPARE(bar->value(), 0);

    // A text that fits shows no scroll bar.
    window->LinkLabel->setText(QStringLiteral("Done."));
    QTRY_VERIFY(!bar->isVisible());
}

// A folder too long for the directory box keeps its start and its end in sight, the middle left out,
// and names itself whole in the box's tooltip; while the user edits it, the box holds the whole text.
void TestAppearance::longFolderShowsItsStart()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    clickPage(*window, window->pgSetUp);
    DirectoryBox *box = window->edFSDir;
    QVERIFY(box->isVisible());
    const QString hint = box->toolTip();

    box->setText(QStringLiteral("C:\\FS9"));
    QCOMPARE(box->shownText(), box->text()); // a short path as it is
    const QString folder = QStringLiteral("/home/pilot/.wine/drive_c/") +
                           QStringLiteral("Program Files (x86)/Microsoft Games/Add-ons/").repeated(4) +
                           QStringLiteral("Flight Simulator 9 (Deutsch)");
    box->setText(folder);
    const QString shown = box->shownText();
    const qsizetype cut = shown.indexOf(QChar(0x2026));
    QVERIFY2(cut >= 4 && shown.size() - cut > 4, qPrintable(shown));
    QVERIFY2(folder.startsWith(shown.left(cut)) && folder.endsWith(shown.mid(cut + 1)), qPrintable(shown));
    QWidget *browse = nullptr;
    for (QObject *object : box->browseAction()->associatedObjects()) {
        if (auto *widget = qobject_cast<QWidget *>(object); widget && widget != box)
            browse = widget;
    }
    QVERIFY(browse);
    QVERIFY2(
        box->fontMetrics().horizontalAdvance(shown) < browse->x(),
        qPrintable(
            QStringLiteral("%1 >= %2").arg(box->fontMetrics().horizontalAdvance(shown)).arg(browse->x())));

    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(box, &help);
    QTRY_VERIFY2(QToolTip::text().contains(folder), qPrintable(QToolTip::text()));
    QVERIFY(QToolTip::text().startsWith(hint));
    QCOMPARE(box->toolTip(), hint); // the browse dialog's caption
    QToolTip::hideText();

    window->activateWindow();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->shownText(), folder);
}

// At a 14-point font the fleet titles show whole (bold, as the sorted one is, with the sort arrow),
// the rows are as high as their text, and the page headers of the navigation pane show their captions.
void TestAppearance::largeFontFitsTablesAndPane()
{
    Simulator sim;
    auto window = hx::test::startWindow(sim.folder());
    chooseFont(*window, fourteenPoint());
    clickPage(*window, window->pgAircrafts);

    for (const char *name : {"JvgDBGrid1", "JvgDBGrid2"}) {
        auto *grid = window->nt->findChild<QTableView *>(QLatin1String(name));
        QVERIFY2(grid, name);
        QCOMPARE(grid->font().pointSize(), 14);
        QVERIFY(grid->verticalHeader()->defaultSectionSize() > grid->fontMetrics().height());
        QHeaderView *titles = grid->horizontalHeader();
        QFont bold = titles->font();
        bold.setBold(true);
        const int margins = 3 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles) +
                            titles->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, titles);
        for (int column = 0; column < titles->count(); ++column) {
            const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
            const int needed = QFontMetrics(bold).horizontalAdvance(title) + margins;
            // The header lays out its stretched last title after the event loop has run.
            QTRY_VERIFY2(titles->sectionSize(column) >= needed,
                         qPrintable(QStringLiteral("%1 %2: %3 < %4")
                                        .arg(QLatin1String(name), title)
                                        .arg(titles->sectionSize(column))
                                        .arg(needed)));
        }
    }
    for (QWidget *page : window->np->pages()) {
        NavHeader *header = window->np->header(page);
        QVERIFY(header->height() > header->fontMetrics().height());
        QVERIFY2(header->width() >= header->fontMetrics().horizontalAdvance(header->text()) + 16,
                 qPrintable(header->text()));
    }
}

void TestAppearance::ownCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << "Usage: hangarix [--sim DIR]"
                          << "";
    QTest::newRow("short help") << QStringList{QStringLiteral("-h")} << 0 << "--version"
                                << "";
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                             << QStringLiteral("hangarix " HX_PROJECT_VERSION "\n") << "";
    QTest::newRow("help after --sim")
        << QStringList{QStringLiteral("--sim"), QStringLiteral("x"), QStringLiteral("--help")} << 0 << "Usage"
        << "";
    QTest::newRow("--sim without folder") << QStringList{QStringLiteral("--sim")} << 2 << ""
                                          << "--sim needs a folder";
    QTest::newRow("--sim= empty") << QStringList{QStringLiteral("--sim=")} << 2 << ""
                                  << "--sim needs a folder";
    // Known only once Qt has taken its own options out, which needs a platform: offscreen here.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 2 << ""
                                    << "unknown option or argument '--bogus'";
}

// --help and --version answer without a display; a usage error says what is wrong.
void TestAppearance::ownCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    if (arguments.contains(QLatin1String("--bogus")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(HX_GUI_PATH), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
    if (out.endsWith(QLatin1Char('\n')))
        QCOMPARE(stdOut, out);
    else
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    if (err.isEmpty())
        QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    else
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
