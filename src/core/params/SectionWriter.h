// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/params/ParamTables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <span>

namespace hx {
class AircraftConfig;
}

namespace hx::params {

// The boxes as section lines: one "key=text" line per parameter, in table order, each with its value box's
// text exactly as shown (an empty box gives "key="). `texts` holds one text per key. Save writes only
// some of them (see saveSection).
QList<QByteArray> sectionBody(std::span<const ParamKey> keys, const QList<QByteArray> &texts);

// The lines of a section that a dial page does not show, in their order and exactly as stored: entries
// whose name is none of the page's keys, and bare lines.
QList<QByteArray> carriedLines(std::span<const ParamKey> keys, const QList<QByteArray> &sectionLines);

// Replaces the section `name` by `body`, as the document's last section with its header spelled as
// given. Comment and blank lines of the body do not survive.
void writeSection(AircraftConfig &doc, QByteArrayView name, const QList<QByteArray> &body);

// What Save does to a dial page's section: the page's keys with their box texts, then every line of the
// old section the page does not show, so settings the page knows nothing about are never lost. An empty
// text writes "key=" only for a key the old section held, and keeps the old line when its value is no
// number of its kind (the page could not show it); a key the section lacked is written only with a
// value. Nothing is written when the file lacks the section and no text is set.
void saveSection(AircraftConfig &doc, QByteArrayView name, std::span<const ParamKey> keys,
                 const QList<QByteArray> &texts);

} // namespace hx::params
