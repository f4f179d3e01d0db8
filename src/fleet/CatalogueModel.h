#pragma once

#include "fleet/Catalogue.h"

#include <QAbstractTableModel>
#include <QList>

namespace hx {

// The aircraft grids' view of a catalogue table (Aircrafts or rmAircraft). The table keeps the bytes of
// aircraft.cfg; the model decodes them as Windows-1252 for display.
class CatalogueModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        TypeColumn,
        VariationColumn,
        ManufacturerColumn,
        DirectoryColumn,
        ColumnCount
    };

    explicit CatalogueModel(const CatalogueTable<AircraftRow> &table, QObject *parent = nullptr);

    // The catalogue field a column shows ("type", "variation", "Manufacturer", "Directory").
    static QString fieldName(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The row's Serial.
    int serialAt(int row) const;

private:
    friend class ModelReset;
    const CatalogueTable<AircraftRow> &m_table;
};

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
