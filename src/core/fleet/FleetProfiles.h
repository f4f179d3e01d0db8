// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/AircraftMoves.h"
#include "core/fleet/AliasDependants.h"
#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hx {

// A fleet profile: a named set of active aircraft folders, kept so that a pilot can switch the whole
// fleet to it in one step (the airliners for tonight, the bush planes for the weekend).
struct FleetProfile
{
    QString name;
    QStringList folders; // the active aircraft folders when it was saved, sorted without regard to case
};

// The profiles of one simulator folder, kept in a small JSON file beside the window's settings that the
// window and the console share. Every operation reads the file once and, when it changes something,
// writes it back crash-safely. A change (save, rename, remove) reads, changes and writes the file under the
// store's writer lock, so that programs changing profiles at the same moment never lose each other's
// change; one that cannot have the lock within a few seconds throws FileError naming the program that
// holds it. A store that cannot be read or makes no sense throws FileError and is left as it is: it is
// never taken for an empty one and overwritten.
class FleetProfiles
{
public:
    // The profiles kept for `simulatorFolder` (any spelling of it: the store keys it by its absolute,
    // cleaned path).
    explicit FleetProfiles(const QString &simulatorFolder);

    // Sorted by name without regard to letter case.
    QList<FleetProfile> list() const;
    // The profile of that name (letter case ignored); nothing when there is none.
    std::optional<FleetProfile> find(const QString &name) const;
    // Stores `folders` under `name` (trimmed). A profile of that name in any letter case is replaced only
    // with `replace`, else the save is refused.
    Outcome save(const QString &name, const QStringList &folders, bool replace);
    // Refused when there is no profile `name` or another one is named `newName` already.
    Outcome rename(const QString &name, const QString &newName);
    // Refused when there is no profile `name`.
    Outcome remove(const QString &name);

    // Where the store lives: profiles.json in the per-user folder (userFolder()), the same file for the
    // window and the console.
    static QString storeFile();
    // For tests: keep the profiles in this file instead (empty: the user's own store again).
    static void setFileForTests(const QString &path);

private:
    QString m_simulatorKey;
};

// The active aircraft folders, sorted without regard to letter case: the folders of the aircraft folder
// that hold an aircraft.cfg, as one listing gives them (nothing is read).
QStringList activeAircraftFolders(const FleetPaths &paths);

// What applying a profile would do, worked out from one listing of the aircraft folder and one of the
// removed-aircraft folder. Folder names are compared without regard to letter case; names are as stored.
struct ProfilePlan
{
    QStringList toDisable; // active aircraft that the profile does not hold
    QStringList toEnable;  // disabled aircraft that the profile holds
    QStringList missing; // folders of the profile that are on neither side any more, as the profile has them
    // Disabled folders of the profile that stay disabled because an aircraft of the profile whose name
    // differs from theirs only in letter case is active, or is the one enabled (the profile's own
    // spelling, else the first): the simulator's Windows could not hold both.
    QStringList disabledNamesakes;
    // Aircraft to move that will not move, with the reason, found by the checks the move makes: the other
    // side holds their name already (in any letter case, an aircraft moved before them included), Windows
    // could not hold it there, they are links that would lead elsewhere, or a folder involved cannot be
    // written (then with the very message the move fails with). They stay in toDisable and toEnable: the
    // apply tries them and names them with its failures.
    QList<MoveFailure> blocked;
    // Active aircraft staying active whose panel, sound or model folder is an alias into one about to be
    // disabled. The apply goes ahead; the confirmation names them.
    QList<AliasDependant> dependants;

    bool hasMoves() const { return !toDisable.isEmpty() || !toEnable.isEmpty(); }
};

ProfilePlan planApply(const FleetPaths &paths, const FleetProfile &profile);

// The warnings a plan carries (missing folders, namesakes, moves that will fail, alias dependants), one
// a line with CR LF between lines; empty when there are none.
QString profilePlanWarnings(const ProfilePlan &plan);

struct ProfileApplied
{
    MoveOutcome disabled;
    MoveOutcome enabled;

    bool failed() const { return !disabled.failures.isEmpty() || !enabled.failures.isEmpty(); }
    // When a move failed: one message naming every folder that did not move and every one that did.
    // Empty when every move was made.
    QString failureText() const;
};

// Disables, then enables, the plan's folders with the ordinary moves and their rules, holding the
// simulator's writer lock throughout (FileError when another program holds it).
ProfileApplied applyProfile(const FleetPaths &paths, const ProfilePlan &plan);

} // namespace hx
