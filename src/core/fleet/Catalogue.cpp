// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/Catalogue.h"

#include <algorithm>
#include <functional>

namespace hx {

// Defines the fields of the fleet tables and keeps their rows in memory. The two name lists share
// their order with AircraftField and VariationField, so a position found by fieldIndex() stands
// for the same field that fieldValue() reads. Field is the smaller set a user edits, mapped here
// to a column name, a key of aircraft.cfg and a row member. Rows keep values as stored, quotes
// included; shownValue() and storedValue() convert between that form and the shown one.
// CatalogueTable cuts texts, hands out serials and keeps an index from serial to position.
const QStringList &aircraftFields()
{
    static const QStringList fields = {QStringLiteral("Serial"),       QStringLiteral("Directory"),
                                       QStringLiteral("type"),         QStringLiteral("variation"),
                                       QStringLiteral("Manufacturer"), QStringLiteral("Description"),
                                       QStringLiteral("Active")};
    return fields;
}

// The order must match VariationField: "Section", for example, is at position 5 in both.
const QStringList &variationFields()
{
    static const QStringList fields = {QStringLiteral("Serial"),      QStringLiteral("type"),
                                       QStringLiteral("variation"),   QStringLiteral("Manufacturer"),
                                       QStringLiteral("Description"), QStringLiteral("Section"),
                                       QStringLiteral("title")};
    return fields;
}

QString fieldName(Field field)
{
    switch (field) {
    case Field::Type:
        return QStringLiteral("type");
    case Field::Variation:
        return QStringLiteral("variation");
    case Field::Manufacturer:
        return QStringLiteral("Manufacturer");
    case Field::Title:
        return QStringLiteral("title");
    case Field::Directory:
        break;
    }
    return QStringLiteral("Directory");
}

std::optional<Field> fieldNamed(QStringView name)
{
    // Names come from fieldName(), so each spelling is kept in one place. The comparison minds
    // letter case: "title" is found, "Title" is not. A new Field has to be added to this list to
    // be found.
    for (const Field field :
         {Field::Type, Field::Variation, Field::Manufacturer, Field::Directory, Field::Title}) {
        if (name == fieldName(field))
            return field;
    }
    return std::nullopt;
}

QByteArray keyOf(Field field)
{
    switch (field) {
    case Field::Type:
        return QByteArrayLiteral("ui_type");
    case Field::Variation:
        return QByteArrayLiteral("ui_variation");
    case Field::Manufacturer:
        return QByteArrayLiteral("ui_manufacturer");
    case Field::Title:
        return QByteArrayLiteral("title");
    case Field::Directory:
        break;
    }
    return {};
}

namespace {

// Row is deduced with its constness, so one body serves the three storedText() overloads and a
// const row yields a const reference.
template <typename Row> auto &textOf(Row &row, Field field)
{
    switch (field) {
    case Field::Variation:
        return row.variation;
    case Field::Manufacturer:
        return row.manufacturer;
    case Field::Title:
        // AircraftRow has no title member. For it this return is left out at compile time, and
        // Title goes on to the assertion below.
        if constexpr (requires { row.title; })
            return row.title;
        break;
    case Field::Type:
    case Field::Directory:
        break;
    }
    // Callers must not pass Directory, nor Title for an aircraft row: with assertions compiled
    // out, both would yield the type text.
    Q_ASSERT(field == Field::Type);
    return row.type;
}

} // namespace

QByteArray &storedText(AircraftRow &row, Field field)
{
    return textOf(row, field);
}

QByteArray &storedText(VariationRow &row, Field field)
{
    return textOf(row, field);
}

const QByteArray &storedText(const AircraftRow &row, Field field)
{
    return textOf(row, field);
}

int fieldIndex(const QStringList &fields, QStringView name)
{
    for (int i = 0; i < fields.size(); ++i) {
        // Unlike fieldNamed(), this ignores letter case: "DIRECTORY" is found at position 1 of
        // aircraftFields().
        if (QStringView(fields.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant fieldValue(const AircraftRow &row, AircraftField field)
{
    switch (field) {
    case AircraftField::Serial:
        return row.serial;
    case AircraftField::Directory:
        return row.directory;
    case AircraftField::Type:
        return row.type;
    case AircraftField::Variation:
        return row.variation;
    case AircraftField::Manufacturer:
        return row.manufacturer;
    case AircraftField::Description:
        return row.description;
    case AircraftField::Active:
        return row.active;
    }
    // Reached only by a value outside the enumeration, such as a cast of the -1 from fieldIndex();
    // the QVariant is then invalid.
    return {};
}

QVariant fieldValue(const VariationRow &row, VariationField field)
{
    switch (field) {
    case VariationField::Serial:
        return row.serial;
    case VariationField::Type:
        return row.type;
    case VariationField::Variation:
        return row.variation;
    case VariationField::Manufacturer:
        return row.manufacturer;
    case VariationField::Description:
        return row.description;
    case VariationField::Section:
        return row.section;
    case VariationField::Title:
        return row.title;
    }
    return {};
}

namespace {

bool isQuoted(QByteArrayView stored)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one,
    // which would make shownValue() slice a negative length.
    return stored.size() >= 2 && stored.front() == '"' && stored.back() == '"';
}

} // namespace

QByteArray shownValue(QByteArrayView stored)
{
    return (isQuoted(stored) ? stored.sliced(1, stored.size() - 2) : stored).toByteArray();
}

QByteArray storedValue(QByteArrayView shown, QByteArrayView previous)
{
    // Only `previous` decides the quoting; quotes within the typed text are kept as part of it.
    return isQuoted(previous) ? '"' + shown.toByteArray() + '"' : shown.toByteArray();
}

QByteArray cutToFieldWidth(const QByteArray &text)
{
    // A text of 300 bytes keeps its first 255; one of exactly 255 stays whole.
    return text.size() > kFieldWidth ? text.left(kFieldWidth) : text;
}

QString cutToFieldWidth(const QString &text)
{
    return text.size() > kFieldWidth ? text.left(kFieldWidth) : text;
}

namespace {

// The description is left at full length, as it is a memo.
void cutFields(AircraftRow &row)
{
    row.directory = cutToFieldWidth(row.directory);
    row.type = cutToFieldWidth(row.type);
    row.variation = cutToFieldWidth(row.variation);
    row.manufacturer = cutToFieldWidth(row.manufacturer);
}

// The description and the section's header in `name` stay uncut.
void cutFields(VariationRow &row)
{
    row.type = cutToFieldWidth(row.type);
    row.variation = cutToFieldWidth(row.variation);
    row.manufacturer = cutToFieldWidth(row.manufacturer);
    row.title = cutToFieldWidth(row.title);
}

} // namespace

// Serials keep counting across refills, so a serial never names two different rows during a run.
template <typename Row> const Row &CatalogueTable<Row>::append(Row row)
{
    cutFields(row);
    row.serial = m_nextSerial++;
    // Must come before the append: the size at this moment is the position the new row will take,
    // 0 in an empty table.
    m_bySerial.insert(row.serial, int(m_rows.size()));
    m_rows.append(std::move(row));
    // The reference points into the list, so it holds only until rows are next added or removed.
    return m_rows.last();
}

template <typename Row> void CatalogueTable<Row>::removeRows(QList<int> positions)
{
    // Highest position first, so a removal does not shift those still to come. For 1 and 3, row 3
    // goes first; the other way round it would have moved to 2 by its turn.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    // A position given twice would otherwise delete the row that moved into its place. unique()
    // relies on the sort above.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const int position : positions) {
        if (position >= 0 && position < m_rows.size())
            m_rows.removeAt(position);
    }
    // Rows behind a removed one have moved, so the index is rebuilt. The serial counter is left
    // alone, so removed serials are not given out again.
    m_bySerial.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_bySerial.insert(m_rows.at(i).serial, i);
}

// The member templates are defined in a .cpp file, so other files can link only against the row
// types instantiated here.
template class CatalogueTable<AircraftRow>;
template class CatalogueTable<VariationRow>;

} // namespace hx
