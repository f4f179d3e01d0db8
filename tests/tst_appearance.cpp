// SPDX-License-Identifier: GPL-3.0-or-later

// Help and About pages, the setup page, colour schemes, fonts and docking of the tool panels.
#include "support/GuiTestSettings.h"
#include "support/GuiTestWindow.h"
#include "support/TestFleet.h"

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
using hx::test::Simulator;
using hx::test::TestFleet;

namespace {

QListWidget *chooser(MainFrm &window, const char *name)
{
    return window.findChild<QListWidget *>(QLatin1String(name));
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

} // namespace

class TestAppearance : public hx::test::SharedSettingsTest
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
    void setupPage();
    void disabledButtonsLookDisabled_data();
    void disabledButtonsLookDisabled();
    void fontDialog_data();
    void fontDialog();
    void fontPickerOffersReadableFamilies();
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
    QList<QUrl> m_opened;
};

void TestAppearance::init()
{
    useSharedSettings();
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
