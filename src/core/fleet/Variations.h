// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace hx {

class AircraftConfig;

// The variations of one aircraft: its sections "fltsim.N" (active) and "removed fltsim.N" (disabled), in any
// letter case, as the simulator reads headers ("[Fltsim.0]" and "[FLTSIM.0]" are common). Disabling or
// enabling renames sections and then numbers both families 0, 1, 2, ... in file order again; a header keeps
// its own spelling but for its number and the "removed " that Disable adds (in lower case) and Enable takes
// away; nothing else in the file changes. Rows of Vars and rmVars remember their section's position in the
// file, which no rename moves.
namespace variations {

constexpr QByteArrayView kActivePrefix = "fltsim.";
constexpr QByteArrayView kDisabledPrefix = "removed fltsim.";

// Whether the section `name` belongs to the family of `prefix`: it starts so, letter case ignored.
bool inFamily(QByteArrayView name, QByteArrayView prefix);

// The refusal of a Disable that would leave the aircraft without an active variation.
QString cannotRemoveAllText();

// Each operation gives Done; Refused with the message for a message box; or Missing, with the status-bar
// text, when the aircraft.cfg does not exist. Nothing is changed unless Done. A file that cannot be read
// or saved throws FileError.

// Fills Vars with the run of active sections numbered 0, 1, 2, ... as met in file order, and rmVars with
// every disabled section. Both are emptied first; a missing aircraft.cfg leaves them empty.
Outcome open(const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue);

// Disables the Vars rows at these positions: one save with backup. Refused when Vars has fewer than two
// rows or every row is chosen. On success the rows move to rmVars.
Outcome disable(const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue,
                const QList<int> &rows);

// Enables the rmVars rows at these positions (none is allowed): the active family is numbered and saved,
// then the disabled family, so two backups. Once the first save is done the rows move to Vars; should the
// second one fail, the FileError says that the variations were enabled and which numbers stayed old.
Outcome enable(const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue,
               const QList<int> &rows);

// Writes a variation's edited field (Type, Variation, Manufacturer or Title) into the section at
// `section`: one save with backup (also for a field that writes nothing, as every committed edit costs
// one backup). `newText` is the text as the grid shows it: a value the file holds in double quotes gets
// the new text inside quotes again (see storedValue()). Refused when that place no longer holds an
// active variation, and for a text with a line break or one Windows-1252 cannot hold. A title that
// another variation has is written all the same, as any other text is: the fleet check names it.
Outcome writeField(const FleetPaths &paths, const QString &folder, int section, Field field,
                   const QString &newText);

// Numbers the family of `prefix` 0, 1, 2, ... in file order: each header's text after the prefix becomes
// its number; the prefix keeps the header's own spelling.
void renumber(AircraftConfig &doc, QByteArrayView prefix);

} // namespace variations
} // namespace hx
