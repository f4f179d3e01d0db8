// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/gauges/GaugesPage.h"

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "core/gauges/GaugeRun.h"
#include "gui/gauges/GaugeSummary.h"
#include "gui/shell/CellTextDelegate.h"
#include "gui/shell/ColumnFit.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/MessageArea.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Paths.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hx {

namespace {

constexpr int kGaugesPageWidth = 220;
// The least the plan's columns are cut down to, in characters: the actions stay whole, and the long paths
// and names give way first. A path is cut in its middle, so that its start and its panel.cfg stay in view;
// its floor is the lowest, so that the aircraft after it stays in view in a large font too.
constexpr int kActionFloor = 30;
constexpr int kNameFloor = 16;
constexpr int kPathFloor = 12;

// The navigation pane and the plan's button disabled and the hourglass shown for the length of a run,
// released on every way out: while the progress bar repaints, no other page or run may start.
class RunGuard
{
public:
    RunGuard(QWidget *np, QWidget *plan) : m_np(np), m_plan(plan)
    {
        m_np->setEnabled(false);
        m_plan->setEnabled(false);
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
        if (m_plan)
            m_plan->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }

private:
    QPointer<QWidget> m_np;
    QPointer<QWidget> m_plan;
    bool m_released = false;
};

enum PlanColumn
{
    ActionColumn,
    GaugeColumn,
    DirectoryColumn,
    AircraftColumn,
    PlanColumns
};

} // namespace

GaugesPage::GaugesPage(PageContext &host, const FleetCatalogue &catalogue, const FleetPaths &paths,
                       QWidget *page)
    : QObject(page), m_host(host), m_catalogue(catalogue), m_paths(paths), m_page(page),
      m_nt3(host.messagePanel().panel), m_np(host.navigationPane()), m_edFSDir(host.simulatorFolderBox()),
      m_imgLogo(host.messagePanel().logo), m_linkLabel(host.messagePanel().text)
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

    // Lives under the message text while the page is shown; the host takes it into the message area.
    gaugePlan = new QWidget(page);
    gaugePlan->setObjectName(QStringLiteral("gaugePlan"));
    gaugePlan->hide();
    gaugePlanTable = new QTableWidget(0, PlanColumns, gaugePlan);
    gaugePlanTable->setObjectName(QStringLiteral("gaugePlanTable"));
    gaugePlanTable->setHorizontalHeaderLabels({tr("Action"), tr("Gauge"), tr("Directory"), tr("Aircraft")});
    gaugePlanTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gaugePlanTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    gaugePlanTable->setWordWrap(false);
    gaugePlanTable->verticalHeader()->hide();
    // Long paths give way in their middle (the whole one in the tooltip), so that the aircraft stays in view.
    auto *cells = new CellTextDelegate(gaugePlanTable);
    cells->setElideMode(DirectoryColumn, Qt::ElideMiddle);
    gaugePlanTable->setItemDelegate(cells);
    auto *columns = new ColumnFit(gaugePlanTable);
    columns->setFloor(ActionColumn, kActionFloor);
    columns->setFloor(GaugeColumn, kNameFloor);
    columns->setFloor(DirectoryColumn, kPathFloor);
    columns->setFloor(AircraftColumn, kNameFloor);
    btnCleanNow = new QPushButton(gaugePlan);
    btnCleanNow->setObjectName(QStringLiteral("btnCleanNow"));
    connect(btnCleanNow, &QPushButton::clicked, this, &GaugesPage::btnCleanNowClick);
    auto *planLayout = new QVBoxLayout(gaugePlan);
    planLayout->setContentsMargins(10, 0, 10, 10);
    planLayout->addWidget(gaugePlanTable, 1);
    planLayout->addWidget(btnCleanNow, 0, Qt::AlignLeft);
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

    gauges::GaugeRunResult plan;
    if (!run(true, plan))
        return;
    m_linkLabel->setText(gauges::gaugePlanText(plan));
    // In the message area first: the columns are sized in the font the user picked for it.
    m_host.showUnderMessage(gaugePlan);
    fillTable(plan, true);
    btnCleanNow->setText(gauges::cleanNowText(plan));
    btnCleanNow->setEnabled(gauges::planChangesFiles(plan));
    btnCleanNow->show();
}

void GaugesPage::btnCleanNowClick()
{
    gauges::GaugeRunResult result;
    if (!run(false, result)) {
        // What the plan listed is no longer so: the message has said what changed.
        gaugePlan->hide();
        return;
    }
    m_linkLabel->setText(gauges::gaugeSummaryText(result));
    // The plan is carried out; what the run could not mend stays listed.
    fillTable(result, false);
    btnCleanNow->hide();
    gaugePlanTable->setVisible(gaugePlanTable->rowCount() > 0);
}

bool GaugesPage::run(bool dryRun, gauges::GaugeRunResult &result)
{
    RunGuard guard(m_np, gaugePlan);
    m_host.setNavWidth(kGaugesPageWidth);
    m_imgLogo->hide();
    m_linkLabel->show();
    if (dryRun)
        m_linkLabel->clear();
    prgrsGau->setRange(0, int(m_catalogue.aircrafts.size() + m_catalogue.rmAircraft.size()));
    prgrsGau->setValue(0);
    QCoreApplication::processEvents();

    gauges::GaugeRunInput input;
    input.simulatorFolder = m_edFSDir->text();
    input.fleetPaths = m_paths;
    input.catalogue = &m_catalogue;
    input.dryRun = dryRun;
    // The aircraft are visited as the fleet grids show them: the user's sort decides which aircraft's copy
    // of a missing gauge comes back, and the order of the report.
    input.activeOrder = m_host.fleetGridOrder(true);
    input.disabledOrder = m_host.fleetGridOrder(false);
    input.progressStep = [this] { progressStep(); };
    input.progressRange = [this](int aircraft) { prgrsGau->setRange(0, aircraft); };
    Outcome outcome;
    if (!ui::reportFileFailure(
            m_host.mainWindow(), [&] { outcome = gauges::runGaugeCleanup(input, result); },
            [&] {
                guard.release();
                m_linkLabel->clear();
            }))
        return false;
    guard.release();
    if (outcome.isDone())
        return true;
    // No aircraft folder, or no gauges folder: both send the user to the setup page.
    m_host.setupFallBack();
    if (!result.gaugesFolder.isEmpty())
        m_linkLabel->setText(ui::missingFolderMarkup(gauges::missingGaugesFolder(result.gaugesFolder)));
    return false;
}

void GaugesPage::fillTable(const gauges::GaugeRunResult &result, bool plan)
{
    struct Row
    {
        QString action, gauge, directory, aircraft;
    };
    QList<Row> rows;
    if (plan) {
        rows.reserve(result.moved.size() + result.recovered.size() + result.kept.size() +
                     result.missing.size());
        const QString gaugesFolder = fs::displayPath(result.gaugesFolder);
        for (const QString &name : result.moved)
            rows.append({tr("Move to gaugesRemoved"), name, gaugesFolder, {}});
        for (const gauges::RecoveredGauge &gauge : result.recovered)
            rows.append({tr("Bring back"), gauge.name, fs::displayPath(gauge.source), {}});
        for (const gauges::KeptGauge &gauge : result.kept)
            rows.append({tr("Not brought back: name taken"), gauge.name, fs::displayPath(gauge.source), {}});
    }
    for (const gauges::MissingReference &ref : result.missing)
        rows.append({tr("Missing"), ref.gaugeName, fs::displayPath(ref.panelPath), ref.aircraft});

    gaugePlanTable->clearContents();
    gaugePlanTable->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const Row &row = rows.at(r);
        const QString cells[PlanColumns] = {row.action, row.gauge, row.directory, row.aircraft};
        for (int c = 0; c < PlanColumns; ++c) {
            gaugePlanTable->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    gaugePlanTable->setVisible(true);
    ColumnFit::of(gaugePlanTable)->refit();
    gaugePlanTable->scrollToTop();
}

} // namespace hx
