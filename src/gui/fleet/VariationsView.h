// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"

#include <QWidget>

class QAbstractButton;
class QGroupBox;
class QSplitter;
class QTableView;

namespace hx {

class CatalogueModel;
class SortModel;

// The variations view, content of the tool panel nt1: the active variations of one aircraft above its
// disabled ones, with the Disable and Enable buttons and the return to the fleet view.
class VariationsView : public QWidget
{
    Q_OBJECT
public:
    explicit VariationsView(FleetCatalogue &catalogue, QWidget *parent = nullptr);

    CatalogueModel *vars() const { return m_vars; }
    CatalogueModel *rmVars() const { return m_rmVars; }
    SortModel *varsOrder() const { return m_varsOrder; }
    SortModel *rmVarsOrder() const { return m_rmVarsOrder; }

    QGroupBox *JvgGroupBox3;       // "Active Variations"
    QGroupBox *JvgGroupBox4;       // "Disabled Variations"
    QSplitter *JvOutlookSplitter3; // between the two groups
    QTableView *JvgDBGrid3;        // over Vars, editable
    QTableView *JvgDBGrid4;        // over rmVars
    QAbstractButton *SpeedButton3; // "Disable"
    QAbstractButton *SpeedButton5; // "Enable"
    QAbstractButton *butRet;       // back to the fleet view

private:
    CatalogueModel *m_vars;
    CatalogueModel *m_rmVars;
    SortModel *m_varsOrder;
    SortModel *m_rmVarsOrder;
};

} // namespace hx
