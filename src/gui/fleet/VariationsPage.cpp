// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/VariationsPage.h"

#include "core/fleet/Variations.h"
#include "gui/fleet/CatalogueModel.h"
#include "gui/fleet/FleetEditState.h"
#include "gui/fleet/FleetPage.h"
#include "gui/fleet/FleetView.h"
#include "gui/fleet/SortModel.h"
#include "gui/fleet/VariationsView.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "platform/Cp1252.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTableView>

#include <algorithm>

namespace hx {

namespace {

// Links the two variation tables of one aircraft to the file operations in `variations`. The
// folder given to setAircraft() is the one that SpeedButton6Click() reads into the catalogue's
// vars and rmVars, and that the disable, enable and cell edit handlers change, so it must be set
// before the view opens. File work goes through ui::refusalOnFileFailure() and ends in an Outcome,
// which report() shows when it is missing or refused. The edit state shared through the host gates
// the rest: while it is busy, or writeBack is off, cell changes and row changes are ignored.
const QString kBlank = QStringLiteral(" "); // an empty variation cell reads as a single blank

} // namespace

// A missing file goes to the status bar, a refusal or failure into a message box. True when done.
bool VariationsPage::report(const Outcome &outcome)
{
    // An outcome of another kind shows nothing here; callers use the returned value to decide
    // whether the current cell is remembered.
    if (outcome.kind == Outcome::Missing)
        m_host.showStatus(outcome.message);
    else if (outcome.kind == Outcome::Refused)
        ui::showError(m_host.mainWindow(), outcome.message);
    return outcome.isDone();
}

VariationsPage::VariationsPage(PageContext &host, FleetCatalogue &catalogue, QDockWidget *nt,
                               QDockWidget *nt1, QListWidget *lstCrafts, QObject *parent)
    : QObject(parent), m_host(host), m_catalogue(catalogue), m_nt(nt), m_nt1(nt1), m_lstCrafts(lstCrafts)
{
    view = new VariationsView(catalogue, nt1);
    view->setObjectName(QStringLiteral("VariationsView"));
    nt1->setWidget(view);

    connect(view->SpeedButton3, &QAbstractButton::clicked, this, &VariationsPage::SpeedButton3Click);
    connect(view->SpeedButton5, &QAbstractButton::clicked, this, &VariationsPage::SpeedButton5Click);
    connect(view->butRet, &QAbstractButton::clicked, this, &VariationsPage::butRetClick);
    connectTitleClicks(view->JvgDBGrid3, view->varsOrder());
    connectTitleClicks(view->JvgDBGrid4, view->rmVarsOrder());
    connect(view->vars(), &CatalogueModel::cellEdited, this, &VariationsPage::dsVarsDataChange);
    connect(view->JvgDBGrid3, &QTableView::clicked, this, &VariationsPage::JvgDBGrid3CellClick);
    connect(view->JvgDBGrid4, &QTableView::clicked, this, &VariationsPage::JvgDBGrid3CellClick);
    // The grid's selection model is replaced by a later setModel(), which would leave this
    // connection on the old one.
    connect(view->JvgDBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { rememberCell(); });
}

void VariationsPage::setAircraft(const QString &folder, const QString &type)
{
    // The tables keep their rows until the next open, so a change of folder under an open view
    // would send edits of the old rows to the new folder.
    m_folder = folder;
    m_type = type;
}

void VariationsPage::SpeedButton6Click()
{
    // With the fleet panel hidden, the call only swaps the panels back and reads no file.
    if (!m_nt->isVisible()) {
        m_nt->show();
        m_nt1->hide();
        return;
    }
    // Locked until endView(), so that the list cannot switch aircraft under the rows of this
    // folder.
    m_lstCrafts->setEnabled(false);
    m_nt->hide();
    m_nt1->setWindowTitle(m_type);
    m_nt1->show();
    m_host.reseatSplitter();
    Outcome outcome;
    {
        // The block ends the reset of both models before report() can put up a message box.
        ModelReset refill({view->vars(), view->rmVars()});
        outcome = ui::refusalOnFileFailure(
            [&] { return variations::open(m_host.fleetPaths(), m_folder, m_catalogue); });
    }
    report(outcome);
    // Set whatever the outcome of the open, and only after the refill; from here on edits and row
    // changes are acted on.
    m_host.editState().writeBack = true;
}

void VariationsPage::selectSection(const QByteArray &section)
{
    if (!m_nt1->isVisible() || m_catalogue.vars.isEmpty())
        return; // not opened, or the open has said why
    const QList<VariationRow> &rows = m_catalogue.vars.rows();
    // The header is compared as raw bytes, letter case included; if two rows carry the same name,
    // the first in table order is taken.
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                    [&](const VariationRow &row) { return row.name == section; });
    if (found == rows.cend()) {
        // An unseen section (after a gap) is no row of the view, or the file has changed since the check.
        m_host.showStatus(
            tr("The active variations listed hold no section [%1].").arg(cp1252::decode(section)));
        return;
    }
    // The position found counts rows of vars, while the grid counts them in its sorted order: row
    // 0 of the table may stand third in the grid after a title click.
    const QModelIndex shown = view->varsOrder()->mapFromSource(
        view->vars()->index(int(found - rows.cbegin()), CatalogueModel::TitleColumn));
    QTableView *grid = view->JvgDBGrid3;
    // The Rows flag selects the full row although one cell is current; selectedRows() counts only
    // rows selected in every column.
    grid->selectionModel()->setCurrentIndex(shown,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(shown);
    grid->setFocus();
}

void VariationsPage::butRetClick()
{
    m_nt1->hide();
    m_nt->show();
    m_host.reseatSplitter();
    // Edits made here show in the fleet tables only once the files are read again.
    m_host.rescanFleet();
    // The list is freed last, so it stays locked while the fleet is read again.
    endView();
}

void VariationsPage::endView()
{
    m_lstCrafts->setEnabled(true);
}

void VariationsPage::SpeedButton3Click()
{
    FleetEditState &state = m_host.editState();
    // Read before the models are reset, because a reset clears the selection.
    const QList<int> rows = chosenRows(view->JvgDBGrid3, view->varsOrder());
    // Refused before anything is touched: the aircraft must keep one active variation.
    if (m_catalogue.vars.size() < 2 ||
        view->JvgDBGrid3->selectionModel()->selectedRows().size() >= m_catalogue.vars.size()) {
        // Reached with fewer than two active variations whatever is selected, or with all of them
        // selected: of three, a choice of two goes on and a choice of three stops here.
        ui::showInformation(m_host.mainWindow(), variations::cannotRemoveAllText());
        return;
    }
    state.writeBack = false;
    Outcome outcome;
    {
        WriteBackBusy busy(state);
        ModelReset moved({view->vars(), view->rmVars()});
        outcome = ui::refusalOnFileFailure(
            [&] { return variations::disable(m_host.fleetPaths(), m_folder, m_catalogue, rows); });
    }
    if (report(outcome))
        rememberCurrentCell(m_host, view->JvgDBGrid3, view->varsOrder(), kBlank);
    // Reached after a failure too; left off, it would make dsVarsDataChange() drop every later
    // edit silently.
    state.writeBack = true;
}

void VariationsPage::SpeedButton5Click()
{
    FleetEditState &state = m_host.editState();
    // No count is checked as in SpeedButton3Click(): the disabled table may become empty.
    const QList<int> rows = chosenRows(view->JvgDBGrid4, view->rmVarsOrder());
    Outcome outcome;
    {
        WriteBackBusy busy(state);
        ModelReset moved({view->vars(), view->rmVars()});
        outcome = ui::refusalOnFileFailure(
            [&] { return variations::enable(m_host.fleetPaths(), m_folder, m_catalogue, rows); });
    }
    state.writeBack = true;
    if (report(outcome))
        rememberCurrentCell(m_host, view->JvgDBGrid4, view->rmVarsOrder(), kBlank);
}

void VariationsPage::dsVarsDataChange(int serial, int column, const QString &oldText, const QString &newText)
{
    Q_UNUSED(oldText); // the section is known by its place in the file, not by its old text
    FleetEditState &state = m_host.editState();
    if (state.busy || !state.writeBack)
        return;
    // The serial identifies the row independently of the grid's order; a negative result means the
    // row is gone, and nothing is written.
    const int row = m_catalogue.vars.indexOfSerial(serial);
    if (row < 0)
        return;
    Outcome outcome;
    const Field field = view->vars()->field(column);
    {
        // Busy covers the file write and the table update, so a change of current row caused by
        // either does not run the cell handlers again.
        WriteBackBusy busy(state);
        outcome = ui::refusalOnFileFailure([&] {
            return variations::writeField(m_host.fleetPaths(), m_folder, m_catalogue.vars.at(row).section,
                                          field, newText);
        });
        // The table takes the new text only after the file has it; a refused edit leaves the
        // stored row as it was.
        if (outcome.isDone()) {
            VariationRow &stored = m_catalogue.vars[row];
            storedText(stored, field) =
                cutToFieldWidth(storedValue(cp1252::encode(newText), storedText(stored, field)));
            view->vars()->rowChanged(row);
            // The new text can move the row in a grid sorted by this column, so the grid is told
            // which table row to follow.
            followEditedRow(view->JvgDBGrid3, view->varsOrder(), row, column);
            state.lastCell.recordNumber = serial;
            state.lastCell.fieldName = fieldName(field);
            // Holds the text as typed, which may be longer than the text cut to the field width in
            // the table.
            state.lastCell.workingText = newText;
            m_host.showStatus(newText);
            return;
        }
    }
    report(outcome);
}

void VariationsPage::JvgDBGrid3CellClick()
{
    rememberCurrentCell(m_host, view->JvgDBGrid3, view->varsOrder(), kBlank);
}

void VariationsPage::rememberCell()
{
    const FleetEditState &state = m_host.editState();
    if (state.busy || !state.writeBack)
        return;
    const QModelIndex current = view->JvgDBGrid3->currentIndex();
    // Moving between cells of one row changes no record number, so only a move to another row is
    // remembered here.
    if (current.isValid() && current.data(Qt::UserRole).toInt() != state.lastCell.recordNumber)
        JvgDBGrid3CellClick();
}

} // namespace hx
