#include "app/MainFrm.h"

#include "app/NavPane.h"
#include "fleet/FleetPage.h"
#include "fleet/FleetScan.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/SimulatorRegistry.h"
#include "ui/DirectoryBox.h"
#include "ui/Logo.h"
#include "ui/MessageBoxes.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace hx {
namespace {

// Pane widths of the pages, as their content is laid out.
constexpr int kAboutWidth = 220;
constexpr int kSetUpWidth = 179;
constexpr int kHelpWidth = 220;
constexpr int kGaugesWidth = 220;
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
    m_fleet = new FleetPage(*this, m_catalogue, pgAircrafts, nt);
    lstCrafts = m_fleet->lstCrafts;

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    setStatusBar(sb);

    resize(892, 639);
    m_windowSize = size();
}

MainFrm::~MainFrm() = default;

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
    pgForce = np->addPage(QStringLiteral("pgForce"), tr("Force Feedback"));
    pgRcvr = np->addPage(QStringLiteral("pgRcvr"), tr("Restore Configuration"));
    pgTune = np->addPage(QStringLiteral("pgTune"), tr("Flight Tuning"));
    setCentralWidget(np);
    np->installEventFilter(this);

    edFSDir = new DirectoryBox(pgSetUp);
    edFSDir->setObjectName(QStringLiteral("edFSDir"));
    edFSDir->setToolTip(tr("Main directory of the \nFlight Simulator"));
    auto *folderLabel = new QLabel(tr("Flight Simulator directory:"), pgSetUp);
    folderLabel->setBuddy(edFSDir);
    folderLabel->setWordWrap(true); // fits the narrow setup page in any font
    auto *setUpLayout = new QVBoxLayout(pgSetUp);
    setUpLayout->setContentsMargins(5, 8, 5, 5);
    setUpLayout->addWidget(folderLabel);
    setUpLayout->addWidget(edFSDir);
    setUpLayout->addStretch(1);

    const QList<std::pair<QWidget *, void (MainFrm::*)()>> handlers = {
        {pgAbout, &MainFrm::pgAboutClick},   {pgAircrafts, &MainFrm::pgAircraftsClick},
        {pgSetUp, &MainFrm::pgSetUpClick},   {pgHelp, &MainFrm::pgHelpClick},
        {pgGauges, &MainFrm::pgGaugesClick}, {pgForce, &MainFrm::pgForceClick},
        {pgRcvr, &MainFrm::pgRcvrClick},     {pgTune, &MainFrm::pgTuneClick}};
    for (const auto &[page, handler] : handlers)
        connect(np->header(page), &QAbstractButton::clicked, this, handler);
    connect(np, &NavPane::surfaceClicked, this, &MainFrm::npClick);
}

QDockWidget *MainFrm::addPanel(const QString &name, const QString &caption, QWidget *content)
{
    auto *panel = new QDockWidget(caption, this);
    panel->setObjectName(name);
    // Floatable and movable, but never closed: the page-entry steps alone decide which panel shows.
    panel->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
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
    nt1 = addPanel(QStringLiteral("nt1"), tr("Variations"), new QWidget);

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
    nt3 = addPanel(QStringLiteral("nt3"), tr("Hangarix"), m_messageHost);

    nt4 = addPanel(QStringLiteral("nt4"), tr("Backups"), new QWidget);
    ntg = addPanel(QStringLiteral("ntg"), tr("Force Feedback"), new QWidget);
    nt5 = addPanel(QStringLiteral("nt5"), tr("Flight Tuning"), new QWidget);
}

void MainFrm::FormCreate()
{
    if (folderDiscovery()) {
        pgAboutClick();
        activatePage(pgAbout);
    }
    // Otherwise the setup fall-back has opened the setup page with the could-not-find text.
}

bool MainFrm::folderDiscovery()
{
    // A box that already names an installation wins over the registry.
    if (!fs::folderExists(FleetPaths::fromDirectoryBox(edFSDir->text()).aircraftFolder)) {
        const SimulatorRegistration registration = readSimulatorRegistration();
        edFSDir->setText(fs::displayPath(registration.localFolder));
        edFSDir->setBrowseStart(registration.localFolder);
    }
    JvSpeedButton1Click();
    return m_aircraftFolderFound;
}

void MainFrm::JvSpeedButton1Click()
{
    m_writeBack = false;
    m_lastCell.recordNumber = 1;
    m_lastCell.fieldName.clear();
    m_paths = FleetPaths::fromDirectoryBox(edFSDir->text());
    m_aircraftFolderFound = true;
    try {
        if (m_fleet->scan(m_paths) == ScanResult::NoAircraftFolder) {
            m_aircraftFolderFound = false;
            setupFallBack();
            return;
        }
    } catch (const FileError &error) {
        ui::showError(this, error.message());
        return;
    }
    m_writeBack = true;
}

void MainFrm::setupFallBack()
{
    m_fleet->clearTables();
    pgSetUpClick();
    activatePage(pgSetUp);
    LinkLabel->setText(couldNotFindAircraftFolderText(m_paths.aircraftFolder));
}

bool MainFrm::isFFDirty()
{
    // No page holds unsaved parameter changes yet: leaving a page is always allowed.
    return true;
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

void MainFrm::messageAreaReset()
{
    imgLogo->show();
    // The parameter pages borrow the message area for their own panel; it comes back here.
    if (LinkLabel->parentWidget() != m_messageHost)
        m_messageLayout->addWidget(LinkLabel, 1);
    LinkLabel->setPalette(blackOnWhite(LinkLabel->palette()));
    LinkLabel->setAutoFillBackground(true);
    LinkLabel->show();
}

void MainFrm::pageSwitch()
{
    m_hoverHelp = false;
    for (QDockWidget *panel : m_panels)
        panel->hide();
    if (!m_currentPanel)
        return;
    m_currentPanel->show();
    // These panels wait for an aircraft to be chosen in their page's list; the page enables them.
    if (m_currentPanel == nt || m_currentPanel == ntg || m_currentPanel == nt4 || m_currentPanel == nt5)
        m_currentPanel->setWindowTitle(kSelectAircraft);
    m_currentPanel->setEnabled(false);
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

void MainFrm::applyNavWidth()
{
    QDockWidget *panel = dockedPanel();
    if (!panel)
        return; // a floating panel leaves the whole window to the pane
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    resizeDocks({panel}, {qMax(0, width() - m_navWidth - separator)}, Qt::Horizontal);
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
    return isFFDirty();
}

void MainFrm::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool MainFrm::enterPage(QWidget *page, QDockWidget *panel, bool resetMessageArea)
{
    if (!isFFDirty())
        return false;
    activatePage(page);
    if (resetMessageArea)
        messageAreaReset();
    switchToPanel(panel);
    return true;
}

void MainFrm::pgAboutClick()
{
    if (!enterPage(pgAbout, nt3))
        return;
    setNavWidth(kAboutWidth);
    imgLogo->show();
    LinkLabel->show();
    LinkLabel->clear();
}

void MainFrm::pgSetUpClick()
{
    if (!isFFDirty())
        return;
    // The message panel's caption is cleared before it shows, so the setup page shows no stale title.
    nt3->setWindowTitle(QString());
    activatePage(pgSetUp);
    pageEntrySteps(nt3);
    setNavWidth(kSetUpWidth);
    imgLogo->show();
    LinkLabel->show();
    LinkLabel->clear();
}

void MainFrm::pgHelpClick()
{
    if (enterPage(pgHelp, nt3))
        setNavWidth(kHelpWidth);
}

void MainFrm::pgGaugesClick()
{
    if (!enterPage(pgGauges, nt3))
        return;
    // The cleanup report uses the whole panel.
    imgLogo->hide();
    setNavWidth(kGaugesWidth);
}

// The parameter and restore pages show their panels, disabled until an aircraft is picked.
void MainFrm::pgForceClick()
{
    enterPage(pgForce, ntg, false);
}

void MainFrm::pgRcvrClick()
{
    enterPage(pgRcvr, nt4, false);
}

void MainFrm::pgTuneClick()
{
    enterPage(pgTune, nt5, false);
}

void MainFrm::pgAircraftsClick()
{
    m_fleet->pgAircraftsClick();
}

void MainFrm::npClick()
{
    np->setSmallHeaders(true);
    setNavWidth(kPaneClickWidth);
    resize(width(), kPaneClickHeight);
}

} // namespace hx
