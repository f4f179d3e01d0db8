// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/backup/ConfigDiff.h"

#include "core/backup/BackupList.h"
#include "core/backup/Restore.h"
#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/fleet/AttributeEdit.h"
#include "platform/Cp1252.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"

#include <QHash>
#include <QObject>

#include <algorithm>
#include <utility>

namespace hx::configdiff {
namespace {

const QString kConfigName = QStringLiteral("aircraft.cfg");

struct Entry
{
    QByteArrayView key;
    QByteArrayView value;
};

struct Section
{
    QByteArrayView name;
    QList<Entry> entries;
};

// A name as the simulator matches it: in upper case, so that "FLTSIM.0" and "fltsim.0" are one.
QByteArray folded(QByteArrayView name)
{
    QByteArray out(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = cp1252::toUpper(name[i]);
    return out;
}

// The keys of each section as the simulator reads them. The document keeps "//" comment lines and lines
// without "=" as bare lines; neither gives the simulator a key. The views point into `doc`.
QList<Section> keysOf(const AircraftConfig &doc)
{
    QList<Section> sections;
    sections.reserve(doc.sections().size());
    for (const AircraftConfig::Section &s : doc.sections()) {
        Section section{s.name, {}};
        section.entries.reserve(s.lines.size());
        for (const QByteArray &line : s.lines) {
            if (const auto entry = configlines::simulatorEntry(line))
                section.entries.append({entry->name, entry->value});
        }
        sections.append(std::move(section));
    }
    return sections;
}

// Pairs the items of both sides by folded name, the n-th of a name in the old list with the n-th of it in
// the new one (a file may repeat a section or a key). Gives the pairs in the new side's order, each item
// only in the old list after the one it followed there; -1 stands for the missing side.
template <typename Item, typename NameOf>
QList<std::pair<qsizetype, qsizetype>> pairByName(const QList<Item> &oldItems, const QList<Item> &newItems,
                                                  NameOf nameOf)
{
    QHash<QByteArray, QList<qsizetype>> oldByName;
    oldByName.reserve(oldItems.size());
    for (qsizetype i = 0; i < oldItems.size(); ++i)
        oldByName[folded(nameOf(oldItems.at(i)))].append(i);

    QList<qsizetype> oldPartner(oldItems.size(), -1);
    QList<qsizetype> newPartner(newItems.size(), -1);
    QHash<QByteArray, qsizetype> taken;
    taken.reserve(newItems.size());
    for (qsizetype i = 0; i < newItems.size(); ++i) {
        const QByteArray name = folded(nameOf(newItems.at(i)));
        const auto found = oldByName.constFind(name);
        if (found == oldByName.cend())
            continue;
        qsizetype &next = taken[name];
        if (next < found->size()) {
            newPartner[i] = found->at(next);
            oldPartner[found->at(next)] = i;
            ++next;
        }
    }

    // Items only in the old list, grouped behind the new position of the paired item before them
    // (group 0: before every new item).
    QList<QList<qsizetype>> removedAfter(newItems.size() + 1);
    qsizetype behind = 0;
    for (qsizetype i = 0; i < oldItems.size(); ++i) {
        if (oldPartner.at(i) >= 0)
            behind = oldPartner.at(i) + 1;
        else
            removedAfter[behind].append(i);
    }

    QList<std::pair<qsizetype, qsizetype>> pairs;
    pairs.reserve(oldItems.size() + newItems.size());
    for (qsizetype i = 0; i <= newItems.size(); ++i) {
        if (i > 0)
            pairs.append({newPartner.at(i - 1), i - 1});
        for (const qsizetype removed : std::as_const(removedAfter.at(i)))
            pairs.append({removed, -1});
    }
    return pairs;
}

SectionDiff compareSection(const Section *oldSection, const Section *newSection)
{
    static const QList<Entry> none;
    const QList<Entry> &oldEntries = oldSection ? oldSection->entries : none;
    const QList<Entry> &newEntries = newSection ? newSection->entries : none;

    SectionDiff diff;
    diff.name = (newSection ? newSection->name : oldSection->name).toByteArray();
    const auto pairs = pairByName(oldEntries, newEntries, [](const Entry &e) { return e.key; });
    diff.keys.reserve(pairs.size());
    bool differs = false;
    for (const auto &[o, n] : pairs) {
        KeyDiff key;
        key.key = (n >= 0 ? newEntries.at(n).key : oldEntries.at(o).key).toByteArray();
        if (o >= 0)
            key.oldValue = oldEntries.at(o).value.toByteArray();
        if (n >= 0)
            key.newValue = newEntries.at(n).value.toByteArray();
        if (o < 0)
            key.change = Change::Added;
        else if (n < 0)
            key.change = Change::Removed;
        else
            key.change = key.oldValue == key.newValue ? Change::Unchanged : Change::Changed;
        if (key.change == Change::Unchanged)
            ++diff.unchangedKeys;
        else
            differs = true;
        diff.keys.append(std::move(key));
    }
    if (!oldSection)
        diff.change = Change::Added;
    else if (!newSection)
        diff.change = Change::Removed;
    else
        diff.change = differs ? Change::Changed : Change::Unchanged;
    return diff;
}

} // namespace

bool ConfigDiff::identical() const
{
    return std::all_of(sections.cbegin(), sections.cend(),
                       [](const SectionDiff &s) { return s.change == Change::Unchanged; });
}

// The values compare as stored, not as the simulator takes them (configlines::simulatorValue()): a
// restore writes the whole line back, and a comment behind a value that changed is something the user
// wants to see before it comes back.
ConfigDiff compare(const QString &oldPath, const QByteArray &oldBytes, const QString &newPath,
                   const QByteArray &newBytes)
{
    const AircraftConfig oldDoc = AircraftConfig::fromFileBytes(oldPath, oldBytes);
    const AircraftConfig newDoc = AircraftConfig::fromFileBytes(newPath, newBytes);
    const QList<Section> oldSections = keysOf(oldDoc);
    const QList<Section> newSections = keysOf(newDoc);

    ConfigDiff diff;
    const auto pairs = pairByName(oldSections, newSections, [](const Section &s) { return s.name; });
    diff.sections.reserve(pairs.size());
    for (const auto &[o, n] : pairs) {
        const Section *oldSection = o >= 0 ? &oldSections.at(o) : nullptr;
        const Section *newSection = n >= 0 ? &newSections.at(n) : nullptr;
        // A section without keys gives the simulator nothing to read (the prolog section is one, and a
        // file that was never scanned lacks it).
        if ((!oldSection || oldSection->entries.isEmpty()) && (!newSection || newSection->entries.isEmpty()))
            continue;
        diff.sections.append(compareSection(oldSection, newSection));
    }
    return diff;
}

Outcome checkEntryName(const QString &name)
{
    // The same rule that keeps a folder name from leading elsewhere, in a backup's words.
    if (checkFolderPath(name).isDone())
        return Outcome::done();
    return Outcome::refused(QObject::tr("\"%1\" is no name of a file in the aircraft's folder: a backup's "
                                        "name holds no separator, \"..\" or drive colon.")
                                .arg(name));
}

Result<BackupComparison> compareBackup(const QString &aircraftFolder, const QString &backupName,
                                       const QString &otherName)
{
    const bool withConfig = otherName.isEmpty() || otherName.compare(kConfigName, Qt::CaseInsensitive) == 0;
    const QStringList names = withConfig ? QStringList{backupName} : QStringList{backupName, otherName};
    for (const QString &name : names) {
        if (Outcome checked = checkEntryName(name); !checked.isDone())
            return checked;
    }

    const QList<backuplist::BackupEntry> backups = backuplist::listBackups(aircraftFolder);
    // The path of a backup as listed now; refused when it is none or not a plain file.
    const auto backupPath = [&](const QString &name) -> Result<QString> {
        const auto found = std::find_if(backups.cbegin(), backups.cend(),
                                        [&](const backuplist::BackupEntry &b) { return b.name == name; });
        if (found == backups.cend())
            return Outcome::refused(QObject::tr("%1 is not a backup of the aircraft in %2.")
                                        .arg(name, fs::displayPath(aircraftFolder)));
        const QString path = fs::joinPath(aircraftFolder, found->name);
        if (Outcome checked = restore::checkBackupFile(path, fs::displayPath(path)); !checked.isDone())
            return checked;
        return path;
    };

    BackupComparison comparison;
    const Result<QString> newPath = backupPath(backupName);
    if (!newPath)
        return newPath.outcome();
    comparison.newPath = *newPath;
    if (withConfig) {
        comparison.oldPath = fs::resolveName(aircraftFolder, kConfigName);
    } else {
        const Result<QString> oldPath = backupPath(otherName);
        if (!oldPath)
            return oldPath.outcome();
        comparison.oldPath = *oldPath;
    }

    const QByteArray newBytes = restore::readBackup(comparison.newPath);
    QByteArray oldBytes;
    if (!withConfig)
        oldBytes = restore::readBackup(comparison.oldPath);
    else if (fs::exists(comparison.oldPath))
        oldBytes = fs::readFile(comparison.oldPath);
    comparison.diff = compare(comparison.oldPath, oldBytes, comparison.newPath, newBytes);
    return comparison;
}

} // namespace hx::configdiff
