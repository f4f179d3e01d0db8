#pragma once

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

// The message-area text shown when the aircraft folder cannot be found (mark-up of the message area).
QString couldNotFindAircraftFolderText(const QString &aircraftFolder);
// The same text for a console: no mark-up, one line break per "<br>".
QString withoutMarkup(const QString &markup);

} // namespace hx
