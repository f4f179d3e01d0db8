// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/SortModel.h"

#include "gui/fleet/CatalogueModel.h"

namespace hx {

SortModel::SortModel(CatalogueModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setSortCaseSensitivity(Qt::CaseSensitive);
    setSortRole(CatalogueModel::SortRole);
    // Sorted again after every refill and edit, so the chosen order survives each fleet scan.
    setDynamicSortFilter(true);
}

void SortModel::startInNameOrder()
{
    m_nameOrder = true;
    sort(CatalogueModel::TypeColumn, Qt::AscendingOrder);
}

void SortModel::titleClick(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    const int previous = m_boldColumn;
    m_boldColumn = column;
    if (previous >= 0 && previous < columnCount())
        Q_EMIT headerDataChanged(Qt::Horizontal, previous, previous);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    const bool descending = !m_nameOrder && sortColumn() == column && sortOrder() == Qt::AscendingOrder;
    const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_nameOrder && sortColumn() == column && sortOrder() == order) {
        // The name order stands on this column already: sorted again by the user's rule.
        m_nameOrder = false;
        invalidate();
        return;
    }
    m_nameOrder = false;
    sort(column, order);
}

QVariant SortModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::FontRole && orientation == Qt::Horizontal && section == m_boldColumn) {
        QFont font = m_titleFont;
        font.setBold(true);
        return font;
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void SortModel::setRowFilter(const FleetFilter &filter)
{
    if (filter == m_filter)
        return; // a blank typed or taken back changes no row
    m_filter = filter;
    invalidateFilter();
}

// A containment test per row on texts folded when the table was filled: a keystroke folds nothing.
bool SortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return m_filter.isEmpty() || sourceParent.isValid() || m_filter.matches(m_source->searchText(sourceRow));
}

bool SortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_nameOrder)
        return m_source->nameKey(left.row()) < m_source->nameKey(right.row());
    const QVariant a = left.data(CatalogueModel::SortRole);
    const QVariant b = right.data(CatalogueModel::SortRole);
    switch (a.typeId()) {
    case QMetaType::QByteArray:
        return a.toByteArray() < b.toByteArray();
    case QMetaType::QString:
        return a.toString().compare(b.toString(), Qt::CaseSensitive) < 0;
    case QMetaType::Int:
        return a.toInt() < b.toInt();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}

} // namespace hx
