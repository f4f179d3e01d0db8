/*
 * Stores catalogue rows in append order and finds them again by serial, with text fields cut to a
 * fixed width on the way in. append() owns its copy of the row, so the caller's texts stay uncut.
 */
#include "fleet/Catalogue.h"

namespace hx {

QByteArray cutToFieldWidth(const QByteArray &text)
{
    return text.size() > kFieldWidth ? text.left(kFieldWidth) : text;
}

QString cutToFieldWidth(const QString &text)
{
    return text.size() > kFieldWidth ? text.left(kFieldWidth) : text;
}

namespace {

void cutFields(AircraftRow &row)
{
    row.directory = cutToFieldWidth(row.directory);
    row.type = cutToFieldWidth(row.type);
    row.variation = cutToFieldWidth(row.variation);
    row.manufacturer = cutToFieldWidth(row.manufacturer);
}

void cutFields(VariationRow &row)
{
    row.type = cutToFieldWidth(row.type);
    row.variation = cutToFieldWidth(row.variation);
    row.manufacturer = cutToFieldWidth(row.manufacturer);
}

} // namespace

// Serials keep counting across refills, so a serial never names two different rows during a run.
template <typename Row> const Row &CatalogueTable<Row>::append(Row row)
{
    cutFields(row);
    row.serial = m_nextSerial++;
    // The size before the append is the new row's position: the first row of a fresh table gets
    // serial 1 at position 0.
    m_bySerial.insert(row.serial, int(m_rows.size()));
    m_rows.append(std::move(row));
    return m_rows.last();
}

// The body of append() is visible in this file alone, so another row type needs its own line here
// to link.
template class CatalogueTable<AircraftRow>;
template class CatalogueTable<VariationRow>;

} // namespace hx
