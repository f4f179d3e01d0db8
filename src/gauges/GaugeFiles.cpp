/*
 * Answers questions about files and folders by name, ignoring letter case, from listings held in
 * memory, and carries out copies and moves while keeping those listings in step. folder() reads a
 * directory on first request, find() picks the entry, and findFile() and findFolder() then accept
 * it by kind. copyInto() and moveInto() touch the disk first and note the result afterwards; a dry
 * run leaves out only the disk step. A listing is not read again, so changes made to a listed
 * folder by other means stay unseen.
 */
#include "gauges/GaugeFiles.h"

#include "gauges/GaugeNameList.h"

#include <QDirIterator>

namespace hx::gauges {

GaugeFiles::Folder &GaugeFiles::folder(const QString &path)
{
    // The separator is made uniform first, so a path given with or without it shares one listing.
    const QString key = fs::withTrailingSeparator(path);
    auto it = m_folders.find(key);
    if (it != m_folders.end())
        return *it;
    Folder listed;
    QDirIterator entries(key, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        // Names that differ only in letter case gather under one key, in the order the directory
        // gave them.
        listed[GaugeNameList::fold(name)].append({name, entries.fileInfo().isFile()});
    }
    return *m_folders.insert(key, std::move(listed));
}

const GaugeFiles::Entry *GaugeFiles::find(const QString &folderPath, const QString &name)
{
    const Folder &entries = folder(folderPath);
    const auto it = entries.constFind(GaugeNameList::fold(name));
    // The list can be empty although the key exists, because noteRemoved() takes out entries and
    // leaves the key.
    if (it == entries.cend() || it->isEmpty())
        return nullptr;
    for (const Entry &entry : *it) {
        if (entry.name == name)
            return &entry;
    }
    // With "ALPHA.gau" listed before "Alpha.gau", asking for "Alpha.gau" finds the second in the
    // loop, while "alpha.gau" matches neither exactly and gets the first.
    return &it->first();
}

std::optional<QString> GaugeFiles::findFile(const QString &folderPath, const QString &name)
{
    const Entry *entry = find(folderPath, name);
    if (!entry || !entry->isFile)
        return std::nullopt;
    return fs::joinPath(folderPath, entry->name);
}

std::optional<QString> GaugeFiles::findFolder(const QString &folderPath, const QString &name)
{
    const Entry *entry = find(folderPath, name);
    if (!entry || entry->isFile)
        return std::nullopt;
    return fs::withTrailingSeparator(fs::joinPath(folderPath, entry->name));
}

void GaugeFiles::noteAdded(const QString &folderPath, const QString &name)
{
    QList<Entry> &same = folder(folderPath)[GaugeNameList::fold(name)];
    for (const Entry &entry : same) {
        if (entry.name == name)
            return;
    }
    // The entry is noted as a file, so this is not for folders: findFolder() would not find one
    // added here.
    same.append({name, true});
}

void GaugeFiles::noteRemoved(const QString &folderPath, const QString &name)
{
    QList<Entry> &same = folder(folderPath)[GaugeNameList::fold(name)];
    same.removeIf([&](const Entry &entry) { return entry.name == name; });
}

void GaugeFiles::copyInto(const QString &source, const QString &folderPath, const QString &name)
{
    const Entry *existing = find(folderPath, name);
    // An existing spelling wins, so the copy lands on that file. The name is copied out because
    // noteAdded() may change the list that the entry lives in.
    const QString target = existing ? existing->name : name;
    if (!m_dryRun)
        fs::copyFile(source, fs::joinPath(folderPath, target));
    noteAdded(folderPath, target);
}

fs::RenameResult GaugeFiles::moveInto(const QString &from, const QString &name, const QString &to)
{
    // A folder of that name blocks the move too, as does moving a file into the folder it is
    // already in.
    if (find(to, name))
        return fs::RenameResult::TargetExists;
    if (!m_dryRun) {
        const fs::RenameResult result = fs::renameNoReplace(fs::joinPath(from, name), fs::joinPath(to, name));
        // A failed rename returns before the listings change, so they still show the file in its
        // old place.
        if (result != fs::RenameResult::Done)
            return result;
    }
    noteRemoved(from, name);
    noteAdded(to, name);
    return fs::RenameResult::Done;
}

bool GaugeFiles::createFolder(const QString &path, QString *error)
{
    // A dry run reports success and leaves *error untouched, so the caller carries on as if the
    // folder had been made.
    if (m_dryRun)
        return true;
    return fs::createFolder(path, error);
}

void GaugeFiles::writeFile(const QString &path, const QByteArray &content)
{
    if (!m_dryRun)
        fs::writeFileAtomically(path, content);
}

} // namespace hx::gauges
