// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/FleetFilter.h"

#include <QFont>
#include <QSortFilterProxyModel>

namespace hx {

class CatalogueModel;

// The order a grid shows its table in. Until the user clicks a column title the rows stand in the order
// the table holds them, or in name order (see startInNameOrder()); a title click sorts by that column,
// ascending first, then alternating on further clicks of the same title; another title always starts
// ascending. The title of the sorted column is bold. The order is kept through every refill of the table.
// A filter, when set, shows only the rows whose search texts it matches, also after a refill.
class SortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SortModel(CatalogueModel *source, QObject *parent = nullptr);

    // Until the first title click, the rows come in name order (see nameOrderKey()): aircraft by name,
    // whatever the order their folders were listed in.
    void startInNameOrder();
    // What a click on the title of `column` does.
    void titleClick(int column);
    // The font the grid draws its titles in; the sorted column's title is this font in bold.
    void setTitleFont(const QFont &font) { m_titleFont = font; }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows only the rows `filter` matches; an empty filter shows every row.
    void setRowFilter(const FleetFilter &filter);
    const FleetFilter &rowFilter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // Texts compare as stored and respecting letter case: the bytes of aircraft.cfg, without decoding each
    // of them for every comparison of a sort over thousands of rows. The name order compares keys made
    // once per fill of the table.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int m_boldColumn = -1;    // the column whose title is bold; -1 before the first title click
    bool m_nameOrder = false; // rows in name order, until the first title click
    QFont m_titleFont;
    CatalogueModel *m_source;
    FleetFilter m_filter;
};

} // namespace hx
