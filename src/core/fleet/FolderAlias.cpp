#include "core/fleet/FolderAlias.h"

#include "core/document/AircraftConfig.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <QRegularExpression>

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
    for (const QString &part : value.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty() || name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..") || name.contains(QLatin1Char(':')))
            return {};
        for (const QChar c : name) {
            if (c.unicode() < 0x20)
                return {};
        }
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

} // namespace

std::optional<FolderAlias> folderAlias(const QString &folder, const QString &cfgName,
                                       const QString &aircraftFolder, const QString &simulatorFolder)
{
    if (!fs::folderExists(folder))
        return std::nullopt;
    const QString cfg = fs::resolveName(folder, cfgName);
    if (!fs::fileExists(cfg) || fs::leadsOutOf(cfg, simulatorFolder))
        return std::nullopt;
    AircraftConfig doc;
    try {
        doc = AircraftConfig::readWithoutProlog(cfg);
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
