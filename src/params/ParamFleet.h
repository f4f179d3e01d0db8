#pragma once

#include "params/DialRange.h"
#include "params/ParamTables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace hx {
class AircraftConfig;
struct FleetCatalogue;
struct FleetPaths;
} // namespace hx

namespace hx::params {

// What a dial page edits: the section its Save writes, with the header spelt as given, and its keys.
struct ParamPage
{
    QByteArrayView section;
    std::span<const ParamKey> keys;
    bool hasDefaults; // the force-feedback page offers a default section; flight tuning has none
};

const ParamPage &forceFeedbackPage();
const ParamPage &flightTuningPage();
// The page whose section is `name` (letter case ignored), or nothing.
const ParamPage *pageForSection(QStringView name);

// What a page build learns from the whole fleet in one pass: the dial ranges, stretched over the section
// of every active aircraft that has it (a section without entries counts as absent), and the Serials of
// the aircraft without it, in table order. Aircraft whose aircraft.cfg is gone or cannot be read widen
// nothing and are not counted as missing; `problems` says why, one line each.
struct FleetPass
{
    QList<DialRange> ranges;
    QList<int> missing;
    QStringList problems;
};
FleetPass fleetPass(const FleetCatalogue &catalogue, const FleetPaths &paths, const ParamPage &page);

// What a pick puts into the value boxes: for each key, the cleaned value of the first line of the section
// that names it (letter case ignored); empty when the section or the key is absent.
QList<QByteArray> valuesFromLines(std::span<const ParamKey> keys, const QList<QByteArray> &lines);
QList<QByteArray> sectionValues(const AircraftConfig &doc, const ParamPage &page);

// Why a value box text is refused for the key, in the page's words; nothing when it is acceptable (empty
// or a number of the key's kind).
std::optional<QString> valueProblem(const ParamKey &key, const QString &text);

// Save: the page's keys with their texts, then every line of the old section the page does not show,
// written as the document's last section and saved with a backup (throws FileError on failure).
void saveValues(AircraftConfig &doc, const ParamPage &page, const QList<QByteArray> &texts);

// The default force-feedback section written into each aircraft of `serials` (Serials of the active
// table) that can be opened, each saved with a backup. Answers the folders written, in order; aircraft
// whose aircraft.cfg is gone or unreadable are passed over, the reason in `passedOver`. Throws FileError
// when a save fails, after the aircraft before it were written.
struct DefaultsRun
{
    QStringList written;
    QStringList passedOver;
};
DefaultsRun writeDefaultsForAll(const FleetCatalogue &catalogue, const FleetPaths &paths,
                                const QList<int> &serials);

} // namespace hx::params
