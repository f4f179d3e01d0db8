#pragma once

#include "fleet/Catalogue.h"
#include "fleet/FleetPaths.h"
#include "gauges/GaugeScan.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace hx::gauges {

struct GaugeRunInput
{
    QString simulatorFolder; // the directory box's text as it is now
    FleetPaths fleetPaths;   // the aircraft folders of the last fleet scan
    const FleetCatalogue *catalogue = nullptr;
    bool dryRun = false; // look and count, change nothing
    std::function<void()> progressStep;
};

struct GaugeRunResult
{
    QString gaugesFolder;        // set even when it is missing, for the message
    QString removedGaugesFolder; // likewise
    QString reportPath;
    int foundCount = 0;     // gauge files listed, less the orphans that could not be moved at all
    int movedCount = 0;     // orphans moved into the removed-gauges folder
    int recoveredCount = 0; // gauge files copied into the gauges folder
    int missingCount = 0;   // references no panel could have satisfied, once per panel
    QStringList moved;
    QList<RecoveredGauge> recovered;
    QList<MissingReference> missing;
    MissingGaugesTable missingGauges;

    int activeCount() const { return foundCount - movedCount + recoveredCount; }
};

enum class GaugeRunOutcome
{
    Done,
    NoAircraftFolder, // nothing looked at or changed: the caller takes the setup fall-back
    NoGaugesFolder    // nothing scanned, moved or written (the removed-gauges folder may have been made)
};

// The gauge cleanup: lists the gauges folder, lets the gauge scan find which files the fleet's panels
// use and bring back the used ones that are absent, moves every unused gauge file into the
// removed-gauges folder (moved, never deleted) and replaces the report missingGauges.xml in the aircraft
// folder. Throws FileError when the removed-gauges folder cannot be made ("Cannot create " + path), a
// panel.cfg or a gauge file cannot be read or copied, or the report cannot be written; whatever was moved
// or copied until then stays so.
GaugeRunOutcome runGaugeCleanup(const GaugeRunInput &input, GaugeRunResult &result);

// The summary shown in the message area after a run (mark-up of the message area).
QString gaugeSummaryText(const GaugeRunResult &result);
// The message-area text when the gauges folder cannot be found.
QString couldNotFindGaugesFolderText(const QString &gaugesFolder);

// The report: the table in the published XML data-packet format of the in-memory tables, plain ASCII.
QByteArray missingGaugesXml(const MissingGaugesTable &table);

} // namespace hx::gauges
