// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/FolderAlias.h"

#include "core/document/AircraftConfig.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

#include <algorithm>

namespace hx {

namespace {

// The folder `value` names below the aircraft folder, each component found in any letter case; empty
// when a component would leave it (".." or a drive) or the value names nothing.
QString resolveBelow(const QString &aircraftFolder, const QString &value, bool *exists)
{
    *exists = false;
    QString path = aircraftFolder;
    bool found = true;
    int components = 0;
    for (const QString &part : QString(value)
                                   .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                   .split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty() || name == QLatin1String("."))
            continue;
        if (leavesFolder(name))
            return {};
        path = found ? fs::resolveName(path, name) : fs::joinPath(path, name);
        found = found && fs::folderExists(path);
        path = fs::withTrailingSeparator(path);
        ++components;
    }
    if (components == 0)
        return {};
    *exists = found;
    return path;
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
        bool listed = false;
        const QList<fs::FolderEntry> entries = fs::listFolder(folder, &listed);
        const fs::FolderEntry *file = listed ? fs::findEntry(entries, cfgName, false) : nullptr;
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
    alias.value = cp1252::decode(AircraftConfig::simulatorValue(raw));
    alias.target = resolveBelow(aircraftFolder, alias.value, &alias.targetExists);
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
