// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/FleetPaths.h"

#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"

#include <QDir>

namespace hx {

namespace {

// Works out the folders of a simulator installation, finds names that clash when letter case is
// ignored, and words the messages for a folder that cannot be found. Both aircraft folders are
// resolved inside the simulator folder, so that path has to be set first.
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
    // One folded key can hold several entries, as Linux may keep "Cessna" and "cessna" side by
    // side. Only the exact spelling of `self` is passed over, so with "Cessna" as `self` the other
    // one is still reported.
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
    // Without a '/', lastIndexOf() gives -1 and the whole path is returned; a path that ends in
    // '/' gives an empty text.
    return path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString MissingFolder::text() const
{
    // Carries its own blank line, so no gap is left when there is no origin to tell.
    const QString origin = lookedIn.isEmpty() ? QString() : lookedIn + QStringLiteral("\n\n");
    return heading + QStringLiteral("\n\n") + folder + QStringLiteral("\n\n") + origin + advice;
}

MissingFolder missingAircraftFolder(const QString &aircraftFolder)
{
    return {QStringLiteral("Could not find aircrafts directory "), fs::displayPath(aircraftFolder),
            QStringLiteral("Please set the Flight Simulator Directory")};
}

QString registrationOrigin(const SimulatorRegistration &registration)
{
    const QString place = registration.lookedIn.isEmpty() ? QStringLiteral("the simulator's registration")
                                                          : registration.lookedIn;
    // Tested before the folder, so a registration that was not found is not reported as one that
    // merely lacks its path.
    if (!registration.keyFound)
        return QStringLiteral("Hangarix looked for Flight Simulator 2004, 2002 or 2000 in %1 and found none "
                              "registered there.")
            .arg(place);
    if (registration.localFolder.isEmpty())
        return QStringLiteral("The simulator is registered in %1, but without an \"EXE Path\" that names "
                              "its folder.")
            .arg(place);
    return QStringLiteral("Hangarix took this folder from %1.").arg(place);
}

} // namespace hx
