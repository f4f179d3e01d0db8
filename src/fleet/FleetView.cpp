/*
 * Builds the panel that shows active aircraft above disabled ones, with a movable splitter between
 * them. The constructor creates one model per catalogue table, then passes each to makeGrid(),
 * which sets up a table view inside its group box. Widgets and layouts are handed to Qt parents,
 * so they are deleted along with the view. Refilling the tables is left to others, who reach the
 * models through the accessors.
 */
#include "fleet/FleetView.h"

#include "fleet/CatalogueModel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace hx {
namespace {

// Fills the given group with a single grid over the model. The group must not have a layout yet,
// since this function installs one.
QTableView *makeGrid(const QString &name, CatalogueModel *model, const QString &hint, QGroupBox *group)
{
    auto *grid = new QTableView(group);
    grid->setObjectName(name);
    grid->setToolTip(hint);
    // The model goes in before the column widths are set: the header has no sections until then,
    // and resizeSection() ignores a column that does not exist.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    // Fixed row heights: a fleet of thousands scrolls without measuring every row.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the font, with 6 pixels of air: a font 16 pixels high gives rows of
    // 22.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    QHeaderView *titles = grid->horizontalHeader();
    titles->setHighlightSections(false);
    // The directory column is the last one and takes whatever width the other three leave, which
    // is why no width is set for it below.
    titles->setStretchLastSection(true);
    titles->resizeSection(CatalogueModel::TypeColumn, 190);
    titles->resizeSection(CatalogueModel::VariationColumn, 170);
    titles->resizeSection(CatalogueModel::ManufacturerColumn, 120);

    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grid);
    return grid;
}

} // namespace

FleetView::FleetView(FleetCatalogue &catalogue, QWidget *parent)
    : QWidget(parent), m_aircrafts(makeAircraftModel(catalogue.aircrafts, this)),
      m_rmAircraft(makeAircraftModel(catalogue.rmAircraft, this))
{
    m_aircrafts->setObjectName(QStringLiteral("aircrafts"));
    m_rmAircraft->setObjectName(QStringLiteral("rmAircraft"));

    JvOutlookSplitter1 = new QSplitter(Qt::Vertical, this);
    JvOutlookSplitter1->setObjectName(QStringLiteral("JvOutlookSplitter1"));
    // Neither group can be dragged down to nothing, so both grids stay reachable.
    JvOutlookSplitter1->setChildrenCollapsible(false);

    JvgGroupBox1 = new QGroupBox(tr("Active Aircrafts"), JvOutlookSplitter1);
    JvgGroupBox1->setObjectName(QStringLiteral("JvgGroupBox1"));
    JvgDBGrid1 = makeGrid(QStringLiteral("JvgDBGrid1"), m_aircrafts,
                          tr("Active aircrafts table\nClick Column header to sort"), JvgGroupBox1);

    JvgGroupBox2 = new QGroupBox(tr("Disabled Aircrafts"), JvOutlookSplitter1);
    JvgGroupBox2->setObjectName(QStringLiteral("JvgGroupBox2"));
    JvgDBGrid2 = makeGrid(QStringLiteral("JvgDBGrid2"), m_rmAircraft,
                          tr("Disabled aircrafts Table\nClick Column header to sort"), JvgGroupBox2);

    // The order of these two calls puts the active aircraft on top, and the stretch factors below
    // refer to the groups by that position.
    JvOutlookSplitter1->addWidget(JvgGroupBox1);
    JvOutlookSplitter1->addWidget(JvgGroupBox2);
    // The two groups start as equal halves of the panel and share later height changes alike.
    JvOutlookSplitter1->setStretchFactor(0, 1);
    JvOutlookSplitter1->setStretchFactor(1, 1);
    // The splitter scales these numbers to the height it has, so only their ratio counts: in a
    // panel 600 pixels high each group gets about 300, less its share of the handle.
    JvOutlookSplitter1->setSizes({1000, 1000});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(JvOutlookSplitter1);
}

} // namespace hx
