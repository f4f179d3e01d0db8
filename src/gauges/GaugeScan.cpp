#include "gauges/GaugeScan.h"

#include "gauges/GaugeFiles.h"
#include "gauges/GaugeNames.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/ParallelFor.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace hx::gauges {

namespace {

const QString kGau = QStringLiteral(".gau");
const QString kCab = QStringLiteral(".cab");
const QString kPanelCfg = QStringLiteral("panel.cfg");

QString cut(const QString &text, int width)
{
    return text.size() > width ? text.left(width) : text;
}

// The panel folders of an aircraft are named as the simulator looks for them: "panel", or "panel."
// followed by the name an aircraft.cfg gives in its panel= entry, in lower case.
bool isPanelFolder(const QString &name)
{
    return name == QLatin1String("panel") || name.startsWith(QLatin1String("panel."));
}

// The panel.cfg of `folder` (the name in any letter case); empty when there is none.
QString panelCfgIn(const QString &folder)
{
    QString path = fs::joinPath(folder, kPanelCfg);
    if (fs::fileExists(path))
        return path;
    path = fs::resolveName(folder, kPanelCfg);
    return fs::fileExists(path) ? path : QString();
}

// The gauge names of a panel.cfg's gauge lines, in file order.
QStringList gaugeNamesIn(const QByteArray &bytes)
{
    QStringList names;
    const QString text = decodePanelText(bytes);
    for (const QStringView line : splitLines(text)) {
        if (!isGaugeLine(line))
            continue;
        if (std::optional<QString> name = gaugeNameOf(line))
            names.append(std::move(*name));
    }
    return names;
}

// One panel.cfg read ahead of its turn: what it names, or why it could not be read.
struct PanelRead
{
    QString path;
    QStringList names;
    QString error;
};

// The panels of one aircraft, and its own gauges folder when it has one.
struct AircraftPanels
{
    QList<PanelRead> panels;
    std::optional<QString> gaugesFolder;
};

PanelRead readPanel(const QString &path)
{
    PanelRead read{path, {}, {}};
    try {
        read.names = gaugeNamesIn(fs::readFile(path));
    } catch (const FileError &e) {
        read.error = e.message();
    }
    return read;
}

// The panels of one aircraft folder in listing order (its folders "panel" and "panel." + anything), and
// its gauges folder (the name in any letter case, the exact one first).
AircraftPanels readAircraftPanels(const QString &aircraftPath)
{
    AircraftPanels aircraft;
    const QString gauges = QStringLiteral("gauges");
    for (const QString &entry : fs::listEntries(aircraftPath)) {
        if (entry.compare(gauges, Qt::CaseInsensitive) == 0 && (!aircraft.gaugesFolder || entry == gauges))
            aircraft.gaugesFolder = fs::withTrailingSeparator(fs::joinPath(aircraftPath, entry));
        if (!isPanelFolder(entry))
            continue;
        const QString path = panelCfgIn(fs::joinPath(aircraftPath, entry));
        if (!path.isEmpty())
            aircraft.panels.append(readPanel(path));
    }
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

// Copies the gauge N.gau, else N.cab, from `folder` into the gauges folder under the name as the panel
// spells it. A recovery copies: the source stays where it is.
bool recoverFromFolder(GaugeScanState &state, const std::optional<QString> &folder, const QString &gaugeName)
{
    if (!folder)
        return false;
    for (const QString &extension : {kGau, kCab}) {
        const QString name = gaugeName + extension;
        const std::optional<QString> source = state.files->findFile(*folder, name);
        if (!source)
            continue;
        state.files->copyInto(*source, state.gaugesFolder, name);
        state.referenced.append(name);
        ++state.recoveredCount;
        state.recovered.append({name, fs::displayPath(*source)});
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

void reportMissing(GaugeScanState &state, const QString &key, const QString &gaugeName,
                   const QString &panelPath, const QString &aircraft)
{
    state.missingGauges.append(gaugeName, fs::displayPath(panelPath), aircraft);
    state.missingReferences.append({gaugeName, fs::displayPath(panelPath), aircraft});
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
    const auto satisfied = [&] {
        state.satisfied.insert(folded);
        state.satisfied.insert(gaugeName);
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
    reportMissing(state, key, gaugeName, panelPath, aircraft);
}

void scanCatalogueTable(GaugeScanState &state, const CatalogueTable<AircraftRow> &table,
                        const QString &baseFolder)
{
    // The folders are listed and the panels read a batch of aircraft at a time on a few threads, so that
    // the waits for the disk overlap; the names are then resolved here, row after row in table order,
    // with the progress step after each row.
    constexpr qsizetype kBatch = 64;
    const QList<AircraftRow> &rows = table.rows();
    std::vector<AircraftPanels> panels;
    for (qsizetype start = 0; start < rows.size(); start += kBatch) {
        const qsizetype count = std::min(kBatch, rows.size() - start);
        panels.assign(count, {});
        parallelFor(
            count,
            [&](qsizetype i) {
                const AircraftRow &row = rows.at(start + i);
                if (!row.directory.isEmpty())
                    panels[i] = readAircraftPanels(fs::joinPath(baseFolder, row.directory));
            },
            4);
        for (qsizetype i = 0; i < count; ++i) {
            const AircraftRow &row = rows.at(start + i);
            if (!panels[i].panels.isEmpty()) {
                const QString aircraft = cp1252::decode(row.type);
                for (const PanelRead &panel : std::as_const(panels[i].panels))
                    resolvePanel(state, panel, aircraft, panels[i].gaugesFolder);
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
    for (const QString &entry : fs::listEntries(converter)) {
        const QString folder = fs::joinPath(converter, entry);
        const QString path = panelCfgIn(folder);
        if (!path.isEmpty())
            resolvePanel(state, readPanel(path), QStringLiteral("fsfsconv"),
                         state.files->findFolder(folder, QStringLiteral("gauges")));
    }
}

} // namespace hx::gauges
