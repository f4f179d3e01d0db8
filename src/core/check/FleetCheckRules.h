// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/check/FleetCheck.h"
#include "platform/fs/Listing.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace hx {
class AircraftConfig;
}

// How the simulator reads an aircraft folder and its aircraft.cfg, shared by the check and its repairs.
namespace hx::check {

enum class EntryKind
{
    File,
    Folder
};

// One aircraft folder, listed once: every folder or file name that aircraft.cfg gives is looked up here
// without regard to letter case (the exact name first, else the first namesake in listing order).
class FolderIndex
{
public:
    FolderIndex() = default;
    FolderIndex(const QString &folder, const QList<fs::FolderEntry> &entries);

    // The entry `name` (one component) of this kind.
    const fs::FolderEntry *find(const QString &name, EntryKind kind) const;
    // The full path of `relative` (components separated by a backslash, as aircraft.cfg writes them)
    // when it exists as this kind. A component that would leave the folder (".." or a drive) names
    // nothing.
    std::optional<QString> resolve(const QString &relative, EntryKind kind) const;

private:
    QString m_folder;
    QList<fs::FolderEntry> m_entries;
    QHash<QString, int> m_byFoldedName; // the first entry of each folded name
    bool m_namesakes = false;           // two entries share a folded name (possible on Linux only)
};

// The folders a variation names, and what it means when one is absent.
struct FolderKind
{
    const char *key;       // the key in [fltsim.N], and the folder's plain name
    Kind missing;          // the finding when the folder is absent
    const char *aliasFile; // the .cfg that may say alias=, or nothing
    bool oncePerAircraft;  // the finding is told once for the aircraft, at the first section naming it
};
inline constexpr FolderKind kFolderKinds[] = {
    {"model", Kind::MissingModel, "model.cfg", false},
    {"texture", Kind::MissingTexture, nullptr, false},
    {"panel", Kind::MissingPanel, "panel.cfg", true},
    {"sound", Kind::MissingSound, "sound.cfg", true},
};

// The folder a key names: its plain name when the value is empty, else that name, a dot and the value
// ("texture=1" gives "texture.1"), the comment cut and blanks taken off.
QString folderNameFor(const char *key, const QByteArray &rawValue);

// A title as the simulator compares titles: Windows-1252 letter case ignored (blanks are already off).
QByteArray titleKey(const QByteArray &title);

// The [fltsim.N] family as the simulator reads it: it asks for fltsim.0, fltsim.1, ... by name and stops
// at the first number no section has. A section whose number is not plain decimal ("fltsim.01",
// "fltsim.x") is never asked for. Of two sections of one number the lookup finds the later one, as the
// fleet grid reads fltsim.0: the earlier one is unseen.
struct FamilyMember
{
    enum State
    {
        Seen,
        AfterGap,   // its number comes after the first absent one
        NotPlain,   // its number is not written as the simulator asks for it
        NumberTaken // a later section has the same number
    };
    int position = 0; // in the document's section list
    QByteArray name;
    int number = -1;
    State state = Seen;
};
struct VariationFamily
{
    QList<FamilyMember> members; // in file order
    int firstAbsent = 0;         // the first number no section has
};
VariationFamily readFamily(const AircraftConfig &doc);

// Why an unseen section is unseen, for its numbering-gap finding.
QString unseenText(const FamilyMember &member, const VariationFamily &family);

} // namespace hx::check
