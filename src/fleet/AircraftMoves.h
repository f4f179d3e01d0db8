#pragma once

#include "fleet/FleetPaths.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hx {

// Disabling an aircraft moves its whole folder from the aircraft folder into the removed-aircraft folder
// beside it; enabling moves it back. Nothing inside the folder is read or written, and a move never
// replaces a folder of the same name on the other side.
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

// Moves each named folder; the ones that stayed where they were come back with the reason.
QList<MoveFailure> moveAircraftFolders(const FleetPaths &paths, const QStringList &folders,
                                       MoveDirection direction);

// The message that names every folder that could not be moved; empty when there are none.
QString moveFailuresText(const QList<MoveFailure> &failures, MoveDirection direction);

} // namespace hx
