#pragma once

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

// The message-area text shown when the aircraft folder cannot be found (mark-up of the message area).
QString couldNotFindAircraftFolderText(const QString &aircraftFolder);
// The same text for a console: no mark-up, one line break per "<br>".
QString withoutMarkup(const QString &markup);

} // namespace hx
