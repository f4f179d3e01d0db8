// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"
#include "core/gauges/GaugeNameList.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace hx::gauges {

class GaugeFiles;

// Widths of the report's text fields.
constexpr int kGaugeFileWidth = 20;

// One reference no panel could have satisfied (table MissingGauges).
struct MissingGaugesRow
{
    int serial = 0;
    QString gaugeFile; // the gauge name, cut to its first 20 characters
    QString directory; // the full path of the panel.cfg that holds the reference
    QString aircraft;  // the aircraft's type, or "fsfsconv"
};

// The report table of one run: rows in the order appended, serials from 1.
class MissingGaugesTable
{
public:
    const MissingGaugesRow &append(const QString &gaugeName, const QString &directory,
                                   const QString &aircraft);
    const QList<MissingGaugesRow> &rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }
    int nextSerial() const { return m_nextSerial; }

private:
    QList<MissingGaugesRow> m_rows;
    int m_nextSerial = 1;
};

// A gauge file brought back into the gauges folder, and where it came from.
struct RecoveredGauge
{
    QString name;
    QString source; // full path of the file copied
};

// A gauge a recovery would have copied into the gauges folder, had a file of that name not been there
// already (hidden, or a link): the file there is kept, and the copy is not made.
struct KeptGauge
{
    QString name;   // the name of the file in the gauges folder, as stored
    QString source; // full path of the file that was not copied
};

// An aircraft folder whose panels the scan reads, and the aircraft's name in the report.
struct AircraftVisit
{
    QString folder;
    QString aircraft;
};

// A reference that stays unsatisfied, with the whole gauge name (the table keeps only 20 characters).
struct MissingReference
{
    QString gaugeName;
    QString panelPath;
    QString aircraft;
};

// What one cleanup run knows while it looks at the panels. Made and discarded by the run.
struct GaugeScanState
{
    GaugeFiles *files = nullptr;
    QString gaugesFolder;        // with trailing separator
    QString removedGaugesFolder; // with trailing separator
    GaugeNameList candidates;    // gauge files of the gauges folder no panel has named yet
    GaugeNameList referenced;    // gauge files a panel names and that are in the gauges folder
    GaugeNameList missing;       // gauge name + panel.cfg path of every reference reported missing
    QSet<QString> satisfied;     // gauge names known to be present (as spelt and folded)
    QSet<QString> listedNames;   // folded names of the ".gau" and ".cab" files listed in the gauges folder
    int recoveredCount = 0;
    QList<RecoveredGauge> recovered;
    QList<KeptGauge> kept;
    // Every reference found missing in its turn, in visiting order. A later panel may bring the gauge back
    // (its own folder holds a copy): the earlier references are then satisfied after all and are struck
    // out, found through the gauge's folded name.
    QList<MissingReference> missingReferences;
    QList<bool> struckOut;                    // beside missingReferences
    QHash<QString, QList<int>> missingByName; // folded gauge name -> its references not struck out
    std::function<void()> progressStep;       // after each aircraft
};

// Reads the panels of the aircraft in `visits`, one after the other in that order: the folders "panel"
// and "panel.<anything>" (in any letter case) of each aircraft. Calls the progress step after each.
void scanAircraft(GaugeScanState &state, const QList<AircraftVisit> &visits);
// Reads the panel.cfg of every subfolder of the panel converter's folder "fsfsconv" in the aircraft
// folder (a panel.cfg right in that folder is not one of them).
void scanFsfsconvFolder(GaugeScanState &state, const QString &aircraftFolder);
// One gauge name of one panel: found in the gauges folder, brought back from where it may lie, or
// reported once per panel.
void resolveReference(GaugeScanState &state, const QString &gaugeName, const QString &panelPath,
                      const QString &aircraft, const std::optional<QString> &aircraftGauges);
// The references that stay missing once every panel was read, in visiting order, and the report's table of
// them (serials from 1).
QList<MissingReference> missingAfterScan(const GaugeScanState &state);
MissingGaugesTable missingGaugesTable(const QList<MissingReference> &missing);
// The position in `list` of the name's ".gau" file, else of its ".cab" file; -1 when neither is there.
int lookUpGauge(const GaugeNameList &list, const QString &gaugeName);

} // namespace hx::gauges
