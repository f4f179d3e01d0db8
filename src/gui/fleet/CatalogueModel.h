// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace hx {

// A grid's view of a catalogue table. The table keeps the bytes of aircraft.cfg; the model decodes them
// as Windows-1252 for display. Columns are fields of the table, named as the table names them; the
// column of `type` is titled "Aircraft", every other column by its field name.
class CatalogueModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The columns both kinds of grid share, and the fourth of each kind.
    enum Column
    {
        TypeColumn,
        VariationColumn,
        ManufacturerColumn,
        DirectoryColumn,              // the aircraft grids'
        TitleColumn = DirectoryColumn // the variation grids'
    };
    // The value a sort compares: the shown bytes of a text (see shownValue()), the name of a folder.
    static constexpr int SortRole = Qt::UserRole + 1;

    // The field a column shows ("type", "variation", "Manufacturer", "Directory", "title").
    QString fieldName(int column) const { return m_columns.value(column); }
    // The same as the field a user edits.
    Field field(int column) const { return fieldNamed(fieldName(column)).value_or(Field::Type); }
    // The column that shows a field (looked up without regard to letter case); -1 when none does.
    int columnOf(QStringView field) const { return fieldIndex(m_columns, field); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The row's Serial; 0 for a row out of range.
    int serialAt(int row) const;

    // Columns the user may edit in place. An edit does not change the table: it is handed to the page
    // as cellEdited() once the editor has closed, and the page changes the table when the file holds the
    // new text.
    void setEditableColumns(QList<int> columns) { m_editable = std::move(columns); }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Tells the grids that the table row at `row` changed.
    void rowChanged(int row);

    // The row's folded texts that the filter box looks through (see searchTextOf()). Kept from one fill
    // of the table to the next, so that a keystroke in the filter box folds nothing. Empty for tables
    // the box does not filter.
    QStringView searchText(int row) const;
    // The row's key in name order (see nameOrderKey()), made once per fill of the table like the search
    // texts.
    QStringView nameKey(int row) const;

Q_SIGNALS:
    // The user changed the cell of `column` in the row with this serial from `oldText` (the cell's value
    // when the edit began) to `newText`. Queued: the grid has finished its edit when this arrives.
    void cellEdited(int serial, int column, const QString &oldText, const QString &newText);

protected:
    CatalogueModel(QStringList columns, QObject *parent);
    virtual int tableSize() const = 0;
    virtual int serialOf(int row) const = 0;
    // The row's value of the field shown in the column (see fieldValue()).
    virtual QVariant value(int row, int column) const = 0;
    // The row's search text; nothing for a table without one.
    virtual std::optional<QString> foldedRow(int row) const = 0;

protected Q_SLOTS:
    // The table was filled anew: its search texts are folded once, now.
    void resetInternalData() override;

private:
    friend class ModelReset;
    void foldAllRows() const;
    QString nameKeyOf(int row) const;

    QStringList m_columns;
    QList<int> m_editable;
    mutable QStringList m_searchTexts; // by table row
    mutable QStringList m_nameKeys;    // by table row; empty until a sort asks
};

// The model over one table: Aircrafts or rmAircraft (AircraftRow), Vars or rmVars (VariationRow).
template <typename Row> class TableModel final : public CatalogueModel
{
public:
    TableModel(const CatalogueTable<Row> &table, const QStringList &columns, QObject *parent = nullptr);

protected:
    int tableSize() const override { return m_table.size(); }
    int serialOf(int row) const override { return m_table.at(row).serial; }
    QVariant value(int row, int column) const override;
    std::optional<QString> foldedRow(int row) const override;

private:
    const CatalogueTable<Row> &m_table;
    QList<int> m_fields; // the table field of each column
};

using AircraftModel = TableModel<AircraftRow>;
using VariationModel = TableModel<VariationRow>;

// The grids' columns: the aircraft grids show the folder too, the variation grids do not.
AircraftModel *makeAircraftModel(const CatalogueTable<AircraftRow> &table, QObject *parent);
VariationModel *makeVariationModel(const CatalogueTable<VariationRow> &table, QObject *parent);

// Detaches the grids from their tables while the tables are rebuilt, so that they neither repaint nor
// notify for each row, and attaches them again on every way out, a thrown FileError included.
class ModelReset
{
public:
    explicit ModelReset(QList<CatalogueModel *> models);
    ~ModelReset();
    ModelReset(const ModelReset &) = delete;
    ModelReset &operator=(const ModelReset &) = delete;

private:
    QList<CatalogueModel *> m_models;
};

} // namespace hx
