// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/FolderAlias.h"

#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"

#include <QFileInfo>

#include <algorithm>

namespace hx {

namespace {

// The folder `value` names, taken from the aircraft folder as Windows takes a relative path: "." stays,
// ".." takes away the name before it (by the text, not by where a linked folder leads), each name is found
// in any letter case. Empty when the value names nothing or leaves the simulator folder (a ".." above it,
// a drive, control characters): nothing read from a file makes a path out of it.
QString resolveAlias(const QString &simulatorFolder, const QString &aircraftFolder, const QString &value,
                     bool *exists)
{
    *exists = false;
    struct Step
    {
        QString path; // with a trailing separator
        bool found;   // the folder is there (a name below a missing one is taken as written)
    };
    QList<Step> steps{{fs::withTrailingSeparator(simulatorFolder), true}, {aircraftFolder, true}};
    int names = 0;
    for (const QString &part : QString(value)
                                   .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                   .split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty() || name == QLatin1String("."))
            continue;
        ++names;
        if (name == QLatin1String("..")) {
            steps.removeLast();
            if (steps.isEmpty())
                return {}; // above the simulator folder
            continue;
        }
        if (leavesFolder(name))
            return {};
        const Step &at = steps.constLast();
        const QString path = at.found ? fs::resolveName(at.path, name) : fs::joinPath(at.path, name);
        steps.append({fs::withTrailingSeparator(path), at.found && fs::folderExists(path)});
    }
    if (names == 0)
        return {};
    *exists = steps.constLast().found;
    return steps.constLast().path;
}

bool containsNoCase(QByteArrayView bytes, QByteArrayView word)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::search(bytes.begin(), bytes.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != bytes.end();
}

} // namespace

bool leavesFolder(const QString &component)
{
    if (component == QLatin1String("..") || component.contains(QLatin1Char(':')))
        return true;
    return std::any_of(component.cbegin(), component.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

std::optional<FolderAlias> folderAlias(const QString &folder, const QString &cfgName,
                                       const QString &aircraftFolder, const QString &simulatorFolder)
{
    // The usual spelling is read straight; only when it is absent is the folder listed for the name in
    // other letters. A pass over the fleet asks this of three folders per aircraft.
    QString cfg = fs::joinPath(folder, cfgName);
    const QFileInfo usual(cfg);
    bool link = usual.isSymLink();
    if (!link && !usual.isFile()) {
        if (usual.exists())
            return std::nullopt; // a folder of that name
        const Result<QList<fs::FolderEntry>> entries = fs::listFolder(folder);
        const fs::FolderEntry *file = entries ? fs::findEntry(*entries, cfgName, false) : nullptr;
        if (!file)
            return std::nullopt;
        cfg = fs::joinPath(folder, file->name);
        link = file->link;
    }
    if (link && fs::leadsOutOf(cfg, simulatorFolder))
        return std::nullopt;
    AircraftConfig doc;
    try {
        const QByteArray bytes = fs::readFile(cfg);
        // Most of these files are whole panels or sound sets: without the word there is nothing to parse.
        if (!containsNoCase(bytes, "alias"))
            return std::nullopt;
        doc = AircraftConfig::fromFileBytes(cfg, bytes);
    } catch (const FileError &) {
        return std::nullopt; // a file that cannot be read says nothing of an alias
    }
    if (!doc.sectionExists("fltsim"))
        return std::nullopt;
    const QByteArray absent = "\n"; // no entry's value holds a line break
    const QByteArray raw = doc.readValue("fltsim", "alias", absent);
    if (raw == absent)
        return std::nullopt;
    FolderAlias alias;
    alias.configFile = cfg;
    alias.value = cp1252::decode(configlines::simulatorValue(raw));
    alias.target = resolveAlias(simulatorFolder, aircraftFolder, alias.value, &alias.targetExists);
    return alias;
}

QString aliasedAircraft(const FolderAlias &alias, const QString &aircraftFolder)
{
    if (alias.target.isEmpty() || !alias.target.startsWith(aircraftFolder))
        return {};
    const QString rest = alias.target.mid(aircraftFolder.size());
    return rest.section(QLatin1Char('/'), 0, 0);
}

} // namespace hx
