// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gauges/GaugeFiles.h"

#include "core/gauges/GaugeNameList.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>
#include <QSet>

namespace hx::gauges {

namespace {

// From this many entries on, a folder is looked up through an index rather than searched through.
constexpr qsizetype kIndexFrom = 32;

} // namespace

// The folder is listed on first use and answered from memory after that. A folder that cannot be
// listed is recorded as empty, and that answer is kept too.
GaugeFiles::Folder &GaugeFiles::folder(const QString &path)
{
    const QString key = fs::withTrailingSeparator(path);
    auto it = m_folders.find(key);
    if (it != m_folders.end())
        return *it;
    seed(key, fs::listEntries(key).valueOr({}));
    return *m_folders.find(key);
}

// Records a listing the caller already has. `folded`, when given, must run parallel to `names`,
// entry i being the folded form of name i; it is read only when the index is built.
void GaugeFiles::seed(const QString &folderPath, const QStringList &names, const QStringList *folded)
{
    const QString key = fs::withTrailingSeparator(folderPath);
    if (m_folders.contains(key))
        return; // known already, with whatever this run changed in it
    Folder listed;
    listed.entries.reserve(names.size());
    // Kinds stay Unknown until find() picks an entry, so a long listing costs no file query per
    // name.
    for (const QString &name : names)
        listed.entries.append({name, Kind::Unknown});
    // With 31 names the entries are searched in turn; with 32 the index maps each folded name to
    // its positions, kept in listing order.
    if (names.size() >= kIndexFrom) {
        listed.indexed = true;
        listed.byName.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            listed.byName[folded ? folded->at(i) : GaugeNameList::fold(names.at(i))].append(i);
    }
    m_folders.insert(key, std::move(listed));
}

// The pointer leads into the folder's entry list, which noteAdded() may reallocate: use it before
// the next addition.
const GaugeFiles::Entry *GaugeFiles::find(const QString &folderPath, const QString &name)
{
    Folder &listed = folder(folderPath);
    // The exact name first, else the first entry in listing order that differs only in letter case.
    Entry *found = nullptr;
    const auto consider = [&](Entry &entry) {
        if (entry.kind == Kind::Gone)
            return false;
        // An exact match replaces an earlier loose one and ends the search. With "Foo.gau" listed
        // before "foo.gau", asking for "foo.gau" gives the second, asking for "FOO.GAU" the first.
        if (entry.name == name) {
            found = &entry;
            return true;
        }
        if (!found && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            found = &entry;
        return false;
    };
    if (listed.indexed) {
        const auto it = listed.byName.constFind(GaugeNameList::fold(name));
        if (it != listed.byName.cend()) {
            for (const qsizetype i : *it) {
                if (consider(listed.entries[i]))
                    break;
            }
        }
    } else {
        for (Entry &entry : listed.entries) {
            if (consider(entry))
                break;
        }
    }
    // The disk is asked once per entry and the answer kept. An entry that is neither file nor
    // folder by now becomes Other, which findFile() and findFolder() both turn down.
    if (found && found->kind == Kind::Unknown) {
        const QFileInfo info(fs::joinPath(folderPath, found->name));
        found->kind = info.isFile() ? Kind::File : info.isDir() ? Kind::Folder : Kind::Other;
    }
    return found;
}

std::optional<QString> GaugeFiles::findFile(const QString &folderPath, const QString &name)
{
    const Entry *entry = find(folderPath, name);
    if (!entry || entry->kind != Kind::File)
        return std::nullopt;
    // The path carries the spelling of the listing, not that of the request.
    return fs::joinPath(folderPath, entry->name);
}

std::optional<QString> GaugeFiles::findFolder(const QString &folderPath, const QString &name)
{
    const Entry *entry = find(folderPath, name);
    if (!entry || entry->kind != Kind::Folder)
        return std::nullopt;
    return fs::withTrailingSeparator(fs::joinPath(folderPath, entry->name));
}

void GaugeFiles::noteAdded(const QString &folderPath, const QString &name)
{
    Folder &listed = folder(folderPath);
    // Only the exact spelling counts as present; a name differing in case gets its own entry.
    // find() passes over Gone entries, so a name removed earlier is appended anew.
    if (const Entry *entry = find(folderPath, name); entry && entry->name == name)
        return;
    listed.entries.append({name, Kind::File});
    if (listed.indexed) {
        listed.byName[GaugeNameList::fold(name)].append(listed.entries.size() - 1);
    } else if (listed.entries.size() >= kIndexFrom) {
        // The removed-gauges folder grows by every orphan moved: from here on it is looked up by index.
        listed.indexed = true;
        // Gone entries are indexed as well, since positions must match the entry list; find()
        // skips them later.
        for (qsizetype i = 0; i < listed.entries.size(); ++i)
            listed.byName[GaugeNameList::fold(listed.entries.at(i).name)].append(i);
    }
}

// Takes the exact spelling only, so a neighbour differing in case is left alone.
void GaugeFiles::noteRemoved(const QString &folderPath, const QString &name)
{
    Folder &listed = folder(folderPath);
    const auto gone = [&](Entry &entry) {
        if (entry.kind == Kind::Gone || entry.name != name)
            return false;
        // The entry is marked rather than erased, because erasing would shift the positions held
        // in byName.
        entry.kind = Kind::Gone;
        return true;
    };
    if (listed.indexed) {
        for (const qsizetype i : listed.byName.value(GaugeNameList::fold(name))) {
            if (gone(listed.entries[i]))
                return;
        }
    } else {
        for (Entry &entry : listed.entries) {
            if (gone(entry))
                return;
        }
    }
}

// Gives the stored spelling of whatever holds the name, of any kind and in any letter case.
std::optional<QString> GaugeFiles::takenBy(const QString &folderPath, const QString &name)
{
    if (const Entry *entry = find(folderPath, name))
        return entry->name;
    Folder &listed = folder(folderPath);
    if (!listed.unlisted) {
        // One more listing of the folder, every entry this time; what the first one showed is left out.
        QSet<QString> seen;
        seen.reserve(listed.entries.size());
        // Gone entries count as seen too, so a name noted as removed is not reported as taken
        // through the second listing.
        for (const Entry &entry : std::as_const(listed.entries))
            seen.insert(GaugeNameList::fold(entry.name));
        listed.unlisted.emplace();
        for (const QString &entry : fs::listAllEntries(folderPath)) {
            const QString folded = GaugeNameList::fold(entry);
            if (!seen.contains(folded) && !listed.unlisted->contains(folded))
                listed.unlisted->insert(folded, entry);
        }
    }
    const auto it = listed.unlisted->constFind(GaugeNameList::fold(name));
    if (it == listed.unlisted->cend())
        return std::nullopt;
    return *it;
}

bool GaugeFiles::noteCopy(const QString &folderPath, const QString &name)
{
    if (takenBy(folderPath, name))
        return false;
    noteAdded(folderPath, name);
    return true;
}

// The target is checked before either folder's record changes, so a refused move leaves both as
// they were. Moving a listed name within one folder is refused, as it finds itself.
bool GaugeFiles::noteMove(const QString &from, const QString &name, const QString &to)
{
    if (takenBy(to, name))
        return false;
    noteRemoved(from, name);
    noteAdded(to, name);
    return true;
}

} // namespace hx::gauges
