/*
 * Presents an aircraft table to Qt's views as a flat, read-only grid and brackets rebuilds of such
 * tables with model resets. Views ask data() for cells, which it decodes from the table at that
 * moment, so no second copy of the rows has to be kept in step. Code that refills a table holds a
 * ModelReset for as long as the change lasts.
 */
#include "fleet/CatalogueModel.h"

#include "platform/Cp1252.h"

namespace hx {

// Only a reference to the table is kept, so the table must outlive the model.
CatalogueModel::CatalogueModel(const CatalogueTable<AircraftRow> &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{}

QString CatalogueModel::fieldName(int column)
{
    switch (column) {
    case TypeColumn:
        return QStringLiteral("type");
    case VariationColumn:
        return QStringLiteral("variation");
    case ManufacturerColumn:
        return QStringLiteral("Manufacturer");
    case DirectoryColumn:
        return QStringLiteral("Directory");
    default:
        return {};
    }
}

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : m_table.size();
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.size())
        return {};
    const AircraftRow &row = m_table.at(index.row());
    // The serial comes back for this role whatever the column, so a selected cell is enough to
    // identify its row.
    if (role == Qt::UserRole)
        return row.serial;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case TypeColumn:
        return cp1252::decode(row.type);
    case VariationColumn:
        return cp1252::decode(row.variation);
    case ManufacturerColumn:
        return cp1252::decode(row.manufacturer);
    case DirectoryColumn:
        return row.directory;
    default:
        return {};
    }
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == TypeColumn ? QStringLiteral("Aircraft") : fieldName(section);
}

Qt::ItemFlags CatalogueModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

int CatalogueModel::serialAt(int row) const
{
    // 0 can stand for "no such row" because the table's serials start at 1.
    return row >= 0 && row < m_table.size() ? m_table.at(row).serial : 0;
}

ModelReset::ModelReset(QList<CatalogueModel *> models) : m_models(std::move(models))
{
    for (CatalogueModel *model : m_models)
        model->beginResetModel();
}

ModelReset::~ModelReset()
{
    // Views read the row count afresh here, so the tables must be in their final state before this
    // object goes out of scope.
    for (CatalogueModel *model : m_models)
        model->endResetModel();
}

} // namespace hx
