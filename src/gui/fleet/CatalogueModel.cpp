// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/CatalogueModel.h"

#include "core/fleet/FleetFilter.h"
#include "core/fleet/NameOrder.h"
#include "platform/Cp1252.h"

#include <type_traits>

namespace hx {

namespace {

// Presents a catalogue table of aircraft or variations through Qt's table model interface. The
// base class answers the grid's calls and asks the template for the table size, serials and field
// values; byte texts are decoded on the way out. Two caches, search texts and name keys, are
// indexed by table row, so they must follow each change of the table: a refill goes through
// ModelReset and resetInternalData(), a single changed row through rowChanged(). A user's edit
// leaves as a queued signal and does not touch the table here.
const QStringList kAircraftColumns = {fieldName(Field::Type), fieldName(Field::Variation),
                                      fieldName(Field::Manufacturer), fieldName(Field::Directory)};
const QStringList kVariationColumns = {fieldName(Field::Type), fieldName(Field::Variation),
                                       fieldName(Field::Manufacturer), fieldName(Field::Title)};

// The pointer is a tag whose type picks the field layout by overload; it is not dereferenced, so
// the TableModel constructor can pass null.
const QStringList &fieldsOf(const AircraftRow *)
{
    return aircraftFields();
}
const QStringList &fieldsOf(const VariationRow *)
{
    return variationFields();
}

} // namespace

CatalogueModel::CatalogueModel(QStringList columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{}

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : tableSize();
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= tableSize())
        return {};
    // The serial is the same in whichever column it is asked for, so a caller can use any index of
    // the row.
    if (role == Qt::UserRole)
        return serialAt(index.row());
    if (role != SortRole && role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = value(index.row(), index.column());
    if (v.typeId() != QMetaType::QByteArray)
        return v;
    // SortRole hands out the shown bytes undecoded, while display and edit get decoded text.
    // Values that are not byte arrays were returned above, alike for all three roles.
    const QByteArray shown = shownValue(v.toByteArray());
    return role == SortRole ? QVariant(shown) : QVariant(cp1252::decode(shown));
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
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return m_editable.contains(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

// Returning true means the edit was accepted, not stored: the cell goes on showing the old text
// until the receiver of cellEdited() changes the table and calls rowChanged().
bool CatalogueModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString oldText = data(index, Qt::EditRole).toString();
    const QString newText = value.toString();
    if (newText == oldText)
        return true; // left without a change: nothing to write
    // The serial goes into the signal instead of the row, because the table may be refilled before
    // the queued call runs. The lambda copies its values for the same reason.
    const int serial = serialAt(index.row());
    const int column = index.column();
    QMetaObject::invokeMethod(
        this, [=, this] { Q_EMIT cellEdited(serial, column, oldText, newText); }, Qt::QueuedConnection);
    return true;
}

void CatalogueModel::rowChanged(int row)
{
    if (row < 0 || row >= tableSize())
        return;
    // Both caches are brought up to date before dataChanged(), since a receiver may read them
    // while it handles the signal. A cache that is still empty has no entry to replace and is
    // filled on first use.
    if (row < m_searchTexts.size())
        m_searchTexts[row] = foldedRow(row).value_or(QString());
    if (row < m_nameKeys.size())
        m_nameKeys[row] = nameKeyOf(row);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// The view returned points into the cache, so it must not be kept across a refill or a change of
// the row.
QStringView CatalogueModel::searchText(int row) const
{
    if (row < 0 || row >= tableSize())
        return {};
    // Also for a table filled before the model was made.
    if (m_searchTexts.size() != tableSize())
        foldAllRows();
    return m_searchTexts.at(row);
}

QString CatalogueModel::nameKeyOf(int row) const
{
    // Variation grids have no folder column; columnOf() then gives -1 and the folder part of the
    // key is empty. The hx:: is needed because the member fieldName(int) hides the free function.
    const int folder = columnOf(hx::fieldName(Field::Directory));
    return nameOrderKey(data(index(row, TypeColumn)).toString(),
                        folder >= 0 ? data(index(row, folder)).toString() : QString());
}

QStringView CatalogueModel::nameKey(int row) const
{
    if (row < 0 || row >= tableSize())
        return {};
    // The size comparison notices a cache that was not filled yet. A refill with the same number
    // of rows is caught by resetInternalData(), which empties the cache.
    if (m_nameKeys.size() != tableSize()) {
        m_nameKeys.clear();
        m_nameKeys.reserve(tableSize());
        for (int i = 0; i < tableSize(); ++i)
            m_nameKeys.append(nameKeyOf(i));
    }
    return m_nameKeys.at(row);
}

// Qt calls this from endResetModel(), when the table already holds its new rows. Name keys are
// just dropped and wait for the next request.
void CatalogueModel::resetInternalData()
{
    m_nameKeys.clear();
    m_searchTexts.clear();
    // Row 0 serves as a probe for whether this kind of table has search texts at all, so the size
    // must be checked first.
    if (tableSize() > 0 && foldedRow(0))
        foldAllRows();
}

void CatalogueModel::foldAllRows() const
{
    m_searchTexts.clear();
    m_searchTexts.reserve(tableSize());
    for (int row = 0; row < tableSize(); ++row)
        m_searchTexts.append(foldedRow(row).value_or(QString()));
}

int CatalogueModel::serialAt(int row) const
{
    return row >= 0 && row < tableSize() ? serialOf(row) : 0;
}

// The table is held by reference and must outlive the model. Column names are resolved to field
// positions once here, so value() needs no name lookup.
template <typename Row>
TableModel<Row>::TableModel(const CatalogueTable<Row> &table, const QStringList &columns, QObject *parent)
    : CatalogueModel(columns, parent), m_table(table)
{
    const QStringList &fields = fieldsOf(static_cast<const Row *>(nullptr));
    for (const QString &column : columns)
        m_fields.append(fieldIndex(fields, column));
}

template <typename Row> QVariant TableModel<Row>::value(int row, int column) const
{
    // The default of -1 also covers a column number beyond the list.
    const int field = m_fields.value(column, -1); // the field's position in its layout
    if (field < 0)
        return {};
    if constexpr (std::is_same_v<Row, AircraftRow>)
        return fieldValue(m_table.at(row), AircraftField(field));
    else
        return fieldValue(m_table.at(row), VariationField(field));
}

template <typename Row> std::optional<QString> TableModel<Row>::foldedRow(int row) const
{
    if constexpr (std::is_same_v<Row, AircraftRow>)
        return searchTextOf(m_table.at(row));
    else
        return std::nullopt;
}

// The template's bodies are in this source file, so both instances are made here for other files
// to link against.
template class TableModel<AircraftRow>;
template class TableModel<VariationRow>;

AircraftModel *makeAircraftModel(const CatalogueTable<AircraftRow> &table, QObject *parent)
{
    return new AircraftModel(table, kAircraftColumns, parent);
}

VariationModel *makeVariationModel(const CatalogueTable<VariationRow> &table, QObject *parent)
{
    return new VariationModel(table, kVariationColumns, parent);
}

// The list is kept so that the destructor ends the reset on the same models. The tables may be
// changed only between the two calls.
ModelReset::ModelReset(QList<CatalogueModel *> models) : m_models(std::move(models))
{
    for (CatalogueModel *model : m_models)
        model->beginResetModel();
}

ModelReset::~ModelReset()
{
    for (CatalogueModel *model : m_models)
        model->endResetModel();
}

} // namespace hx
