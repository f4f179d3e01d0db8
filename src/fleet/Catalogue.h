#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace hx {

// Text fields of the catalogue hold at most this many characters (single-byte text: bytes).
constexpr int kFieldWidth = 255;

// One aircraft folder (tables Aircrafts and rmAircraft). Texts are the bytes stored in aircraft.cfg.
struct AircraftRow
{
    int serial = 0;
    QString directory; // the folder name, one path component
    QByteArray type;
    QByteArray variation;
    QByteArray manufacturer;
    QByteArray description; // memo: any length
    bool active = true;
};

// One variation section of the aircraft in the variations view (tables Vars and rmVars).
struct VariationRow
{
    int serial = 0;
    QByteArray type;
    QByteArray variation;
    QByteArray manufacturer;
    QByteArray description;
    int section = 0; // the section's position in the document's section list
};

// An in-memory table: rows in append order, each with a serial the table gives on append and that is
// unique for the whole run.
template <typename Row> class CatalogueTable
{
public:
    const QList<Row> &rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const Row &at(int i) const { return m_rows.at(i); }
    Row &operator[](int i) { return m_rows[i]; }

    // Appends the row with a fresh serial, text fields cut to their width. Returns the stored row.
    const Row &append(Row row);
    void clear()
    {
        m_rows.clear();
        m_bySerial.clear();
    }
    // The position of the row with that serial; -1 when no row has it.
    int indexOfSerial(int serial) const { return m_bySerial.value(serial, -1); }

private:
    QList<Row> m_rows;
    QHash<int, int> m_bySerial;
    int m_nextSerial = 1;
};

// An entry of the aircraft list: the "ui_type" text of the aircraft and the serial of its row.
struct AircraftListEntry
{
    QByteArray text;
    int serial = 0;
};

// The fleet catalogue for the whole run.
struct FleetCatalogue
{
    CatalogueTable<AircraftRow> aircrafts;  // active aircraft
    CatalogueTable<AircraftRow> rmAircraft; // disabled aircraft
    CatalogueTable<VariationRow> vars;
    CatalogueTable<VariationRow> rmVars;
    QList<AircraftListEntry> aircraftList; // lstCrafts, in the order added; the list box sorts
};

QByteArray cutToFieldWidth(const QByteArray &text);
QString cutToFieldWidth(const QString &text);

} // namespace hx
