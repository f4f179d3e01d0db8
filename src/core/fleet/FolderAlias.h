// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace hx {

// A panel, sound or model folder of an aircraft may hold only a panel.cfg, sound.cfg or model.cfg whose
// [fltsim] section says alias=PATH: the simulator then takes everything from the folder PATH, relative to
// the simulator's aircraft folder, as Windows reads a path: backslashes as separators, letter case
// ignored, "." staying and ".." taking away the name before it, so that "..\Aircraft\X\panel" is the
// folder "X\panel" of the aircraft folder.
struct FolderAlias
{
    QString configFile; // the .cfg file that holds the alias= line (full path)
    QString value;      // the alias value as written (decoded from Windows-1252, trimmed, comment cut)
    QString target;     // the folder it names, each name spelt as stored where it exists, with a trailing
                        // separator; empty when the value names no folder inside the simulator folder
                        // (empty, a drive, or a ".." that climbs above the simulator folder)
    bool targetExists = false;
};

// The alias of the folder `folder` (a full path), read from the .cfg file named after the folder's kind:
// `cfgName` is "panel.cfg", "sound.cfg" or "model.cfg" (found in any letter case). Nothing when the folder
// or the file is absent, or the file has no alias= in its [fltsim] section. `aircraftFolder` is the
// simulator's aircraft folder (with a trailing separator). Never writes; a file that is a link leading
// out of `simulatorFolder` is not read (nothing).
std::optional<FolderAlias> folderAlias(const QString &folder, const QString &cfgName,
                                       const QString &aircraftFolder, const QString &simulatorFolder);

// Whether a path component read from a .cfg file would lead out of its folder (".." or a drive) or holds
// control characters: such a name is taken as naming nothing, never followed.
bool leavesFolder(const QString &component);

// The aircraft folder name (first component under the aircraft folder) that an alias leads into; empty
// when it leads nowhere inside the aircraft folder (into another folder of the simulator, say).
QString aliasedAircraft(const FolderAlias &alias, const QString &aircraftFolder);

} // namespace hx
