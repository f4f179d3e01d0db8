// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/params/DialRange.h"
#include "core/params/ParamTables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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
// Why a value box cannot show the value a pick read for the key (cleaned, as valuesFromLines gives it):
// it is no number of the key's kind ("0.88 // 1.025", a word, a whole number beyond the dial's reach).
// Plain text for the box's tooltip; nothing when the box can show the value.
std::optional<QString> unshownValueNote(const ParamKey &key, const QString &stored);

// Why a value given for the key from outside the page (the console) is refused, in the page's words
// where it has them: a text no value box could hold (a character its key filter stops, more than nine
// characters), or no number of the key's kind; nothing when a box could hold it (empty included).
std::optional<QString> typedValueProblem(const ParamKey &key, const QString &text);

// Save: the page's keys with their texts as saveSection() writes them, then every line of the old section
// the page does not show, as the document's last section, saved with a backup (throws FileError).
// Answers what was saved, for the status bar.
QString saveValues(AircraftConfig &doc, const ParamPage &page, const QList<QByteArray> &texts);

// The default force-feedback section written into each aircraft of `serials` (Serials of the active
// table) that still lacks it, each saved with a backup, in order; `onWritten` hears of each folder as
// soon as it is written. Each aircraft.cfg is read at the moment it is written, so one that has the
// section by then (a section without entries counts as absent) is left alone and named in `hadSection`,
// however old the list is; one that another program saves between that read and the write is read again.
// An aircraft whose aircraft.cfg is gone or unreadable is passed over (the reason in `passedOver`); one
// that may not be written (read-only, a link) is refused and the run goes on. A save that fails for any
// other reason (a full disk) ends the run: the aircraft after it are not reached. The only FileError that
// leaves this function says that another Hangarix program is changing the fleet; nothing was written then.
struct DefaultsRun
{
    struct Refusal
    {
        QString folder;
        QString reason;
    };
    QStringList written;
    QStringList hadSection;
    QStringList passedOver;
    QList<Refusal> refused;
    QString stoppedAt; // the folder whose save failed; empty when the run went through
    QString failure;   // why it failed
    QStringList notReached;

    bool failed() const { return !refused.isEmpty() || !stoppedAt.isEmpty(); }
};
DefaultsRun writeDefaultsForAll(const FleetCatalogue &catalogue, const FleetPaths &paths,
                                const QList<int> &serials,
                                const std::function<void(const QString &folder)> &onWritten = {});
// What a run that refused or stopped tells the user, line by line (CR LF): each refused aircraft with its
// reason; for a stopped run the failure, the aircraft written and those not reached. Empty for a run
// without either.
QString defaultsRunReport(const DefaultsRun &run);
// What the run did, in one line for the status bar: how many aircraft were given the default section,
// how many were skipped because they had the section by then, and the last aircraft passed over with its
// reason.
QString defaultsRunSummary(const DefaultsRun &run);

} // namespace hx::params
