// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/window/MainFrm.h"

#include "core/fleet/FleetScan.h"
#include "gui/backup/RestorePage.h"
#include "gui/check/CheckPage.h"
#include "gui/fleet/FleetPage.h"
#include "gui/fleet/VariationsPage.h"
#include "gui/gauges/GaugesPage.h"
#include "gui/params/FlightTuningPage.h"
#include "gui/params/ForceFeedbackPage.h"
#include "gui/params/ParamEditor.h"
#include "gui/shell/ColourScheme.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/HelpPages.h"
#include "gui/shell/Logo.h"
#include "gui/shell/MessageArea.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PanelDocking.h"
#include "gui/shell/SettingsStore.h"
#include "gui/shell/SetUpPage.h"
#include "gui/shell/SharedAircraftList.h"
#include "gui/window/NavPane.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Paths.h"
#include "platform/SimulatorRegistry.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace hx {
namespace {

// Pane widths of the pages, as their content is laid out.
constexpr int kPaneClickWidth = 541;
constexpr int kPaneClickHeight = 641;

const QString kSelectAircraft = QStringLiteral("Select an Aircraft Please.");

// Black on white in every state: the message panel is shown disabled, and its text must stay readable.
QPalette blackOnWhite(QPalette palette)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    return palette;
}

} // namespace

MainFrm::MainFrm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(tr("Hangarix"));
    buildPane();
    buildPanels();
    m_fleet = new FleetPage(*this, m_catalogue, pgAircrafts, nt, nt1);
    lstCrafts = m_fleet->lstCrafts;
    m_sharedList = new SharedAircraftList(m_catalogue, pgRcvr);
    lstForce = m_sharedList->lstForce;
    m_restore = new RestorePage(*this, m_catalogue, m_paths, *m_sharedList, pgRcvr, nt4);
    m_gauges = new GaugesPage(*this, m_catalogue, m_paths, pgGauges);
    m_check = new CheckPage(*this, pgCheck, ntCheck);
    m_params = new params::ParamEditor(*this, m_catalogue, m_paths, *m_sharedList, pgForce);
    m_force =
        new params::ForceFeedbackPage(*this, *m_params, m_catalogue, m_paths, *m_sharedList, pgForce, ntg);
    m_tune = new params::FlightTuningPage(*this, *m_params, pgTune, nt5);
    m_help = new HelpPages(*this, pgAbout, pgHelp);
    QList<QWidget *> pageButtons;
    for (QWidget *page : np->pages())
        pageButtons.append(np->header(page));
    m_appearance = new Appearance(this, np, pageButtons);
    m_settings = new SettingsStore(
        this, *m_appearance, [this] { return m_navWidth; }, [this](int width) { setNavWidth(width); });
    m_setUp = new SetUpPage(*this, *m_appearance, *m_settings, pgSetUp, {nt, nt1, nt3, ntCheck});
    m_pages = {&m_help->aboutPage(),
               m_fleet,
               m_setUp,
               &m_help->helpPage(),
               m_gauges,
               m_check,
               m_force,
               m_restore,
               m_tune};
    for (Page *page : std::as_const(m_pages))
        connect(np->header(page->navigationEntry()), &QAbstractButton::clicked, this,
                [page] { page->enter(); });

    // Whatever the user puts into the box (typed or browsed) is where the next scan looks.
    connect(edFSDir, &QLineEdit::textChanged, this, [this] {
        if (!m_discovering)
            m_folderOrigin = tr("Hangarix looked in the folder named in the directory box.");
    });

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    setStatusBar(sb);
    // Stays through the page texts of the status bar until the next scan says otherwise.
    btnLeftOut = new QToolButton(sb);
    btnLeftOut->setObjectName(QStringLiteral("btnLeftOut"));
    btnLeftOut->setAutoRaise(true);
    btnLeftOut->setToolTip(tr("Aircraft the last scan of the aircraft folders could not read.\n"
                              "Click for the list, with the reasons."));
    btnLeftOut->hide();
    sb->addPermanentWidget(btnLeftOut);
    connect(btnLeftOut, &QToolButton::clicked, this, &MainFrm::btnLeftOutClick);

    resize(892, 639);
    m_windowSize = size();
}

MainFrm::~MainFrm()
{
    m_settings->saveIfUnsaved();
}

void MainFrm::buildPane()
{
    np = new NavPane(this);
    np->setObjectName(QStringLiteral("np"));
    pgAbout = np->addPage(QStringLiteral("pgAbout"), tr("About Hangarix"));
    pgAircrafts = np->addPage(QStringLiteral("pgAircrafts"), tr("AirCrafts Fleet"),
                              tr("Disable and enable aircrafts\nDisable and enable aircrafts variations.\n"
                                 "Edit Aircraft Name, Manufacturer and directory"));
    pgSetUp = np->addPage(QStringLiteral("pgSetUp"), tr("SetUp Hangarix"),
                          tr("Set up FS Directory,\nSet colors and fonts"));
    pgHelp = np->addPage(QStringLiteral("pgHelp"), tr("Help"));
    pgGauges = np->addPage(QStringLiteral("pgGauges"), tr("Clean Gauges"),
                           tr("Remove unused gauges.\nSearch for missing gauges."));
    // Beside the other page that looks the installation over and mends it.
    pgCheck = np->addPage(QStringLiteral("pgCheck"), tr("Fleet Check"),
                          tr("Find aircraft and variations the simulator will not show.\n"
                             "Repair the safe ones."));
    pgForce = np->addPage(QStringLiteral("pgForce"), tr("Force Feedback"));
    pgRcvr = np->addPage(QStringLiteral("pgRcvr"), tr("Restore Configuration"));
    pgTune = np->addPage(QStringLiteral("pgTune"), tr("Flight Tuning"));
    setCentralWidget(np);
    np->installEventFilter(this);

    edFSDir = new DirectoryBox(pgSetUp);
    edFSDir->setObjectName(QStringLiteral("edFSDir"));
    edFSDir->setToolTip(tr("Main directory of the \nFlight Simulator"));

    connect(np, &NavPane::surfaceClicked, this, &MainFrm::npClick);
}

QDockWidget *MainFrm::addPanel(const QString &name, const QString &caption, QWidget *content)
{
    auto *panel = new QDockWidget(caption, this);
    panel->setObjectName(name);
    // Torn off by its header's grabber and docked back, never closed; back on the window it fills the
    // tool-panel area again, and while it floats the pane keeps its width.
    makeDockable(panel, [this] { reseatSplitter(); });
    // Docked, a panel always fills the area right of the navigation pane.
    panel->setAllowedAreas(Qt::RightDockWidgetArea);
    if (content)
        panel->setWidget(content);
    addDockWidget(Qt::RightDockWidgetArea, panel);
    panel->hide();
    m_panels.append(panel);
    return panel;
}

void MainFrm::buildPanels()
{
    nt = addPanel(QStringLiteral("nt"), tr("Fleet"), nullptr);
    nt1 = addPanel(QStringLiteral("nt1"), tr("Variations"), nullptr);

    m_messageHost = new QWidget;
    m_messageHost->setObjectName(QStringLiteral("messageHost"));
    m_messageHost->setAutoFillBackground(true);
    m_messageHost->setPalette(blackOnWhite(m_messageHost->palette()));
    imgLogo = new LogoLabel(m_messageHost);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(drawLogo(devicePixelRatioF()));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setContentsMargins(0, 8, 0, 8);
    LinkLabel = new QLabel(m_messageHost);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    LinkLabel->setTextFormat(Qt::RichText);
    LinkLabel->setWordWrap(true);
    LinkLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LinkLabel->setMargin(10);
    LinkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LinkLabel->setOpenExternalLinks(false);
    m_messageLayout = new QVBoxLayout(m_messageHost);
    m_messageLayout->setContentsMargins(0, 0, 0, 0);
    m_messageLayout->setSpacing(0);
    m_messageLayout->addWidget(imgLogo);
    m_messageLayout->addWidget(LinkLabel, 1);
    m_messageScroll = new ui::MessageScroll(m_messageHost, LinkLabel);
    m_messageScroll->setPalette(blackOnWhite(m_messageScroll->palette()));
    nt3 = addPanel(QStringLiteral("nt3"), tr("Hangarix"), m_messageScroll);
    // The message panel stays where it docks and its texts take no clicks (their links are not for
    // following), but its scroll bar works.
    pinPanel(nt3);
    m_messageHost->setEnabled(false);

    nt4 = addPanel(QStringLiteral("nt4"), tr("Backups"), nullptr);
    ntg = addPanel(QStringLiteral("ntg"), tr("Force Feedback"), new QWidget);
    nt5 = addPanel(QStringLiteral("nt5"), tr("Flight Tuning"), new QWidget);
    ntCheck = addPanel(QStringLiteral("ntCheck"), tr("Fleet Check"), nullptr);
}

void MainFrm::FormCreate()
{
    if (folderDiscovery()) {
        m_help->pgAboutClick();
        activatePage(pgAbout);
        if (!m_startNote.isEmpty())
            showStatus(m_startNote + QLatin1Char(' ') + tr("Hangarix uses the registered simulator."));
    }
    // Otherwise the setup fall-back has opened the setup page with the could-not-find text.
    // From here on a dial or value box change is the user's.
    m_params->startUpDone();
}

bool MainFrm::folderDiscovery()
{
    // A box that already names an installation (a folder given at start) wins. An empty box takes the
    // folder the user chose on the setup page, then the registry; a box naming no installation, the
    // registry.
    const QScopedValueRollback discovering(m_discovering, true);
    m_startNote.clear();
    m_folderOrigin = tr("Hangarix looked in the folder named in the directory box.");
    if (!fs::folderExists(FleetPaths::fromDirectoryBox(edFSDir->text()).aircraftFolder)) {
        const QString chosen = edFSDir->text().isEmpty() ? m_settings->simulatorFolder() : QString();
        if (!chosen.isEmpty() && fs::folderExists(FleetPaths::fromDirectoryBox(chosen).aircraftFolder)) {
            edFSDir->setText(fs::displayPath(chosen));
            m_folderOrigin = tr("Hangarix looked in the folder chosen on this page before.");
        } else {
            const SimulatorRegistration registration = readSimulatorRegistration();
            edFSDir->setText(fs::displayPath(registration.localFolder));
            edFSDir->setBrowseStart(registration.localFolder);
            m_folderOrigin = registrationOrigin(registration);
            if (!chosen.isEmpty()) {
                m_startNote = tr("The folder chosen last, %1, holds no aircraft folder any more.")
                                  .arg(fs::displayPath(chosen));
                m_folderOrigin = m_startNote + QLatin1Char(' ') + m_folderOrigin;
            }
        }
    }
    rescanFleet();
    return m_aircraftFolderFound;
}

void MainFrm::rescanFleet()
{
    m_editState.writeBack = false;
    m_editState.lastCell.recordNumber = 1;
    m_editState.lastCell.fieldName.clear();
    m_paths = FleetPaths::fromDirectoryBox(edFSDir->text());
    m_aircraftFolderFound = true;
    Outcome scanned;
    if (!ui::reportFileFailure(this, [&] { scanned = m_fleet->scan(m_paths); }))
        return;
    if (scanned.kind == Outcome::Missing) {
        m_aircraftFolderFound = false;
        btnLeftOut->hide(); // nothing was scanned
        setupFallBack();
        return;
    }
    showLeftOutCount();
    m_editState.writeBack = true;
}

void MainFrm::showVariationsOf(const QString &folder, const QByteArray &section)
{
    m_fleet->showVariationsOf(folder, section);
}

void MainFrm::showLeftOutCount()
{
    const qsizetype count = m_catalogue.unreadableNames.size() + m_catalogue.leftOut.size();
    btnLeftOut->setVisible(count > 0);
    btnLeftOut->setText(tr("%1 aircraft left out\u2026").arg(count));
}

void MainFrm::btnLeftOutClick()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("leftOutDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Aircraft left out"));
    auto *intro = new QLabel(tr("The last scan of the aircraft folders left these aircraft out of its lists. "
                                "Hangarix changed nothing in them."),
                             dialog);
    intro->setWordWrap(true);
    auto *list = new QPlainTextEdit(dialog);
    list->setObjectName(QStringLiteral("leftOutList"));
    list->setReadOnly(true);
    list->setPlainText(leftOutAircraft(m_catalogue).join(QStringLiteral("\n\n")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(intro);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    dialog->resize(640, 360);
    dialog->open();
}

QList<int> MainFrm::fleetGridOrder(bool active) const
{
    return m_fleet->shownRows(active);
}

void MainFrm::showStatus(const QString &text)
{
    sb->showMessage(text);
}

void MainFrm::withdrawStatus(const QString &text)
{
    if (!text.isEmpty() && sb->currentMessage() == text)
        sb->clearMessage();
}

void MainFrm::setupFallBack()
{
    m_fleet->clearTables();
    m_setUp->pgSetUpClick();
    activatePage(pgSetUp);
    MissingFolder missing = missingAircraftFolder(m_paths.aircraftFolder);
    missing.lookedIn = m_folderOrigin;
    missing.advice = tr("Please set the Flight Simulator Directory: browse with the button at the end of the "
                        "box on this page to the simulator's folder, the one that holds \"aircraft\" "
                        "(or type it and press Return). Hangarix keeps it for the next start.");
    LinkLabel->setText(ui::missingFolderMarkup(missing));
}

bool MainFrm::mayLeavePage()
{
    for (Page *page : std::as_const(m_pages)) {
        if (!page->mayLeave())
            return false;
    }
    return true;
}

QWidget *MainFrm::navigationPane() const
{
    return np;
}

void MainFrm::activatePage(QWidget *page)
{
    np->setActivePage(page);
}

void MainFrm::pageEntrySteps(QDockWidget *panel)
{
    messageAreaReset();
    switchToPanel(panel);
}

void MainFrm::switchToPanel(QDockWidget *panel)
{
    m_currentPanel = panel;
    pageSwitch();
}

void MainFrm::awaitPick(QDockWidget *panel)
{
    panel->setWindowTitle(kSelectAircraft);
    panel->setEnabled(false);
}

void MainFrm::messageAreaReset()
{
    imgLogo->show();
    // The parameter pages borrow the message area for their own panel; it comes back here.
    if (LinkLabel->parentWidget() != m_messageHost)
        m_messageLayout->addWidget(LinkLabel, 1);
    if (m_underMessage) {
        m_underMessage->hide();
        m_underMessage = nullptr;
        m_messageLayout->setStretchFactor(LinkLabel, 1);
        m_messageHost->setEnabled(false);
    }
    // A wrapped text is as tall as its width makes it. Without that the panel would size the label by its
    // size hint and cut off a text that comes back unchanged (a label sets it only when its text changes).
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label);
    policy.setHeightForWidth(LinkLabel->wordWrap());
    LinkLabel->setSizePolicy(policy);
    LinkLabel->setPalette(blackOnWhite(LinkLabel->palette()));
    LinkLabel->setAutoFillBackground(true);
    LinkLabel->show();
    m_messageScroll->scrollToTop();
}

void MainFrm::showUnderMessage(QWidget *widget)
{
    if (m_underMessage && m_underMessage != widget)
        m_underMessage->hide();
    m_underMessage = widget;
    // Last in the area and taking its height; the text above keeps only what it needs.
    m_messageLayout->removeWidget(widget);
    m_messageLayout->addWidget(widget, 1);
    m_messageLayout->setStretchFactor(LinkLabel, 0);
    // The page's controls take the mouse; the text above them has no links to follow here.
    m_messageHost->setEnabled(true);
    widget->show();
}

void MainFrm::pageSwitch()
{
    m_hoverHelp = false;
    // What another page said is not about this one; the page entered puts its own text after this.
    sb->clearMessage();
    // Whichever page is entered, the fleet page's own included, the variations view is left.
    m_fleet->variations->endView();
    for (QDockWidget *panel : m_panels)
        panel->hide();
    m_params->pageEntered();
    if (!m_currentPanel)
        return;
    m_currentPanel->show();
    // These panels wait for an aircraft to be chosen in their page's list; the page enables them.
    if (m_currentPanel == nt || m_currentPanel == ntg || m_currentPanel == nt4 || m_currentPanel == nt5)
        awaitPick(m_currentPanel);
    else if (m_currentPanel != nt3)
        m_currentPanel->setEnabled(false);
    applyNavWidth(); // the panel now shown may float, or be docked where a floating one was
}

void MainFrm::setNavWidth(int width)
{
    m_navWidth = width;
    applyNavWidth();
}

void MainFrm::reseatSplitter()
{
    applyNavWidth();
}

QDockWidget *MainFrm::dockedPanel() const
{
    for (QDockWidget *panel : m_panels) {
        if (panel->isVisibleTo(this) && !panel->isFloating())
            return panel;
    }
    return nullptr;
}

int MainFrm::paneWidth() const
{
    return qMax(m_navWidth, np->minimumSizeHint().width());
}

void MainFrm::applyNavWidth()
{
    QDockWidget *panel = dockedPanel();
    // With no panel docked beside it (the page's panel floats) the pane keeps its width, and the empty
    // tool-panel area stays where the panel docks back.
    const int pane = paneWidth();
    np->setMaximumWidth(panel ? QWIDGETSIZE_MAX : pane);
    if (!panel)
        return;
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    resizeDocks({panel}, {qMax(0, width() - pane - separator)}, Qt::Horizontal);
}

bool MainFrm::eventFilter(QObject *watched, QEvent *event)
{
    // The user dragged the separator (the window kept its size and a panel is docked beside the pane):
    // the pane keeps that width from now on.
    if (watched == np && event->type() == QEvent::Resize && isVisible() && size() == m_windowSize &&
        dockedPanel())
        m_navWidth = np->width();
    return QMainWindow::eventFilter(watched, event);
}

void MainFrm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_windowSize = size();
    // A wider window widens the tool panel, not the pane.
    applyNavWidth();
}

bool MainFrm::FormCloseQuery()
{
    return mayLeavePage();
}

void MainFrm::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        event->accept();
        m_settings->save();
    } else
        event->ignore();
}

void MainFrm::npClick()
{
    np->setSmallHeaders(true);
    setNavWidth(kPaneClickWidth);
    resize(width(), kPaneClickHeight);
}

} // namespace hx
