// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/FleetView.h"

#include "gui/fleet/CatalogueModel.h"
#include "gui/fleet/EllipsisDelegate.h"
#include "gui/fleet/SortModel.h"
#include "gui/shell/CellTextDelegate.h"
#include "gui/shell/ColumnFit.h"
#include "gui/shell/FilterBox.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace hx {

namespace {

// The least the name and folder columns are cut down to, in characters: enough to tell apart aircraft of
// one name by their folders, whose names differ at their ends ("..._0041"), cut in the middle.
constexpr int kNameFloor = 10;
constexpr int kFolderFloor = 16;

// Rows stay as high as the grid's font needs, also after the user chose another font; the sorted
// column's title is that font in bold. (The columns follow the font through the grid's ColumnFit.)
class GridFollowsFont : public QObject
{
public:
    using QObject::QObject;
    static void apply(QTableView *grid)
    {
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
        if (auto *order = qobject_cast<SortModel *>(grid->model()))
            order->setTitleFont(grid->horizontalHeader()->font());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            apply(static_cast<QTableView *>(watched));
        return false;
    }
};

// Tab into a grid shows where the keyboard is: a grid without a current cell (a rescan leaves none)
// makes its first cell current, which the style frames, as it does for a grid entered the first time.
class GridShowsFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            auto *grid = static_cast<QTableView *>(watched);
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
                !grid->currentIndex().isValid() && grid->model()->rowCount() > 0)
                grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0),
                                                        QItemSelectionModel::NoUpdate);
        }
        return false;
    }
};

} // namespace

QTableView *makeGrid(const QString &name, SortModel *model, const QString &hint, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setToolTip(hint);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    // The title clicks sort through the page's handler, which keeps each grid's own order and marker.
    grid->setSortingEnabled(false);
    grid->verticalHeader()->hide();
    // Fixed row heights: a fleet of thousands scrolls without measuring every row.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *titles = grid->horizontalHeader();
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    grid->setItemDelegate(new CellTextDelegate(grid));
    // Tab goes on to the next control; the arrow keys move between cells.
    grid->setTabKeyNavigation(false);
    grid->installEventFilter(new GridShowsFocus(grid));
    GridFollowsFont::apply(grid);
    grid->installEventFilter(new GridFollowsFont(grid));
    // Names a few characters long stay readable however narrow the panel.
    (new ColumnFit(grid))->setFloor(CatalogueModel::TypeColumn, kNameFloor);
    return grid;
}

void connectTitleClicks(QTableView *grid, SortModel *order)
{
    QHeaderView *titles = grid->horizontalHeader();
    QObject::connect(titles, &QHeaderView::sectionClicked, order, [titles, order](int column) {
        order->titleClick(column);
        titles->setSortIndicatorShown(true);
        titles->setSortIndicator(order->sortColumn(), order->sortOrder());
    });
}

QGroupBox *makeGroup(const QString &name, const QString &title, QAbstractButton *button, QTableView *grid,
                     QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(button);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
    return group;
}

QAbstractButton *makeButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

FleetView::FleetView(FleetCatalogue &catalogue, QWidget *parent)
    : QWidget(parent), m_aircrafts(makeAircraftModel(catalogue.aircrafts, this)),
      m_rmAircraft(makeAircraftModel(catalogue.rmAircraft, this)),
      m_aircraftsOrder(new SortModel(m_aircrafts, this)), m_rmAircraftOrder(new SortModel(m_rmAircraft, this))
{
    m_aircrafts->setObjectName(QStringLiteral("aircrafts"));
    m_rmAircraft->setObjectName(QStringLiteral("rmAircraft"));
    m_aircraftsOrder->startInNameOrder();
    m_rmAircraftOrder->startInNameOrder();
    // The variation column opens the variations view; its texts are edited there.
    m_aircrafts->setEditableColumns(
        {CatalogueModel::TypeColumn, CatalogueModel::ManufacturerColumn, CatalogueModel::DirectoryColumn});

    JvOutlookSplitter1 = new QSplitter(Qt::Vertical, this);
    JvOutlookSplitter1->setObjectName(QStringLiteral("JvOutlookSplitter1"));
    JvOutlookSplitter1->setChildrenCollapsible(false);

    JvgDBGrid1 = makeGrid(QStringLiteral("JvgDBGrid1"), m_aircraftsOrder,
                          tr("Active aircrafts table\nClick Column header to sort"), this);
    variationButtons = new EllipsisDelegate(CatalogueModel::VariationColumn, JvgDBGrid1);
    QAbstractItemDelegate *plainCells = JvgDBGrid1->itemDelegate();
    JvgDBGrid1->setItemDelegate(variationButtons);
    delete plainCells;
    SpeedButton4 = makeButton(QStringLiteral("SpeedButton4"), tr("Disable"),
                              tr("Disable the selected aircraft\n on the table below"));
    JvgGroupBox1 = makeGroup(QStringLiteral("JvgGroupBox1"), tr("Active Aircrafts"), SpeedButton4, JvgDBGrid1,
                             JvOutlookSplitter1);

    JvgDBGrid2 = makeGrid(QStringLiteral("JvgDBGrid2"), m_rmAircraftOrder,
                          tr("Disabled aircrafts Table\nClick Column header to sort"), this);
    JvgDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SpeedButton1 = makeButton(QStringLiteral("SpeedButton1"), tr("Activate"),
                              tr("Enable the selected aircraft\n on the table below"));
    JvgGroupBox2 = makeGroup(QStringLiteral("JvgGroupBox2"), tr("Disabled Aircrafts"), SpeedButton1,
                             JvgDBGrid2, JvOutlookSplitter1);
    // Aircraft of one name are told apart by their folders: that column keeps its floor and the end of
    // each folder name.
    for (QTableView *grid : {JvgDBGrid1, JvgDBGrid2}) {
        static_cast<CellTextDelegate *>(grid->itemDelegate())
            ->setElideMode(CatalogueModel::DirectoryColumn, Qt::ElideMiddle);
        ColumnFit::of(grid)->setFloor(CatalogueModel::DirectoryColumn, kFolderFloor);
    }

    JvOutlookSplitter1->addWidget(JvgGroupBox1);
    JvOutlookSplitter1->addWidget(JvgGroupBox2);
    // The two groups start as equal halves of the panel and share later height changes alike.
    JvOutlookSplitter1->setStretchFactor(0, 1);
    JvOutlookSplitter1->setStretchFactor(1, 1);
    JvOutlookSplitter1->setSizes({1000, 1000});

    edFleetFilter = new FilterBox(QStringLiteral("edFleetFilter"),
                                  tr("Show only the aircraft whose aircraft, variation, manufacturer or "
                                     "folder\nholds every word typed here. Escape clears it."),
                                  this);
    lblFleetCount = new QLabel(this);
    lblFleetCount->setObjectName(QStringLiteral("lblFleetCount"));
    auto *filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(2, 2, 2, 0);
    filterRow->addWidget(edFleetFilter, 1);
    filterRow->addWidget(lblFleetCount);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(filterRow);
    layout->addWidget(JvOutlookSplitter1, 1);

    connect(edFleetFilter, &QLineEdit::textChanged, this, &FleetView::applyFilter);
    // The count follows every change of what the grids show: filter, rescan, move, edit.
    for (SortModel *order : {m_aircraftsOrder, m_rmAircraftOrder}) {
        connect(order, &QAbstractItemModel::modelReset, this, &FleetView::updateCount);
        connect(order, &QAbstractItemModel::rowsInserted, this, &FleetView::updateCount);
        connect(order, &QAbstractItemModel::rowsRemoved, this, &FleetView::updateCount);
        connect(order, &QAbstractItemModel::layoutChanged, this, &FleetView::updateCount);
    }
    updateCount();
}

void FleetView::applyFilter()
{
    const FleetFilter filter(edFleetFilter->text());
    for (QTableView *grid : {JvgDBGrid1, JvgDBGrid2}) {
        auto *order = static_cast<SortModel *>(grid->model());
        const QModelIndex current = order->mapToSource(grid->currentIndex());
        // Hidden rows leave the selection as they leave the grid.
        order->setRowFilter(filter);
        // The grid would make a neighbour of a hidden current row current, one the user never chose:
        // with nothing selected, Disable and Activate would move it. No row is current then.
        if (current.isValid() && !order->mapFromSource(current).isValid())
            grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    updateCount();
}

void FleetView::updateCount()
{
    const bool filtered = !m_aircraftsOrder->rowFilter().isEmpty();
    lblFleetCount->setText(
        tr("%1 active, %2 disabled")
            .arg(shownCountText(m_aircraftsOrder->rowCount(), m_aircrafts->rowCount(), filtered),
                 shownCountText(m_rmAircraftOrder->rowCount(), m_rmAircraft->rowCount(), filtered)));
}

} // namespace hx
