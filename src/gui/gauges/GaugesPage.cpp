#include "gui/gauges/GaugesPage.h"

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "core/gauges/GaugeRun.h"
#include "gui/gauges/GaugeSummary.h"
#include "gui/shell/MessageArea.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageHost.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace hx {

namespace {

constexpr int kGaugesPageWidth = 220;

// The navigation pane disabled and the hourglass shown for the length of a run, released on every way
// out: while the progress bar repaints, no other page may start.
class RunGuard
{
public:
    explicit RunGuard(QWidget *np) : m_np(np)
    {
        m_np->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunGuard() { release(); }
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        if (m_np)
            m_np->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }

private:
    QPointer<QWidget> m_np;
    bool m_released = false;
};

} // namespace

GaugesPage::GaugesPage(PageHost &host, const FleetCatalogue &catalogue, const FleetPaths &paths,
                       QWidget *page, QDockWidget *nt3, QWidget *np, QLineEdit *edFSDir, QLabel *imgLogo,
                       QLabel *LinkLabel)
    : QObject(page), m_host(host), m_catalogue(catalogue), m_paths(paths), m_page(page), m_nt3(nt3), m_np(np),
      m_edFSDir(edFSDir), m_imgLogo(imgLogo), m_linkLabel(LinkLabel)
{
    prgrsGau = new QProgressBar(page);
    prgrsGau->setObjectName(QStringLiteral("prgrsGau"));
    prgrsGau->setTextVisible(false);
    prgrsGau->setRange(0, 0);
    prgrsGau->setValue(0);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(prgrsGau);
    layout->addStretch(1);
}

void GaugesPage::progressStep()
{
    prgrsGau->setValue(prgrsGau->value() + 1);
    QCoreApplication::processEvents();
}

void GaugesPage::pgGaugesClick()
{
    if (!m_host.mayLeavePage())
        return;
    m_host.activatePage(m_page);
    m_host.pageEntrySteps(m_nt3);

    // The run takes its gauges folder from the directory box as it is now. When the box names another
    // installation than the one the fleet tables were read from, the tables are read again first:
    // otherwise the gauges of one installation would be judged by the panels of another, and moved.
    const QString boxFolder = FleetPaths::fromDirectoryBox(m_edFSDir->text()).simulatorFolder;
    if (boxFolder != m_paths.simulatorFolder) {
        m_host.rescanFleet();
        if (!fs::folderExists(m_paths.aircraftFolder))
            return; // the scan has taken the setup fall-back
    }

    RunGuard guard(m_np);
    m_host.setNavWidth(kGaugesPageWidth);
    m_imgLogo->hide();
    m_linkLabel->show();
    m_linkLabel->clear();
    prgrsGau->setRange(0, int(m_catalogue.aircrafts.size() + m_catalogue.rmAircraft.size()));
    prgrsGau->setValue(0);
    QCoreApplication::processEvents();

    gauges::GaugeRunInput input;
    input.simulatorFolder = m_edFSDir->text();
    input.fleetPaths = m_paths;
    input.catalogue = &m_catalogue;
    // The aircraft are visited as the fleet grids show them: the user's sort decides which aircraft's copy
    // of a missing gauge comes back, and the order of the report.
    input.activeOrder = m_host.fleetGridOrder(true);
    input.disabledOrder = m_host.fleetGridOrder(false);
    input.progressStep = [this] { progressStep(); };
    input.progressRange = [this](int aircraft) { prgrsGau->setRange(0, aircraft); };
    gauges::GaugeRunResult result;
    Outcome outcome;
    try {
        outcome = gauges::runGaugeCleanup(input, result);
    } catch (const FileError &error) {
        guard.release();
        ui::showError(m_host.mainWindow(), error.message());
        return;
    }
    guard.release();

    if (outcome.isDone()) {
        m_linkLabel->setText(gauges::gaugeSummaryText(result));
        return;
    }
    // No aircraft folder, or no gauges folder: both send the user to the setup page.
    m_host.setupFallBack();
    if (!result.gaugesFolder.isEmpty())
        m_linkLabel->setText(ui::missingFolderMarkup(gauges::missingGaugesFolder(result.gaugesFolder)));
}

} // namespace hx
