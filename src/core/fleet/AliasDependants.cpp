// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/AliasDependants.h"

#include "core/fleet/FolderAlias.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/ParallelFor.h"

#include <QObject>
#include <QSet>

#include <algorithm>
#include <vector>

namespace hx {

namespace {

// The .cfg that says a folder's alias, by the folder's kind ("Panel.IFR" holds panel.cfg); empty for a
// folder of no such kind.
QString aliasCfgOf(const QString &entry)
{
    for (const QLatin1String kind :
         {QLatin1String("panel"), QLatin1String("sound"), QLatin1String("model")}) {
        if (entry.startsWith(kind, Qt::CaseInsensitive))
            return QString(kind) + QLatin1String(".cfg");
    }
    return {};
}

bool isAircraftCfg(const QString &entry)
{
    return entry.compare(QLatin1String("aircraft.cfg"), Qt::CaseInsensitive) == 0;
}

// The dependants among the folders of one active aircraft. `leaving`: the folded names of the aircraft
// being disabled.
QList<AliasDependant> dependantsIn(const FleetPaths &paths, const QString &aircraft,
                                   const QSet<QString> &leaving)
{
    QList<AliasDependant> found;
    const QString aircraftPath = fs::joinPath(paths.aircraftFolder, aircraft);
    const QStringList entries = fs::listEntries(aircraftPath).valueOr({});
    // A folder without aircraft.cfg (the panel converter's, say) is no aircraft the simulator shows.
    if (std::none_of(entries.cbegin(), entries.cend(), isAircraftCfg))
        return found;
    for (const QString &entry : entries) {
        const QString cfgName = aliasCfgOf(entry);
        if (cfgName.isEmpty())
            continue;
        const std::optional<FolderAlias> alias = folderAlias(fs::joinPath(aircraftPath, entry), cfgName,
                                                             paths.aircraftFolder, paths.simulatorFolder);
        if (!alias)
            continue;
        const QString into = aliasedAircraft(*alias, paths.aircraftFolder);
        if (!into.isEmpty() && leaving.contains(into.toCaseFolded()))
            found.append({aircraft, entry, alias->value, into});
    }
    return found;
}

} // namespace

QList<AliasDependant> aliasDependants(const FleetPaths &paths, const QStringList &disabling)
{
    QSet<QString> leaving;
    for (const QString &folder : disabling)
        leaving.insert(folder.toCaseFolded());
    if (leaving.isEmpty())
        return {};
    const QStringList active = fs::listEntries(paths.aircraftFolder).valueOr({});
    // The folders are listed and their .cfg files read on a few threads, so that the waits for the disk
    // overlap on a big fleet; each aircraft's findings are kept apart and joined here.
    std::vector<QList<AliasDependant>> perAircraft(active.size());
    parallelFor(
        active.size(),
        [&](qsizetype i) {
            if (!leaving.contains(active.at(i).toCaseFolded()))
                perAircraft[i] = dependantsIn(paths, active.at(i), leaving);
        },
        4);
    QList<AliasDependant> dependants;
    for (QList<AliasDependant> &found : perAircraft)
        dependants.append(std::move(found));
    std::sort(dependants.begin(), dependants.end(), [](const AliasDependant &a, const AliasDependant &b) {
        if (const int byAircraft = a.aircraft.compare(b.aircraft, Qt::CaseInsensitive); byAircraft != 0)
            return byAircraft < 0;
        return a.folder.compare(b.folder, Qt::CaseInsensitive) < 0;
    });
    return dependants;
}

QString aliasDependantsText(const QList<AliasDependant> &dependants)
{
    QStringList lines;
    lines.append(QObject::tr("These active aircraft take a folder from an aircraft being disabled, and the "
                             "simulator would no longer find it:"));
    for (const AliasDependant &d : dependants)
        lines.append(QObject::tr("%1: its folder %2 takes everything from %3 (alias=%4)")
                         .arg(d.aircraft, d.folder, d.into, d.value));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace hx
