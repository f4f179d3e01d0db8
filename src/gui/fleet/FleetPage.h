// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/AircraftMoves.h"
#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetScan.h"
#include "gui/shell/Page.h"

#include <QObject>

class QDockWidget;
class QListWidget;
class QModelIndex;
class QTableView;

namespace hx {

class CatalogueModel;
class FleetView;
class ProfileButtons;
class PageContext;
class SortModel;
class VariationsPage;

// The "AirCrafts Fleet" page: the aircraft list on its navigation page, the fleet view in the tool
// panel nt with its handlers (sorting, jumping, disabling and enabling aircraft, editing their names and
// folders), and the way into the variations view.
class FleetPage : public QObject, public Page
{
    Q_OBJECT
public:
    // Puts the aircraft list onto `page`, the fleet view into `fleetPanel` (nt) and the variations view
    // into `variationsPanel` (nt1).
    FleetPage(PageContext &host, FleetCatalogue &catalogue, QWidget *page, QDockWidget *fleetPanel,
              QDockWidget *variationsPanel);

    // The fleet scan's work on the tables: the grids stay detached while the core rebuilds the tables,
    // and the aircraft list is refilled when the scan completed. Throws FileError as scanFleet does.
    Outcome scan(const FleetPaths &paths);
    // Empties Aircrafts and rmAircraft; the aircraft list keeps its entries.
    void clearTables();
    // The rows of Aircrafts (or rmAircraft) in the order their grid shows them.
    QList<int> shownRows(bool active) const;

    // The page as the window's list of pages sees it: a click on its header enters it.
    QWidget *navigationEntry() const override { return m_page; }
    QDockWidget *panel() const override { return m_nt; }
    void enter() override { pgAircraftsClick(); }

    void pgAircraftsClick();
    void lstCraftsClick();
    // "Disable" and "Activate": move the selected aircraft (or the current one) out or back in.
    void RemoveAir();
    void RecoverAir();
    // The write-back of an edited cell of the active-aircraft grid.
    void DataSource1DataChange(int serial, int column, const QString &oldText, const QString &newText);
    // A cell clicked in either aircraft grid: the memory takes the active grid's current cell.
    void JvgDBGrid2CellClick();
    // The "..." of a variation cell: opens that aircraft's variations.
    void JvgDBGrid1EditButtonClick(const QModelIndex &index);
    // Enters the page (a fresh scan) and opens the variations of the active aircraft in `folder`, its row
    // the current one of the grid, and there the variation of the section header `section` when one is
    // given; the status bar says so when the scan found no such aircraft.
    void showVariationsOf(const QString &folder, const QByteArray &section);

    QListWidget *lstCrafts;
    FleetView *view;
    ProfileButtons *profiles;
    VariationsPage *variations;

private:
    void moveSelected(QTableView *grid, SortModel *order, const CatalogueTable<AircraftRow> &table, bool out);
    // Whether the aircraft in `folders` may be disabled: yes when no other active aircraft takes a panel,
    // sound or model folder from them, else as the user answers the question that names those aircraft.
    bool mayDisable(const QStringList &folders);
    void rememberCell();
    void followRenamedType(const AircraftRow &row);

    PageContext &m_host;
    FleetCatalogue &m_catalogue;
    QWidget *m_page;
    QDockWidget *m_nt;
    QString m_hiddenNote; // what the status bar said the filter hides, until the filter changes
};

// The status bar's word after Disable or Activate: how many aircraft moved.
QString movedText(int count, MoveDirection direction);
// ... and after a folder was renamed in the grid.
QString renamedFolderText(const QString &oldName, const QString &newName);

// Refills the aircraft list in name order: one entry per active aircraft, its Serial in Qt::UserRole.
// `rows`, the table the serials stand for, gives aircraft of one name the order of their folders.
void fillAircraftList(QListWidget *list, const QList<AircraftListEntry> &entries,
                      const CatalogueTable<AircraftRow> *rows = nullptr);

// The rows of `table` chosen in `grid` (shown through `order`), in the order they were selected; the
// current row when none is selected; none in an empty grid.
QList<int> chosenRows(QTableView *grid, SortModel *order);

// After an edit of the table row `row` in `grid`: the grid has sorted it anew, maybe far from where it
// was; it stays the current, selected row and is scrolled into view. Column `column` stays current. A row
// the filter now hides leaves the grid without a current row.
void followEditedRow(QTableView *grid, SortModel *order, int row, int column);

// Remembers the current cell of `grid` in the last-cell memory and shows its text in the status bar.
// `blank` is what an empty cell reads as.
void rememberCurrentCell(PageContext &host, QTableView *grid, SortModel *order, const QString &blank);

} // namespace hx
