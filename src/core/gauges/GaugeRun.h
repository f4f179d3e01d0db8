// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "core/gauges/GaugeScan.h"
#include "platform/Outcome.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace hx::gauges {

struct GaugeRunInput
{
    QString simulatorFolder; // the directory box's text as it is now
    FleetPaths fleetPaths;   // the aircraft folders of the last fleet scan
    const FleetCatalogue *catalogue = nullptr;
    bool dryRun = false;                // look and count, change nothing
    std::function<void()> progressStep; // after each aircraft
    // The order the fleet grids show: positions in catalogue->aircrafts and catalogue->rmAircraft. The
    // first aircraft visited gives a missing gauge it holds, and the report lists in visiting order.
    // Without one, the tables' own order (the fleet scan's).
    std::optional<QList<int>> activeOrder;
    std::optional<QList<int>> disabledOrder;
    // Told how many aircraft the scan visits (how many progress steps come), before the first step.
    std::function<void(int aircraft)> progressRange;
};

struct GaugeRunResult
{
    QString gaugesFolder;        // set even when it is missing, for the message; empty when the run found
                                 // no aircraft folder and looked no further
    QString removedGaugesFolder; // likewise
    QString reportPath;
    int foundCount = 0;     // gauge files listed, less the orphans that could not be moved at all
    int movedCount = 0;     // orphans moved into the removed-gauges folder
    int recoveredCount = 0; // gauge files copied into the gauges folder
    int missingCount = 0;   // references no panel could have satisfied, once per panel
    QStringList moved;
    QList<RecoveredGauge> recovered;
    QList<KeptGauge> kept; // recoveries not made: a file of that name was there already
    QList<MissingReference> missing;
    MissingGaugesTable missingGauges;

    int activeCount() const { return foundCount - movedCount + recoveredCount; }
};

// The gauge cleanup: lists the gauges folder, reads the panels of every aircraft folder that holds an
// aircraft.cfg (active and disabled, also those the fleet scan left out, each table's after its rows) and
// of the panel converter's folders, and plans: which used gauges that are absent to bring back, which
// unused gauge files to move into the removed-gauges folder (moved, never deleted), and the report
// missingGauges.xml in the aircraft folder. A real run then makes the moves, the copies and the report,
// in that order; a dry run stops at the plan, with the same result.
// Throws FileError before any file is moved, copied or written when a target cannot be written as it
// stands (see checkRunTargets()), the report cannot be staged or a panel.cfg cannot be read (the
// removed-gauges folder may have been made by then); and when a change fails, with a message that names
// the failure, then every file moved or copied until then (which stay so).
// Missing, with the could-not-find text, when there is no aircraft folder (nothing looked at or changed:
// the window takes the setup fall-back) or no gauges folder (nothing scanned, moved or written; the
// removed-gauges folder may have been made).
Outcome runGaugeCleanup(const GaugeRunInput &input, GaugeRunResult &result);

// Throws FileError when a target the run writes is in the way as it stands: the removed-gauges folder
// is something other than a folder ("Cannot create " + path, as when it cannot be made), or the report
// is a link, a folder or a read-only file. The dry run makes the same checks.
void checkRunTargets(const QString &simulatorFolder, const FleetPaths &paths);

// What the user is told when the gauges folder cannot be found.
MissingFolder missingGaugesFolder(const QString &gaugesFolder);

// The report: the table in the published XML data-packet format of the in-memory tables, plain ASCII.
QByteArray missingGaugesXml(const MissingGaugesTable &table);

} // namespace hx::gauges
