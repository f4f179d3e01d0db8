// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace hx {

// Text folded for finding aircraft: lower case (full case folding), accents taken off ("Bölkow" and
// "BOLKOW" both fold to "bolkow"), compatibility forms spelled out ("ﬁ" is "fi"). Letters that carry no
// accent to take off are spelled the way a keyboard without them writes them: ß "ss", æ "ae", œ "oe",
// ø "o", ð "d", þ "th".
QString foldForSearch(QStringView text);
// The same for text stored in aircraft.cfg (Windows-1252 bytes), through a table built once.
QString foldStoredForSearch(QByteArrayView stored);

// What the filter looks through in one aircraft: its aircraft (type), variation, manufacturer and folder,
// folded, one field a line, so that no word matches across two fields.
QString searchTextOf(const AircraftRow &row);

// The filter a user types over the fleet lists: words separated by blanks, each folded. A row is shown
// when every word is part of its folded fields; a filter without words shows every row.
class FleetFilter
{
public:
    FleetFilter() = default;
    explicit FleetFilter(QStringView text);

    bool isEmpty() const { return m_words.isEmpty(); }
    const QStringList &words() const { return m_words; }
    // Whether a row with this search text (see searchTextOf()) is shown.
    bool matches(QStringView searchText) const;
    bool matches(const AircraftRow &row) const { return isEmpty() || matches(searchTextOf(row)); }

    bool operator==(const FleetFilter &other) const { return m_words == other.m_words; }

private:
    QStringList m_words;
};

} // namespace hx
