// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

#include <QByteArray>
#include <QString>

// Edits of an aircraft's attributes in the fleet tables, written straight into the files: a new name or
// manufacturer goes into every section of aircraft.cfg that still holds the old text (one save, one
// backup), a new folder name renames the aircraft's folder.
namespace hx {

// Done when `name` can be an aircraft folder's name, else Refused with why not. A folder name typed by the
// user names a path: it must stay one folder inside the aircraft folder and be a name Windows accepts (no
// device name such as "CON" or "aux.cfg", no blank or dot at the end), on every platform, as a Linux fleet
// is a Wine one.
Outcome checkFolderName(const QString &name);

// The part of checkFolderName() that keeps a name from leading out of its folder (empty, "." or "..",
// separators, a drive colon, control characters): enough for the name of a folder that exists already.
Outcome checkFolderPath(const QString &name);

// Done when `text` can be written as a value of aircraft.cfg, else Refused with why not. A line break
// would end the line and could start a section of its own; a NUL ends the text for the simulator.
Outcome checkValueText(const QString &text);

// Writes one edited value of the active aircraft in `folder`: Directory renames the folder from
// `oldText` to `newText`; the other fields replace `oldText` (the text as stored in the catalogue) by
// `newText` (as the grid shows it; Windows-1252 text) in every section whose key shows the old text,
// then save with a backup. Each section keeps its own quoting: one whose value stood in double quotes
// gets the new text in quotes (see shownValue()). An empty old text matches only the variation sections,
// where the key is missing or empty. Done when the file or folder holds the new text; Refused with the
// message for a message box; Missing when the aircraft.cfg does not exist, with the status-bar text.
// Throws FileError when the file cannot be read or saved, or the folder cannot be renamed. Nothing is
// changed unless Done.
Outcome writeAircraftField(const FleetPaths &paths, const QString &folder, Field field,
                           const QString &newText, const QString &oldText);

} // namespace hx
