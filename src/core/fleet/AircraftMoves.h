// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hx {

// Disabling an aircraft moves its whole folder from the aircraft folder into the removed-aircraft folder
// beside it; enabling moves it back. Nothing inside the folder is read or written, and a move never
// replaces a folder of the same name on the other side, nor one whose name differs only in letter case.
// Only aircraft move: a folder without aircraft.cfg (the panel converter's, say) stays where it is.
enum class MoveDirection
{
    Out, // disable
    In   // enable
};

struct MoveFailure
{
    QString folder;
    QString reason;
};

struct MoveOutcome
{
    QStringList moved;           // in the order asked
    QList<MoveFailure> failures; // the folders that stayed where they were, with the reason
};

// Moves each named folder.
MoveOutcome moveAircraft(const FleetPaths &paths, const QStringList &folders, MoveDirection direction);

// Why a folder does not move when `toFolder` holds its name already (in any letter case).
QString alreadyHoldsNameText(const QString &toFolder);

// Refused, with what keeps the aircraft folder `folder` (as listed in `fromFolder`) from moving to
// `toFolder` whatever is there: a name the other side cannot take on Windows, or a relative link that
// would lead to another folder, or nowhere, from there. Done when nothing does. Looks only, for a plan
// that names such folders before anything moves; the move itself refuses them by the same rule.
Outcome checkMove(const QString &fromFolder, const QString &toFolder, const QString &folder);

// The message that names every folder that could not be moved and, when there were some, every folder
// that was; empty when every folder moved.
QString moveOutcomeText(const MoveOutcome &outcome, MoveDirection direction);

} // namespace hx
