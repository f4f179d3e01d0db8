// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"

#include <QWidget>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QSplitter;
class QTableView;

namespace hx {

class CatalogueModel;
class EllipsisDelegate;
class FilterBox;
class SortModel;

// A grid over a catalogue table as the fleet and variations views show it: whole rows selected, several
// at once, sorted by title clicks.
QTableView *makeGrid(const QString &name, SortModel *model, const QString &hint, QWidget *parent);

// Title clicks of `grid` sort through `order`; the title shows the order's arrow.
void connectTitleClicks(QTableView *grid, SortModel *order);

// A button of the two views.
QAbstractButton *makeButton(const QString &name, const QString &caption, const QString &hint);

// A group of the two views: its button above its grid.
QGroupBox *makeGroup(const QString &name, const QString &title, QAbstractButton *button, QTableView *grid,
                     QWidget *parent);

// The fleet view, content of the tool panel nt: the filter box over both grids, then the active aircraft
// above the disabled ones, each in a grid over its catalogue table, with a splitter between them.
class FleetView : public QWidget
{
    Q_OBJECT
public:
    explicit FleetView(FleetCatalogue &catalogue, QWidget *parent = nullptr);

    CatalogueModel *aircrafts() const { return m_aircrafts; }
    CatalogueModel *rmAircraft() const { return m_rmAircraft; }
    SortModel *aircraftsOrder() const { return m_aircraftsOrder; }
    SortModel *rmAircraftOrder() const { return m_rmAircraftOrder; }

    // Narrows both grids to the rows it matches; the label beside it counts what they show.
    void applyFilter();
    void updateCount();

    FilterBox *edFleetFilter;
    QLabel *lblFleetCount;
    QGroupBox *JvgGroupBox1;            // "Active Aircrafts"
    QGroupBox *JvgGroupBox2;            // "Disabled Aircrafts"
    QSplitter *JvOutlookSplitter1;      // between the two groups
    QTableView *JvgDBGrid1;             // over Aircrafts
    QTableView *JvgDBGrid2;             // over rmAircraft
    QAbstractButton *SpeedButton4;      // "Disable"
    QAbstractButton *SpeedButton1;      // "Activate"
    EllipsisDelegate *variationButtons; // the "..." of JvgDBGrid1's variation cells

private:
    CatalogueModel *m_aircrafts;
    CatalogueModel *m_rmAircraft;
    SortModel *m_aircraftsOrder;
    SortModel *m_rmAircraftOrder;
};

} // namespace hx
