#include "core/fleet/FleetPaths.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QRegularExpression>

namespace hx {

namespace {

QString subfolder(const QString &simulatorFolder, const QString &name)
{
    return fs::withTrailingSeparator(fs::resolveName(simulatorFolder, name));
}

} // namespace

FleetPaths FleetPaths::fromDirectoryBox(const QString &boxText)
{
    FleetPaths paths;
    paths.simulatorFolder = fs::withTrailingSeparator(QDir::fromNativeSeparators(boxText));
    paths.aircraftFolder = subfolder(paths.simulatorFolder, QStringLiteral("aircraft"));
    paths.removedFolder = subfolder(paths.simulatorFolder, QStringLiteral("aircraftRemoved"));
    return paths;
}

FolderNames::FolderNames(const QString &folder)
{
    // Hidden entries too: they take their name as much as any other.
    for (const QString &entry : fs::listAllEntries(folder))
        add(entry);
}

QString FolderNames::namesakeOf(const QString &name, const QString &self) const
{
    for (const QString &entry : m_byFoldedName.values(name.toCaseFolded())) {
        if (entry != self)
            return entry;
    }
    return {};
}

void FolderNames::add(const QString &name)
{
    m_byFoldedName.insert(name.toCaseFolded(), name);
}

QString lastComponent(const QString &path)
{
    return path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString couldNotFindAircraftFolderText(const QString &aircraftFolder)
{
    return QStringLiteral("<b><br>Could not find aircrafts directory </b><br><br>\n\r") +
           fs::displayPath(aircraftFolder).toHtmlEscaped() + QStringLiteral("<br><br>") +
           QStringLiteral("<b>Please set the Flight Simulator Directory</b>");
}

QString withoutMarkup(const QString &markup)
{
    QString text = markup;
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.remove(tag);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.trimmed();
}

} // namespace hx
