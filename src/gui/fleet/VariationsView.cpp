// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/VariationsView.h"

#include "gui/fleet/CatalogueModel.h"
#include "gui/fleet/FleetView.h"
#include "gui/fleet/SortModel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace hx {

// Builds the panel that shows the catalogue's active variations above its disabled ones. Each list
// gets a model over the catalogue's own rows, a SortModel over that model and a grid over the
// SortModel, so sorting a grid leaves the rows in the catalogue in place. The models are
// initialised before the SortModels that take them, which relies on the member order in the
// header. No button is connected here; the owner of the view does that.
VariationsView::VariationsView(FleetCatalogue &catalogue, QWidget *parent)
    : QWidget(parent), m_vars(makeVariationModel(catalogue.vars, this)),
      m_rmVars(makeVariationModel(catalogue.rmVars, this)), m_varsOrder(new SortModel(m_vars, this)),
      m_rmVarsOrder(new SortModel(m_rmVars, this))
{
    m_vars->setObjectName(QStringLiteral("vars"));
    m_rmVars->setObjectName(QStringLiteral("rmVars"));
    // Only the active table gets editable columns; the disabled one is for choosing rows.
    m_vars->setEditableColumns({CatalogueModel::TypeColumn, CatalogueModel::VariationColumn,
                                CatalogueModel::ManufacturerColumn, CatalogueModel::TitleColumn});

    JvOutlookSplitter3 = new QSplitter(Qt::Vertical, this);
    JvOutlookSplitter3->setObjectName(QStringLiteral("JvOutlookSplitter3"));
    JvOutlookSplitter3->setChildrenCollapsible(false);

    JvgDBGrid3 = makeGrid(QStringLiteral("JvgDBGrid3"), m_varsOrder,
                          tr("Enabled variations table\nClick Column header to sort"), this);
    SpeedButton3 = makeButton(QStringLiteral("SpeedButton3"), tr("Disable"),
                              tr("Disable the selected aircraft\n on the table below"));
    JvgGroupBox3 = makeGroup(QStringLiteral("JvgGroupBox3"), tr("Active Variations"), SpeedButton3,
                             JvgDBGrid3, JvOutlookSplitter3);

    JvgDBGrid4 = makeGrid(QStringLiteral("JvgDBGrid4"), m_rmVarsOrder,
                          tr("Disabled variations table.\nClick Column header to sort"), this);
    // No click or key opens an editor in this grid.
    JvgDBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SpeedButton5 = makeButton(QStringLiteral("SpeedButton5"), tr("Enable"),
                              tr("Enable the selected aircraft\n on the table below"));
    JvgGroupBox4 = makeGroup(QStringLiteral("JvgGroupBox4"), tr("Disabled Variations"), SpeedButton5,
                             JvgDBGrid4, JvOutlookSplitter3);

    // The order of these two calls puts the active group on top.
    JvOutlookSplitter3->addWidget(JvgGroupBox3);
    JvOutlookSplitter3->addWidget(JvgGroupBox4);
    JvOutlookSplitter3->setStretchFactor(0, 1);
    JvOutlookSplitter3->setStretchFactor(1, 1);
    // The splitter scales these sizes to the height it has, so equal numbers mean equal halves: of
    // 600 pixels, each group gets about 300, less its share of the handle.
    JvOutlookSplitter3->setSizes({1000, 1000});

    // The return button stands centred above the two groups, whatever the panel's width.
    butRet = makeButton(QStringLiteral("butRet"), tr("Return"),
                        tr("Return to the aircraft\nselection table display."));
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(butRet);
    top->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    // The stretch of 1 gives the splitter all the height the button row does not need.
    layout->addWidget(JvOutlookSplitter3, 1);
}

} // namespace hx
