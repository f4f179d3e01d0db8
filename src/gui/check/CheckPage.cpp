// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/check/CheckPage.h"

#include "core/fleet/FleetPaths.h"
#include "gui/check/FindingsModel.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/CellTextDelegate.h"
#include "gui/shell/ColumnFit.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace hx {
namespace {

constexpr int kCheckPageWidth = 220;
// The least the findings' aircraft, folder and detail columns are cut down to, in characters.
constexpr int kAircraftFloor = 10;
constexpr int kFolderFloor = 16;
constexpr int kDetailFloor = 24;
// A big fleet repaints its progress this often while the check runs; more often would slow the check.
constexpr int kProgressPaintMs = 100;

QString counted(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

bool changesFiles(const check::RepairRun &plan)
{
    return std::any_of(plan.steps.cbegin(), plan.steps.cend(), [](const check::RepairStep &step) {
        return step.action == check::RepairStep::Renumber || step.action == check::RepairStep::Disable;
    });
}

// One change of the repair as the confirmation lists it: what, where, and the repair's own words on it.
QString stepLine(const check::RepairStep &step)
{
    QString action;
    switch (step.action) {
    case check::RepairStep::Renumber:
        action = CheckPage::tr("Renumber");
        break;
    case check::RepairStep::Disable:
        action = CheckPage::tr("Disable");
        break;
    case check::RepairStep::Keep:
        action = CheckPage::tr("Left active");
        break;
    case check::RepairStep::Failed:
        action = CheckPage::tr("Not repaired");
        break;
    case check::RepairStep::Prolog:
        action = CheckPage::tr("First line");
        break;
    }
    QString line = action + QStringLiteral(": ") + step.folder;
    if (!step.section.isEmpty())
        line += QStringLiteral(" [%1]").arg(cp1252::decode(step.section));
    if (!step.detail.isEmpty())
        line += QStringLiteral(" \u2014 ") + step.detail;
    return line;
}

QStringList stepLines(const check::RepairRun &run, bool failedOnly)
{
    QStringList lines;
    for (const check::RepairStep &step : run.steps) {
        if (!failedOnly || step.action == check::RepairStep::Failed)
            lines.append(stepLine(step));
    }
    return lines;
}

} // namespace

CheckPage::CheckPage(PageContext &host, QWidget *page, QDockWidget *panel)
    : QObject(page), m_host(host), m_page(page), m_panel(panel), m_edFSDir(host.simulatorFolderBox())
{
    btnCheck = new QPushButton(tr("Check again"), page);
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    btnCheck->setToolTip(tr("Read every active aircraft again\nand list what the simulator will not show."));
    btnRepair = new QPushButton(tr("Repair\u2026"), page);
    btnRepair->setObjectName(QStringLiteral("btnRepair"));
    btnRepair->setToolTip(tr("Close numbering gaps and disable variations whose model or texture\n"
                             "folder is missing. Lists every change and asks first;\n"
                             "keeps a backup of each aircraft.cfg it changes."));
    btnRepair->setEnabled(false);

    cbSeverity = new QComboBox(page);
    cbSeverity->setObjectName(QStringLiteral("cbSeverity"));
    cbSeverity->addItem(tr("All severities"));
    cbSeverity->addItem(tr("Errors"), int(check::Severity::Error));
    cbSeverity->addItem(tr("Warnings"), int(check::Severity::Warning));
    cbKind = new QComboBox(page);
    cbKind->setObjectName(QStringLiteral("cbKind"));
    cbKind->addItem(tr("All kinds"));
    for (const check::Kind kind : check::allKinds())
        cbKind->addItem(check::kindName(kind), int(kind));

    prgrsCheck = new QProgressBar(page);
    prgrsCheck->setObjectName(QStringLiteral("prgrsCheck"));
    prgrsCheck->setTextVisible(false);
    prgrsCheck->setRange(0, 1);
    prgrsCheck->setValue(0);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(btnCheck);
    layout->addWidget(btnRepair);
    layout->addSpacing(8);
    auto *show = new QLabel(tr("Show:"), page);
    layout->addWidget(show);
    layout->addWidget(cbSeverity);
    layout->addWidget(cbKind);
    layout->addSpacing(8);
    layout->addWidget(prgrsCheck);
    layout->addStretch(1);

    m_model = new FindingsModel(this);
    m_filter = new FindingsFilter(m_model, this);
    tblFindings = new QTableView;
    tblFindings->setObjectName(QStringLiteral("tblFindings"));
    tblFindings->setModel(m_filter);
    tblFindings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    tblFindings->setWordWrap(false);
    tblFindings->setTextElideMode(Qt::ElideRight);
    tblFindings->verticalHeader()->hide();
    // Cut-off texts show whole as their tooltips; folders are cut in their middle, where folders of one
    // aircraft type are alike.
    auto *cells = new CellTextDelegate(tblFindings);
    cells->setElideMode(FindingsModel::FolderColumn, Qt::ElideMiddle);
    tblFindings->setItemDelegate(cells);
    // Titles stand over the start of their texts: the detail's title stays in view however long it is.
    tblFindings->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tblFindings->setToolTip(tr("Double-click a finding to open the aircraft's variations."));
    // Errors first, each severity in the check's order: by folder, then as the file holds the sections.
    tblFindings->horizontalHeader()->setSortIndicator(FindingsModel::SeverityColumn, Qt::AscendingOrder);
    tblFindings->setSortingEnabled(true);
    // The columns fit their texts as far as the panel allows; what says which aircraft and what is wrong
    // keeps some room however narrow it is.
    auto *columns = new ColumnFit(tblFindings);
    columns->setFloor(FindingsModel::AircraftColumn, kAircraftFloor);
    columns->setFloor(FindingsModel::FolderColumn, kFolderFloor);
    columns->setFloor(FindingsModel::DetailColumn, kDetailFloor);
    panel->setWidget(tblFindings);

    connect(btnCheck, &QPushButton::clicked, this, &CheckPage::btnCheckClick);
    connect(btnRepair, &QPushButton::clicked, this, &CheckPage::btnRepairClick);
    connect(cbSeverity, &QComboBox::currentIndexChanged, this, &CheckPage::filterChanged);
    connect(cbKind, &QComboBox::currentIndexChanged, this, &CheckPage::filterChanged);
    connect(tblFindings, &QTableView::doubleClicked, this, &CheckPage::tblFindingsDoubleClick);
}

void CheckPage::pgCheckClick()
{
    if (!m_host.mayLeavePage())
        return;
    m_host.activatePage(m_page);
    m_host.pageEntrySteps(m_panel);
    m_panel->setEnabled(true);
    m_host.setNavWidth(kCheckPageWidth);
    runCheck();
}

void CheckPage::btnCheckClick()
{
    runCheck();
}

bool CheckPage::runCheck()
{
    BusyCursor busy(m_host.mainWindow());
    // The check looks at the installation the directory box names: when that is another one than the
    // fleet tables were read from, they are read again, so that a double-click lands in the right fleet.
    if (FleetPaths::fromDirectoryBox(m_edFSDir->text()).simulatorFolder !=
        m_host.fleetPaths().simulatorFolder) {
        m_host.rescanFleet();
        if (!fs::folderExists(m_host.fleetPaths().aircraftFolder))
            return false; // the scan has taken the setup fall-back
    }

    // The bar shows a check at work; before and after one it is empty, however the check ended.
    const auto emptyBar = qScopeGuard([this] {
        prgrsCheck->setRange(0, 1);
        prgrsCheck->setValue(0);
    });
    prgrsCheck->setRange(0, 1);
    prgrsCheck->setValue(0);
    QElapsedTimer sincePaint;
    sincePaint.start();
    const auto progress = [&](int done, int total) {
        if (done < total && sincePaint.elapsed() < kProgressPaintMs)
            return;
        prgrsCheck->setRange(0, qMax(total, 1));
        prgrsCheck->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePaint.restart();
    };
    check::CheckRun run;
    if (!ui::reportFileFailure(m_host.mainWindow(),
                               [&] { run = check::checkFleet(m_host.fleetPaths(), progress); }))
        return false;
    if (run.outcome.kind == Outcome::Missing) {
        m_model->setFindings({});
        m_result = {};
        btnRepair->setEnabled(false);
        m_host.setupFallBack();
        return false;
    }
    if (!run.outcome.isDone())
        ui::showError(m_host.mainWindow(), run.outcome.message);

    // Rows as high as the table's font needs (the user may have picked a larger one since).
    tblFindings->verticalHeader()->setDefaultSectionSize(tblFindings->fontMetrics().height() + 6);
    m_result = std::move(run.result);
    m_model->setFindings(m_result.findings);
    check::RepairRun plan;
    btnRepair->setEnabled(planRepair(plan) && changesFiles(plan));
    showCounts();
    return true;
}

bool CheckPage::planRepair(check::RepairRun &plan)
{
    return ui::reportFileFailure(m_host.mainWindow(),
                                 [&] { plan = check::repairFleet(m_host.fleetPaths(), m_result, true); });
}

void CheckPage::filterChanged()
{
    const QVariant severity = cbSeverity->currentData();
    const QVariant kind = cbKind->currentData();
    m_filter->setSeverity(severity.isValid() ? std::optional(check::Severity(severity.toInt()))
                                             : std::nullopt);
    m_filter->setKind(kind.isValid() ? std::optional(check::Kind(kind.toInt())) : std::nullopt);
    showCounts();
}

void CheckPage::showCounts(const QString &before)
{
    QString text;
    if (m_result.findings.isEmpty()) {
        text = tr("No findings: the simulator shows all %1 as they are meant to be.")
                   .arg(counted(m_result.aircraftChecked, "active aircraft", "active aircraft"));
    } else {
        QSet<QString> folders;
        for (const check::Finding &finding : m_result.findings)
            folders.insert(finding.folder);
        text = tr("%1, %2 in %3 of %4 checked.")
                   .arg(counted(m_result.errors(), "error", "errors"),
                        counted(m_result.warnings(), "warning", "warnings"),
                        counted(folders.size(), "aircraft", "aircraft"),
                        QString::number(m_result.aircraftChecked));
        if (m_filter->isFiltering())
            text += QLatin1Char(' ') +
                    tr("Shown: %1 of %2 findings.").arg(m_filter->rowCount()).arg(m_result.findings.size());
    }
    m_host.showStatus(before.isEmpty() ? text : before + QLatin1Char(' ') + text);
}

void CheckPage::btnRepairClick()
{
    QWidget *window = m_host.mainWindow();
    check::RepairRun plan;
    {
        BusyCursor busy(window);
        if (!planRepair(plan))
            return;
    }
    if (!changesFiles(plan)) {
        // The files changed since the check: what it found is no longer there to repair.
        ui::showInformation(window,
                            tr("There is nothing to repair any more. Hangarix checks the fleet again."));
        runCheck();
        return;
    }
    ui::MessageRequest question;
    question.kind = ui::MessageKind::Question;
    question.title = QApplication::applicationDisplayName();
    question.text = tr("Repair %1?\n\nBefore it changes a file, Hangarix keeps a backup of it: the Restore "
                       "Configuration page brings it back. Duplicate titles, missing .air files and broken "
                       "aliases are not repaired.\n\nThese are all the changes:")
                        .arg(counted(plan.filesRepaired, "aircraft.cfg", "aircraft.cfg files"));
    question.details = stepLines(plan, false).join(QLatin1Char('\n'));
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    if (ui::messageBoxes().show(window, question) != QMessageBox::Yes)
        return;

    check::RepairRun run;
    bool ended = true;
    {
        BusyCursor busy(window);
        ended = ui::reportFileFailure(
            window, [&] { run = check::repairFleet(m_host.fleetPaths(), m_result, false); });
    }
    const QStringList failed = stepLines(run, true);
    if (!failed.isEmpty())
        ui::showError(window,
                      tr("Hangarix could not repair these aircraft; nothing was changed in them:\n\n%1")
                          .arg(failed.join(QLatin1Char('\n'))));
    // The fleet tables show the renumbered and disabled variations, and the check what is left to do.
    m_host.rescanFleet();
    if (!fs::folderExists(m_host.fleetPaths().aircraftFolder))
        return; // the scan has taken the setup fall-back
    if (runCheck() && ended)
        showCounts(tr("Repaired %1.").arg(counted(run.filesRepaired, "aircraft.cfg", "aircraft.cfg files")));
}

void CheckPage::tblFindingsDoubleClick(const QModelIndex &index)
{
    const QModelIndex source = m_filter->mapToSource(index);
    if (!source.isValid())
        return;
    const check::Finding &finding = m_model->finding(source.row());
    m_host.showVariationsOf(finding.folder, finding.section);
}

} // namespace hx
