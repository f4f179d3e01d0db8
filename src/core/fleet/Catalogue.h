// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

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
    int section = 0;  // the section's position in the document's section list
    QByteArray title; // the name the simulator and AI traffic find this variation by
    QByteArray name;  // the section's header as the file holds it now ("fltsim.1", "removed FLTSIM.0")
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
    // Deletes the rows at these positions (any order); the other rows keep their order and serials.
    void removeRows(QList<int> positions);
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
    // Aircraft folders (active or disabled) whose names this system cannot turn into text: Linux shows
    // the bytes that are not UTF-8 (common in a zip made on Windows) as U+FFFD, and the folder cannot be
    // opened under that name. The scan leaves them out and touches nothing in them.
    QStringList unreadableNames;
    // Why the last scan left out aircraft whose aircraft.cfg it found: one message per aircraft, naming
    // the file (unreadable, not single-byte text, read-only and lacking the prolog line).
    QStringList leftOut;
};

// The fields of the two table layouts, in table order. Field names are looked up without regard to letter
// case: "directory" and "Directory" name the same field.
const QStringList &aircraftFields();  // Serial, Directory, type, variation, Manufacturer, Description, Active
const QStringList &variationFields(); // Serial, type, variation, Manufacturer, Description, Section, title
// The position of a field in a layout; -1 when the layout has no such field.
int fieldIndex(const QStringList &fields, QStringView name);
// The fields of each layout, in table order: a field's value is its position in aircraftFields() or
// variationFields().
enum class AircraftField
{
    Serial,
    Directory,
    Type,
    Variation,
    Manufacturer,
    Description,
    Active
};
enum class VariationField
{
    Serial,
    Type,
    Variation,
    Manufacturer,
    Description,
    Section,
    Title
};
// A row's value of a field: int for Serial and Section, bool for Active, QString for Directory, and the
// stored bytes (QByteArray) for the texts of aircraft.cfg.
QVariant fieldValue(const AircraftRow &row, AircraftField field);
QVariant fieldValue(const VariationRow &row, VariationField field);

// The fields a user edits in the fleet and variation grids.
enum class Field
{
    Type,
    Variation,
    Manufacturer,
    Directory, // the aircraft's folder name: not in aircraft.cfg; the aircraft grids only
    Title      // the variation's title: the variation grids only
};
// The field's name as the table layouts and the console's FIELD argument spell it: "type", "variation",
// "Manufacturer", "Directory", "title".
QString fieldName(Field field);
// The field of that name, spelled exactly as fieldName() gives it; nothing for any other name.
std::optional<Field> fieldNamed(QStringView name);
// The key of aircraft.cfg that holds the field ("ui_type", "ui_variation", "ui_manufacturer", "title");
// empty for Directory.
QByteArray keyOf(Field field);
// The row's stored text of a field that aircraft.cfg holds; Directory is not one of them, and an aircraft
// row has no title.
QByteArray &storedText(AircraftRow &row, Field field);
QByteArray &storedText(VariationRow &row, Field field);
const QByteArray &storedText(const AircraftRow &row, Field field);

// Real files write some values in double quotes (ui_type="C172N"), and the simulator shows them without.
// The catalogue keeps the bytes as stored, since edits find sections by them; what the window shows and
// sorts by is the shown text, and an edit of a quoted value stores the new text inside quotes again.
// The shown text of a stored value: one pair of outer double quotes taken off.
QByteArray shownValue(QByteArrayView stored);
// What to store for a text the user typed over the value `previous` (as stored): quoted when that was.
QByteArray storedValue(QByteArrayView shown, QByteArrayView previous);

QByteArray cutToFieldWidth(const QByteArray &text);
QString cutToFieldWidth(const QString &text);

} // namespace hx
