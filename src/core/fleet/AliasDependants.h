// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/FleetPaths.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hx {

// An active aircraft whose panel, sound or model folder is only an alias= into an aircraft about to be
// disabled: once that aircraft is in aircraftRemoved the simulator finds nothing there, and the dependant
// flies without its panel, its sounds or its model.
struct AliasDependant
{
    QString aircraft; // the dependant's folder in the aircraft folder, as stored
    QString folder;   // its panel, sound or model folder, as stored
    QString value;    // the alias as written in the folder's .cfg
    QString into;     // the aircraft being disabled that the alias leads into, as stored
};

// The active aircraft, other than those in `disabling`, with a folder "panel*", "sound*" or "model*" (in
// any letter case) whose panel.cfg, sound.cfg or model.cfg is an alias into one of the aircraft folders
// named in `disabling` (folder names in the aircraft folder, in any letter case). One pass over the
// aircraft folder: each aircraft's folder is listed once and only those .cfg files are read. Writes
// nothing. Sorted by aircraft, then folder, without regard to letter case.
QList<AliasDependant> aliasDependants(const FleetPaths &paths, const QStringList &disabling);

// The dependants one a line after a heading, for a question or a refusal (CR LF between lines).
QString aliasDependantsText(const QList<AliasDependant> &dependants);

} // namespace hx
