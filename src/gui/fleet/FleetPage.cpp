// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/FleetPage.h"

#include "core/fleet/AircraftMoves.h"
#include "core/fleet/AliasDependants.h"
#include "core/fleet/AttributeEdit.h"
#include "gui/fleet/CatalogueModel.h"
#include "gui/fleet/EllipsisDelegate.h"
#include "gui/fleet/FleetEditState.h"
#include "gui/fleet/FleetView.h"
#include "gui/fleet/ProfileButtons.h"
#include "gui/fleet/SortModel.h"
#include "gui/fleet/VariationsPage.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/CellTextDelegate.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/FilterBox.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SharedAircraftList.h"
#include "platform/Cp1252.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace hx {
namespace {

// The fleet page's pane width: as wide as the Help page's topic chooser.
constexpr int kFleetPageWidth = 177;

} // namespace

QString movedText(int count, MoveDirection direction)
{
    return (direction == MoveDirection::Out ? FleetPage::tr("Disabled %1 aircraft")
                                            : FleetPage::tr("Enabled %1 aircraft"))
        .arg(count);
}

QString renamedFolderText(const QString &oldName, const QString &newName)
{
    return FleetPage::tr("Renamed the folder %1 to %2").arg(oldName, newName);
}

// The page widget is the parent of this object and so destroys it. The view must exist before the
// connections below, which use its grids, models and buttons.
FleetPage::FleetPage(PageContext &host, FleetCatalogue &catalogue, QWidget *page, QDockWidget *fleetPanel,
                     QDockWidget *variationsPanel)
    : QObject(page), m_host(host), m_catalogue(catalogue), m_page(page), m_nt(fleetPanel)
{
    lstCrafts = new QListWidget(page);
    lstCrafts->setObjectName(QStringLiteral("lstCrafts"));
    lstCrafts->setToolTip(tr("Select aircraft to navigate\nthe table on the left."));
    lstCrafts->setSortingEnabled(true);
    lstCrafts->setUniformItemSizes(true);
    lstCrafts->setItemDelegate(new CellTextDelegate(lstCrafts));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstCrafts);
    profiles = new ProfileButtons(host, page);
    layout->addWidget(profiles);
    // Activation brings in the Enter key beside the mouse click.
    connect(lstCrafts, &QListWidget::itemClicked, this, &FleetPage::lstCraftsClick);
    connect(lstCrafts, &QListWidget::itemActivated, this, &FleetPage::lstCraftsClick);

    view = new FleetView(catalogue, fleetPanel);
    view->setObjectName(QStringLiteral("FleetView"));
    fleetPanel->setWidget(view);

    // Once the filter changes, what the status bar said it hid may show again.
    connect(view->edFleetFilter, &QLineEdit::textChanged, this, [this] {
        m_host.withdrawStatus(m_hiddenNote);
        m_hiddenNote.clear();
    });
    connect(view->SpeedButton4, &QAbstractButton::clicked, this, &FleetPage::RemoveAir);
    connect(view->SpeedButton1, &QAbstractButton::clicked, this, &FleetPage::RecoverAir);
    connectTitleClicks(view->JvgDBGrid1, view->aircraftsOrder());
    connectTitleClicks(view->JvgDBGrid2, view->rmAircraftOrder());
    connect(view->aircrafts(), &CatalogueModel::cellEdited, this, &FleetPage::DataSource1DataChange);
    connect(view->JvgDBGrid1, &QTableView::clicked, this, &FleetPage::JvgDBGrid2CellClick);
    connect(view->JvgDBGrid2, &QTableView::clicked, this, &FleetPage::JvgDBGrid2CellClick);
    // Moving to another row remembers the cell entered there, as a click does.
    connect(view->JvgDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { rememberCell(); });
    connect(view->variationButtons, &EllipsisDelegate::buttonClicked, this,
            &FleetPage::JvgDBGrid1EditButtonClick);

    // Made last, because it is handed the finished aircraft list.
    variations = new VariationsPage(host, catalogue, fleetPanel, variationsPanel, lstCrafts, this);
}

Outcome FleetPage::scan(const FleetPaths &paths)
{
    // Declared outside the block so that it outlives the reset guard. The block ends the reset
    // before the list is filled and before the warning opens, whose event loop would otherwise
    // repaint grids in the middle of a reset.
    Outcome result;
    {
        ModelReset detached({view->aircrafts(), view->rmAircraft()});
        result = scanFleet(paths, m_catalogue);
    }
    if (result.isDone()) {
        // After a scan that did not complete, the aircraft list keeps the entries it had.
        fillAircraftList(lstCrafts, m_catalogue.aircraftList, &m_catalogue.aircrafts);
        if (!m_catalogue.unreadableNames.isEmpty())
            ui::showWarning(view->window(), unreadableNamesText(m_catalogue.unreadableNames));
    }
    return result;
}

void FleetPage::clearTables()
{
    // One guard spans both clears, so the grids are told once, when both tables are empty.
    ModelReset detached({view->aircrafts(), view->rmAircraft()});
    m_catalogue.aircrafts.clear();
    m_catalogue.rmAircraft.clear();
}

void FleetPage::pgAircraftsClick()
{
    // Asked before anything else, so that a refusal leaves the current page as it is.
    if (!m_host.mayLeavePage())
        return;
    BusyCursor busy(m_host.mainWindow());
    m_host.activatePage(m_page);
    m_host.pageEntrySteps(m_nt);
    m_nt->setEnabled(true);
    m_host.setNavWidth(kFleetPageWidth);
    m_host.rescanFleet();
    m_host.reseatSplitter();
}

// The list entry carries the aircraft's serial. It is looked up in the table and the table row
// mapped through the sort model to the grid row, which differs from it once the grid is sorted or
// filtered.
void FleetPage::lstCraftsClick()
{
    QListWidgetItem *item = lstCrafts->currentItem();
    if (!m_nt->isVisible() || !item || !item->isSelected())
        return;
    const int row = m_catalogue.aircrafts.indexOfSerial(item->data(Qt::UserRole).toInt());
    if (row >= 0) {
        // The row found becomes the one selected row, so that Disable acts on what the user just chose.
        QTableView *grid = view->JvgDBGrid1;
        // The current column is kept, so that stepping through the list does not move the grid
        // sideways.
        const int column =
            grid->currentIndex().isValid() ? grid->currentIndex().column() : int(CatalogueModel::TypeColumn);
        // An invalid index comes back when the filter hides the row; setting that as current
        // clears both selection and current cell.
        const QModelIndex found =
            view->aircraftsOrder()->mapFromSource(view->aircrafts()->index(row, column));
        // An aircraft the filter hides is not chosen: nothing is, so that Disable moves no hidden row.
        grid->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        if (found.isValid())
            grid->scrollTo(found, QAbstractItemView::PositionAtCenter);
        else
            m_host.showStatus(m_hiddenNote = tr("%1 is hidden by the filter.").arg(item->text()));
    }
    // Read after the selection above, so the title names the aircraft just chosen. When the filter
    // hides it there is no current cell, and the title keeps its earlier text.
    const QModelIndex current = view->JvgDBGrid1->currentIndex();
    if (current.isValid())
        m_nt->setWindowTitle(current.siblingAtColumn(CatalogueModel::TypeColumn).data().toString());
    m_nt->setEnabled(true);
}

void FleetPage::RemoveAir()
{
    moveSelected(view->JvgDBGrid1, view->aircraftsOrder(), m_catalogue.aircrafts, true);
}

void FleetPage::RecoverAir()
{
    moveSelected(view->JvgDBGrid2, view->rmAircraftOrder(), m_catalogue.rmAircraft, false);
}

void FleetPage::moveSelected(QTableView *grid, SortModel *order, const CatalogueTable<AircraftRow> &table,
                             bool out)
{
    // Folders and serials are copied out before anything moves: the rescan refills the table, and
    // row numbers taken from the grid would then point at other aircraft.
    QStringList folders;
    QSet<int> serials;
    for (const int row : chosenRows(grid, order)) {
        folders.append(table.at(row).directory);
        serials.insert(table.at(row).serial);
    }
    // Only disabling asks about dependants. This comes before the list is touched, so a No changes
    // nothing.
    if (out && !mayDisable(folders))
        return;
    BusyCursor busy(m_host.mainWindow());
    if (out) {
        // The aircraft leave the list at once; one that stays active comes back with the scan.
        for (int i = lstCrafts->count() - 1; i >= 0; --i) {
            // Going from the end keeps the rows still to be visited in place: taking row 5 shifts
            // row 6 and up, not row 4. takeItem() hands over ownership, hence the delete.
            if (serials.contains(lstCrafts->item(i)->data(Qt::UserRole).toInt()))
                delete lstCrafts->takeItem(i);
        }
    }
    const MoveDirection direction = out ? MoveDirection::Out : MoveDirection::In;
    // Filled by the lambda below. Folders that could not be moved are listed in its failures and
    // do not end the method early, whereas a reported file failure does, after its own rescan.
    MoveOutcome outcome;
    // On a failure the rescan puts the aircraft taken from the list back into it.
    if (!ui::reportFileFailure(
            m_host.mainWindow(), [&] { outcome = moveAircraft(m_host.fleetPaths(), folders, direction); },
            [this] { m_host.rescanFleet(); }))
        return;
    // One scan for the whole selection: the tables then show every folder where it now is.
    m_host.rescanFleet();
    // With nothing chosen the scan still runs, but no count is shown.
    if (!folders.isEmpty())
        m_host.showStatus(movedText(int(outcome.moved.size()), direction));
    // Shown last, when the tables behind the message already reflect the disk.
    if (!outcome.failures.isEmpty())
        ui::showWarning(m_host.mainWindow(), moveOutcomeText(outcome, direction));
}

bool FleetPage::mayDisable(const QStringList &folders)
{
    // The search has its own block so that the busy cursor is gone before the question appears.
    QList<AliasDependant> dependants;
    {
        BusyCursor busy(m_host.mainWindow());
        dependants = aliasDependants(m_host.fleetPaths(), folders);
    }
    if (dependants.isEmpty())
        return true;
    // No is the default button, and any answer other than Yes keeps the aircraft active.
    return ui::askQuestion(m_host.mainWindow(),
                           aliasDependantsText(dependants) + QStringLiteral("\r\n\r\n") +
                               tr("Disable anyway?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Takes a grid edit to the file first and to the table only once the write is done, so the two do
// not part on a failure. While a handler is busy or write-back is off the edit is dropped, and the
// grid still shows the old text because the model did not store it.
void FleetPage::DataSource1DataChange(int serial, int column, const QString &oldText, const QString &newText)
{
    FleetEditState &state = m_host.editState();
    if (state.busy || !state.writeBack)
        return;
    const int row = m_catalogue.aircrafts.indexOfSerial(serial);
    if (row < 0)
        return; // the table was refilled since the edit began
    Outcome outcome;
    {
        // The flag covers the grid changes below too: followEditedRow() may change the current
        // row, which calls rememberCell(), and that returns while busy is set. The block ends
        // before the error message and the rescan.
        WriteBackBusy busy(state);
        const Field field = view->aircrafts()->field(column);
        // The sections are found by the text the catalogue stores (maybe in quotes), not the one shown.
        const QString previous = field == Field::Directory
                                     ? oldText
                                     : cp1252::decode(storedText(m_catalogue.aircrafts.at(row), field));
        outcome = ui::refusalOnFileFailure([&] {
            // The folder comes from the table row, not from the grid, and is still the old name
            // when the folder itself is being renamed.
            return writeAircraftField(m_host.fleetPaths(), m_catalogue.aircrafts.at(row).directory, field,
                                      newText, previous);
        });
        if (outcome.isDone()) {
            AircraftRow &stored = m_catalogue.aircrafts[row];
            // The folder is held as text, the other fields as Windows-1252 bytes, so those are
            // encoded and cut to the field's width. The table can therefore hold less than the
            // user typed.
            if (field == Field::Directory)
                stored.directory = newText;
            else
                storedText(stored, field) =
                    cutToFieldWidth(storedValue(cp1252::encode(newText), storedText(stored, field)));
            // Must follow the change of the table, because it rebuilds the row's search text and
            // name key from it. The row may then sort or filter differently, so its new place is
            // looked up afterwards.
            view->aircrafts()->rowChanged(row);
            followEditedRow(view->JvgDBGrid1, view->aircraftsOrder(), row, column);
            state.lastCell.recordNumber = serial;
            state.lastCell.fieldName = fieldName(field);
            state.lastCell.workingText = newText;
            m_host.showStatus(field == Field::Directory ? renamedFolderText(oldText, newText) : newText);
            // Runs after an edit of any field, which also gives the list entry the new folder
            // after a folder rename.
            followRenamedType(stored);
            return;
        }
    }
    if (outcome.kind == Outcome::Missing) {
        // The file is gone: nothing was written, and the grid keeps showing what the table holds.
        m_host.showStatus(outcome.message);
        return;
    }
    ui::showError(m_host.mainWindow(), outcome.message);
    // The fleet is read again, so the grid shows what the disk holds.
    pgAircraftsClick();
}

// The aircraft list shows the aircraft under its current name, at its sorted place.
void FleetPage::followRenamedType(const AircraftRow &row)
{
    // The entry is replaced rather than altered, as it holds the folder as well as the name. The
    // serial identifies it, so two aircraft of the same name are not confused.
    for (int i = lstCrafts->count() - 1; i >= 0; --i) {
        if (lstCrafts->item(i)->data(Qt::UserRole).toInt() == row.serial) {
            delete lstCrafts->takeItem(i);
            break;
        }
    }
    lstCrafts->addItem(
        new AircraftListItem(cp1252::decode(shownValue(row.type)), row.serial, row.directory, false));
}

void FleetPage::JvgDBGrid2CellClick()
{
    rememberCurrentCell(m_host, view->JvgDBGrid1, view->aircraftsOrder(), QString());
}

void FleetPage::rememberCell()
{
    // A scan switches write-back off while it refills the table, so the row changes it causes are
    // not remembered.
    const FleetEditState &state = m_host.editState();
    if (state.busy || !state.writeBack)
        return;
    const QModelIndex current = view->JvgDBGrid1->currentIndex();
    // Compares serials, not row numbers: after a sort the same aircraft may stand in another row
    // without the user having moved to a new one.
    if (current.isValid() && current.data(Qt::UserRole).toInt() != state.lastCell.recordNumber)
        JvgDBGrid2CellClick();
}

void FleetPage::JvgDBGrid1EditButtonClick(const QModelIndex &index)
{
    // The index belongs to the sorted grid and has to be mapped back before it can address the
    // table.
    const int row = view->aircraftsOrder()->mapToSource(index).row();
    if (row < 0 || row >= m_catalogue.aircrafts.size())
        return;
    variations->setAircraft(m_catalogue.aircrafts.at(row).directory,
                            cp1252::decode(shownValue(m_catalogue.aircrafts.at(row).type)));
    variations->SpeedButton6Click();
}

void FleetPage::showVariationsOf(const QString &folder, const QByteArray &section)
{
    // Entering the page rescans the fleet, so the rows must be fetched after this call.
    pgAircraftsClick();
    if (!m_nt->isVisible())
        return; // the page was not entered, or the scan took the setup fall-back
    // The folder as the check named it; the simulator's platform would find it in any letter case.
    const QList<AircraftRow> &rows = m_catalogue.aircrafts.rows();
    // An exact match wins over one that differs in letter case. "b747" finds a folder "B747" only
    // when no row is spelled "b747".
    auto found =
        std::find_if(rows.cbegin(), rows.cend(), [&](const AircraftRow &r) { return r.directory == folder; });
    if (found == rows.cend())
        found = std::find_if(rows.cbegin(), rows.cend(), [&](const AircraftRow &r) {
            return r.directory.compare(folder, Qt::CaseInsensitive) == 0;
        });
    if (found == rows.cend()) {
        m_host.showStatus(tr("The fleet holds no active aircraft in the folder %1 any more.").arg(folder));
        return;
    }
    const int row = int(found - rows.cbegin());
    QTableView *grid = view->JvgDBGrid1;
    // Invalid when the filter hides the aircraft: the grid then has no selection, yet its
    // variations are still opened below.
    const QModelIndex shown =
        view->aircraftsOrder()->mapFromSource(view->aircrafts()->index(row, CatalogueModel::TypeColumn));
    grid->selectionModel()->setCurrentIndex(shown,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(shown, QAbstractItemView::PositionAtCenter);
    // The aircraft is set before its variations are opened, in the same order as for the grid's
    // button, and the section is chosen last, once they are there.
    variations->setAircraft(found->directory, cp1252::decode(shownValue(found->type)));
    variations->SpeedButton6Click();
    if (!section.isEmpty())
        variations->selectSection(section);
}

void fillAircraftList(QListWidget *list, const QList<AircraftListEntry> &entries,
                      const CatalogueTable<AircraftRow> *rows)
{
    // Sorting stays off while the entries go in at once, then the list sorts once: inserting thousands
    // of entries one by one into a sorted list would cost a search and a row move each.
    list->setSortingEnabled(false);
    list->clear();
    for (const AircraftListEntry &entry : entries) {
        // Without a table, or for a serial the table does not hold, the entry gets an empty
        // folder.
        const int row = rows ? rows->indexOfSerial(entry.serial) : -1;
        const QString folder = row >= 0 ? rows->at(row).directory : QString();
        list->addItem(
            new AircraftListItem(cp1252::decode(shownValue(entry.text)), entry.serial, folder, false));
    }
    list->sortItems(Qt::AscendingOrder);
    // Switched on again so that an entry added later, as followRenamedType() does, goes to its
    // sorted place.
    list->setSortingEnabled(true);
}

QList<int> FleetPage::shownRows(bool active) const
{
    // Gives table row numbers in the order the grid shows them, without the rows its filter hides.
    // They hold until the table is next refilled.
    const SortModel *order = active ? view->aircraftsOrder() : view->rmAircraftOrder();
    QList<int> rows;
    rows.reserve(order->rowCount());
    for (int row = 0; row < order->rowCount(); ++row)
        rows.append(order->mapToSource(order->index(row, 0)).row());
    return rows;
}

QList<int> chosenRows(QTableView *grid, SortModel *order)
{
    QList<int> rows;
    // Qt counts a row here only when all its columns are selected. The indexes are the grid's, so
    // each is mapped to its table row.
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(order->mapToSource(index).row());
    // With no whole row selected, the row of the current cell stands for the choice.
    if (rows.isEmpty() && grid->currentIndex().isValid())
        rows.append(order->mapToSource(grid->currentIndex()).row());
    rows.removeIf([](int row) { return row < 0; });
    return rows;
}

// Called after rowChanged(), when the sort model may have moved or dropped the row. The row passed
// in is the table's, so mapping it again finds its present place.
void followEditedRow(QTableView *grid, SortModel *order, int row, int column)
{
    const QModelIndex shown = order->mapFromSource(order->sourceModel()->index(row, column));
    if (!shown.isValid()) {
        // The edit took the row out of the filter's reach: the grid made a neighbour current, which the
        // user never chose.
        grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // Left alone when the edited cell is still current and its row selected, since ClearAndSelect
    // would drop other rows the user has selected.
    if (!grid->selectionModel()->isRowSelected(shown.row(), {}) || grid->currentIndex() != shown)
        grid->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    grid->scrollTo(shown);
}

// The sort model must sit directly on a CatalogueModel, whose field names are asked for by column.
void rememberCurrentCell(PageContext &host, QTableView *grid, SortModel *order, const QString &blank)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    LastCellMemory &memory = host.editState().lastCell;
    memory.recordNumber = current.data(Qt::UserRole).toInt();
    memory.fieldName = qobject_cast<CatalogueModel *>(order->sourceModel())->fieldName(current.column());
    const QString text = current.data().toString();
    // An empty cell is remembered as the caller's blank text. Both texts start out equal; a
    // successful write later replaces the working text and leaves the entered one.
    memory.enteredText = text.isEmpty() ? blank : text;
    memory.workingText = memory.enteredText;
    host.showStatus(memory.workingText);
}

} // namespace hx
