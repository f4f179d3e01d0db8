// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gauges/GaugeScan.h"

#include "core/gauges/GaugeFiles.h"
#include "core/gauges/GaugeNames.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/ParallelFor.h"

#include <QFileInfo>

#include <algorithm>
#include <future>
#include <vector>

namespace hx::gauges {

namespace {

const QString kGau = QStringLiteral(".gau");
const QString kCab = QStringLiteral(".cab");
const QString kPanelCfg = QStringLiteral("panel.cfg");
// Aircraft whose panels are read ahead at a time.
constexpr qsizetype kBatch = 256;

QString cut(const QString &text, int width)
{
    return text.size() > width ? text.left(width) : text;
}

// The panel folders of an aircraft: "panel", or "panel." followed by the name a variation gives in its
// panel= entry, in any letter case as the simulator finds them (add-ons ship "Panel" and "PANEL.vfr").
bool isPanelFolder(const QString &name)
{
    return name.compare(QLatin1String("panel"), Qt::CaseInsensitive) == 0 ||
           name.startsWith(QLatin1String("panel."), Qt::CaseInsensitive);
}

// The panel.cfg of `folder` (the name in any letter case); empty when there is none.
QString panelCfgIn(const QString &folder)
{
    const QString path = fs::resolveName(folder, kPanelCfg);
    return fs::fileExists(path) ? path : QString();
}

// One panel.cfg read ahead of its turn: what it names, or why it could not be read.
struct PanelRead
{
    QString path;
    QStringList names;
    QString error;
    std::optional<QStringList> folderEntries; // listed ahead when a recovery may look there
};

// The panels of one aircraft, and its own gauges folder when it has one.
struct AircraftPanels
{
    QList<PanelRead> panels;
    std::optional<QString> gaugesFolder;
    std::optional<QStringList> gaugesEntries; // listed ahead when a recovery may look there
};

// Whether a recovery may look for a name of the panel: a plain name without a ".gau" or ".cab" file in
// the gauges folder when the run began (`listed`: the folded names of those files without extension). The
// folders a recovery looks into are then listed ahead, with the panel, instead of one after the other while
// the names are resolved; a gauge recovered meanwhile only costs a listing that was not needed.
bool mayRecover(const QStringList &names, const QSet<QString> &listed)
{
    for (const QString &name : names) {
        if (classifyGaugeName(name) != GaugeNameKind::Plain)
            continue;
        if (!listed.contains(GaugeNameList::fold(name)))
            return true;
    }
    return false;
}

PanelRead readPanel(const QString &path)
{
    PanelRead read{path, {}, {}, {}};
    try {
        read.names = panelGaugeNames(fs::readFile(path));
    } catch (const FileError &e) {
        read.error = e.message();
    }
    return read;
}

// The panel.cfg of a panel folder, read: opened straight away under its usual name, found in another
// letter case only when there is no file of that name. Nothing when the folder holds no such file.
std::optional<PanelRead> readPanelIn(const QString &folder)
{
    const QString usual = fs::joinPath(folder, kPanelCfg);
    try {
        return PanelRead{usual, panelGaugeNames(fs::readFile(usual)), {}, {}};
    } catch (const FileError &e) {
        if (fs::fileExists(usual))
            return PanelRead{usual, {}, e.message(), {}};
    }
    const QString path = panelCfgIn(folder);
    if (path.isEmpty())
        return std::nullopt;
    return readPanel(path);
}

// The panels of one aircraft folder in listing order (its folders "panel" and "panel." + anything), and
// its gauges folder (the name in any letter case, the exact one first).
AircraftPanels readAircraftPanels(const QString &aircraftPath, const QSet<QString> &listed)
{
    AircraftPanels aircraft;
    bool recovering = false;
    const QString gauges = QStringLiteral("gauges");
    for (const QString &entry : fs::listEntries(aircraftPath).valueOr({})) {
        if (entry.compare(gauges, Qt::CaseInsensitive) == 0 && (!aircraft.gaugesFolder || entry == gauges))
            aircraft.gaugesFolder = fs::withTrailingSeparator(fs::joinPath(aircraftPath, entry));
        if (!isPanelFolder(entry))
            continue;
        std::optional<PanelRead> read = readPanelIn(fs::joinPath(aircraftPath, entry));
        if (!read)
            continue;
        PanelRead &panel = *read;
        if (panel.error.isEmpty() && mayRecover(panel.names, listed)) {
            panel.folderEntries = fs::listEntries(QFileInfo(panel.path).path()).valueOr({});
            recovering = true;
        }
        aircraft.panels.append(std::move(panel));
    }
    if (recovering && aircraft.gaugesFolder)
        aircraft.gaugesEntries = fs::listEntries(*aircraft.gaugesFolder).valueOr({});
    return aircraft;
}

// Resolves the names of a panel read ahead; one that could not be read ends the run here, in its turn.
void resolvePanel(GaugeScanState &state, const PanelRead &panel, const QString &aircraft,
                  const std::optional<QString> &aircraftGauges)
{
    if (!panel.error.isEmpty())
        throw FileError(panel.error);
    for (const QString &name : panel.names)
        resolveReference(state, name, panel.path, aircraft, aircraftGauges);
}

// Plans the copy of the gauge N.gau, else N.cab, from `folder` into the gauges folder under the name as
// the panel spells it. A recovery copies: the source stays where it is.
bool recoverFromFolder(GaugeScanState &state, const std::optional<QString> &folder, const QString &gaugeName)
{
    if (!folder)
        return false;
    for (const QString &extension : {kGau, kCab}) {
        const QString name = gaugeName + extension;
        const std::optional<QString> source = state.files->findFile(*folder, name);
        if (!source)
            continue;
        // A file the listing does not show may stand there under that name: a hidden gauge, perhaps a
        // newer one than this copy, or a link. It stays as it is.
        if (const std::optional<QString> taken = state.files->takenBy(state.gaugesFolder, name)) {
            state.kept.append({*taken, *source});
            return true;
        }
        state.files->noteCopy(state.gaugesFolder, name);
        state.referenced.append(name);
        ++state.recoveredCount;
        state.recovered.append({name, *source});
        return true;
    }
    return false;
}

// A gauge named with its subfolder ("LVLD\B767FMC") is there when that file, with either extension, is
// below the gauges folder. Files in subfolders are never candidates, so nothing else changes.
bool presentInSubfolder(GaugeScanState &state, const QString &gaugeName)
{
    const QStringList parts = gaugeNameComponents(gaugeName);
    std::optional<QString> folder = state.gaugesFolder;
    for (qsizetype i = 0; folder && i + 1 < parts.size(); ++i)
        folder = state.files->findFolder(*folder, parts.at(i));
    if (!folder)
        return false;
    return state.files->findFile(*folder, parts.last() + kGau) ||
           state.files->findFile(*folder, parts.last() + kCab);
}

void reportMissing(GaugeScanState &state, const QString &key, const QString &folded, const QString &gaugeName,
                   const QString &panelPath, const QString &aircraft)
{
    state.missingByName[folded].append(int(state.missingReferences.size()));
    state.missingReferences.append({gaugeName, fs::displayPath(panelPath), aircraft});
    state.struckOut.append(false);
    state.missing.append(key);
}

} // namespace

const MissingGaugesRow &MissingGaugesTable::append(const QString &gaugeName, const QString &directory,
                                                   const QString &aircraft)
{
    m_rows.append({m_nextSerial++, cut(gaugeName, kGaugeFileWidth), cut(directory, kFieldWidth),
                   cut(aircraft, kFieldWidth)});
    return m_rows.constLast();
}

int lookUpGauge(const GaugeNameList &list, const QString &gaugeName)
{
    const int gau = list.indexOf(gaugeName + kGau);
    return gau >= 0 ? gau : list.indexOf(gaugeName + kCab);
}

void resolveReference(GaugeScanState &state, const QString &gaugeName, const QString &panelPath,
                      const QString &aircraft, const std::optional<QString> &aircraftGauges)
{
    // Most references of a fleet name a gauge found before: once in the referenced list, always there.
    // The name as spelt is tried before its folded form, which costs a new string.
    if (state.satisfied.contains(gaugeName))
        return;
    const QString folded = GaugeNameList::fold(gaugeName);
    if (state.satisfied.contains(folded)) {
        state.satisfied.insert(gaugeName);
        return;
    }
    // A gauge reported missing for an earlier panel and brought back now is not missing for that panel.
    const auto satisfied = [&] {
        state.satisfied.insert(folded);
        state.satisfied.insert(gaugeName);
        for (const int earlier : state.missingByName.take(folded))
            state.struckOut[earlier] = true;
    };
    const GaugeNameKind kind = classifyGaugeName(gaugeName);
    if (kind == GaugeNameKind::Plain) {
        // A file an earlier reference took is found in the referenced list, so that its other spelling
        // (Alpha.cab beside Alpha.gau) stays a candidate.
        bool present = lookUpGauge(state.referenced, gaugeName) >= 0;
        if (!present) {
            if (const int found = lookUpGauge(state.candidates, gaugeName); found >= 0) {
                state.referenced.append(state.candidates.at(found));
                state.candidates.removeAt(found);
                present = true;
            }
        }
        if (present) {
            satisfied();
            return;
        }
    } else if (kind == GaugeNameKind::InSubfolder && presentInSubfolder(state, gaugeName)) {
        satisfied();
        return;
    }

    const QString key = gaugeName + panelPath;
    if (state.missing.contains(key))
        return; // this panel has reported this name already

    // Only a plain name is looked for elsewhere: a name that would leave its folder never becomes a path.
    if (kind == GaugeNameKind::Plain) {
        const QString panelFolder = fs::withTrailingSeparator(QFileInfo(panelPath).path());
        if (recoverFromFolder(state, state.removedGaugesFolder, gaugeName) ||
            recoverFromFolder(state, panelFolder, gaugeName) ||
            recoverFromFolder(state, aircraftGauges, gaugeName)) {
            satisfied();
            return;
        }
    }
    reportMissing(state, key, folded, gaugeName, panelPath, aircraft);
}

QList<MissingReference> missingAfterScan(const GaugeScanState &state)
{
    QList<MissingReference> missing;
    missing.reserve(state.missingReferences.size());
    for (qsizetype i = 0; i < state.missingReferences.size(); ++i) {
        if (!state.struckOut.at(i))
            missing.append(state.missingReferences.at(i));
    }
    return missing;
}

MissingGaugesTable missingGaugesTable(const QList<MissingReference> &missing)
{
    MissingGaugesTable table;
    for (const MissingReference &reference : missing)
        table.append(reference.gaugeName, reference.panelPath, reference.aircraft);
    return table;
}

void scanAircraft(GaugeScanState &state, const QList<AircraftVisit> &visits)
{
    // The folders are listed and the panels read a batch of aircraft at a time on a few threads, so that
    // the waits for the disk overlap, and the next batch is read while this one is resolved. The names
    // are resolved here only, one aircraft after the other in the order given, with the progress step
    // after each. The readers touch nothing of the run's state but the names listed in the gauges folder,
    // which stay as they are for the whole scan.
    const QSet<QString> &listed = state.listedNames;
    const auto readBatch = [&visits, &listed](qsizetype start) {
        std::vector<AircraftPanels> batch(std::min(kBatch, visits.size() - start));
        parallelFor(
            qsizetype(batch.size()),
            [&](qsizetype i) { batch[i] = readAircraftPanels(visits.at(start + i).folder, listed); }, 2);
        return batch;
    };
    std::future<std::vector<AircraftPanels>> next;
    if (!visits.isEmpty())
        next = std::async(std::launch::async, readBatch, 0);
    for (qsizetype start = 0; start < visits.size(); start += kBatch) {
        const std::vector<AircraftPanels> panels = next.get();
        if (start + kBatch < visits.size())
            next = std::async(std::launch::async, readBatch, start + kBatch);
        const qsizetype count = qsizetype(panels.size());
        for (qsizetype i = 0; i < count; ++i) {
            const AircraftPanels &read = panels[i];
            if (read.gaugesEntries)
                state.files->seed(*read.gaugesFolder, *read.gaugesEntries);
            for (const PanelRead &panel : read.panels) {
                if (panel.folderEntries)
                    state.files->seed(QFileInfo(panel.path).path(), *panel.folderEntries);
                resolvePanel(state, panel, visits.at(start + i).aircraft, read.gaugesFolder);
            }
            if (state.progressStep)
                state.progressStep();
        }
    }
}

void scanFsfsconvFolder(GaugeScanState &state, const QString &aircraftFolder)
{
    const QString converter =
        fs::withTrailingSeparator(fs::resolveName(aircraftFolder, QStringLiteral("fsfsconv")));
    for (const QString &entry : fs::listEntries(converter).valueOr({})) {
        const QString folder = fs::joinPath(converter, entry);
        if (const std::optional<PanelRead> panel = readPanelIn(folder))
            resolvePanel(state, *panel, QStringLiteral("fsfsconv"),
                         state.files->findFolder(folder, QStringLiteral("gauges")));
    }
}

} // namespace hx::gauges
