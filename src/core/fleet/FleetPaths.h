// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/SimulatorRegistry.h"

#include <QMultiHash>
#include <QString>

namespace hx {

// The folders of one simulator installation, rebuilt from the directory box at every fleet scan.
// All paths use '/' and end with a separator.
struct FleetPaths
{
    QString simulatorFolder; // the directory box's text with a separator added ("/" when empty)
    QString aircraftFolder;  // simulator folder + "aircraft/", spelled as on disk when only the case differs
    QString removedFolder;   // simulator folder + "aircraftRemoved/", likewise

    static FleetPaths fromDirectoryBox(const QString &boxText);
};

// The names of the entries of one folder as the simulator's platform compares them, without regard to
// letter case: a name that differs from an entry's only in letter case is that entry's namesake there (and
// under Wine), even where Linux would keep both. Lists the folder once, for a whole batch of moves.
class FolderNames
{
public:
    explicit FolderNames(const QString &folder);
    // The entry that `name` is a namesake of, other than `self` (a folder renamed to its own name in other
    // letters stays itself); empty when there is none.
    QString namesakeOf(const QString &name, const QString &self = {}) const;
    void add(const QString &name);

private:
    QMultiHash<QString, QString> m_byFoldedName;
};

// The last part of a path that uses '/'.
QString lastComponent(const QString &path);

// What the user is told when a folder the program needs cannot be found: what is missing, the folder as
// shown to the user, and what to do. The window sets the parts out in its message area; text() is the
// plain form, one paragraph each, for the console and for an outcome's message.
struct MissingFolder
{
    QString heading;
    QString folder;
    QString advice;
    QString lookedIn = {}; // where the folder came from, set out before the advice; left out when empty

    QString text() const;
};

MissingFolder missingAircraftFolder(const QString &aircraftFolder);

// Where a simulator folder taken from the simulator's registration came from, in one sentence for the
// could-not-find text: the place looked in, and whether the simulator was registered there at all.
QString registrationOrigin(const SimulatorRegistration &registration);

} // namespace hx
