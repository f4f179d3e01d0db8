// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/check/FleetCheckRules.h"

#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/fleet/FolderAlias.h"
#include "core/fleet/Variations.h"
#include "platform/Cp1252.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"

#include <QObject>

#include <algorithm>

namespace hx::check {

namespace {

bool ofKind(const fs::FolderEntry &entry, EntryKind kind)
{
    return entry.folder == (kind == EntryKind::Folder);
}

// The section number as the simulator asks for it: decimal digits, no sign, no leading zero.
int plainNumber(QByteArrayView text)
{
    // Nine digits at most keep the sum below within an int (999999999 fits). "0" passes, while
    // "01" and an empty text give -1.
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.front() == '0'))
        return -1;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

FolderIndex::FolderIndex(const QString &folder, const QList<fs::FolderEntry> &entries)
    : m_folder(folder), m_entries(entries)
{
    m_byFoldedName.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const QString folded = entries.at(i).name.toCaseFolded();
        // Only the first entry of a folded name is kept, so one clash anywhere sends every later
        // lookup through the slower path in find().
        if (m_byFoldedName.contains(folded))
            m_namesakes = true;
        else
            m_byFoldedName.insert(folded, i);
    }
}

const fs::FolderEntry *FolderIndex::find(const QString &name, EntryKind kind) const
{
    // The pointer returned leads into m_entries, so it must not outlive this index. A file bearing
    // the name of the folder asked for counts as absent.
    if (!m_namesakes) {
        const auto it = m_byFoldedName.constFind(name.toCaseFolded());
        if (it == m_byFoldedName.cend() || !ofKind(m_entries.at(*it), kind))
            return nullptr;
        return &m_entries.at(*it);
    }
    // Namesakes that differ only in letter case: the exact name first, as the file layer resolves names.
    return fs::findEntry(m_entries, name, kind == EntryKind::Folder);
}

std::optional<QString> FolderIndex::resolve(const QString &relative, EntryKind kind) const
{
    // No regular expression here: the check runs on threads the program did not make as QThreads, and
    // Qt's expression engine keeps per-thread state that such threads crash on when built with MinGW.
    const QStringList parts = QString(relative)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    // Every component is tested before any lookup, so a ".." late in the path is refused before
    // the disk is asked.
    for (const QString &part : parts) {
        if (leavesFolder(part))
            return std::nullopt;
    }
    // With more components to follow, the first must be a folder whatever kind is asked for: in
    // "a\b.cfg" sought as a file, "a" is still looked up as a folder.
    const fs::FolderEntry *first = find(parts.first(), parts.size() == 1 ? kind : EntryKind::Folder);
    if (!first)
        return std::nullopt;
    QString path = fs::joinPath(m_folder, first->name);
    // Subfolders are rare: looked up on the disk, each component in any letter case.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        path = fs::resolveName(path, parts.at(i));
        const bool last = i == parts.size() - 1;
        const bool folder = !last || kind == EntryKind::Folder;
        if (folder ? !fs::folderExists(path) : !fs::fileExists(path))
            return std::nullopt;
    }
    return path;
}

QString folderNameFor(const char *key, const QByteArray &rawValue)
{
    const QByteArray value = configlines::simulatorValue(rawValue);
    QString name = QString::fromLatin1(key);
    // Tested after the cut, so a value holding only a comment names plain "model", not "model.".
    if (!value.isEmpty())
        name += QLatin1Char('.') + cp1252::decode(value);
    return name;
}

QByteArray titleKey(const QByteArray &title)
{
    QByteArray key = title;
    for (char &c : key)
        c = cp1252::toUpper(c);
    return key;
}

VariationFamily readFamily(const AircraftConfig &doc)
{
    VariationFamily family;
    QHash<int, int> lastOf; // number -> position of the last section of that number
    const QList<AircraftConfig::Section> &sections = doc.sections();
    for (int i = 0; i < sections.size(); ++i) {
        const QByteArray &name = sections.at(i).name;
        if (!variations::inFamily(name, variations::kActivePrefix))
            continue;
        FamilyMember member;
        member.position = i;
        member.name = name;
        // The family test above comes first: sliced() needs a name at least as long as the prefix.
        member.number = plainNumber(QByteArrayView(name).sliced(variations::kActivePrefix.size()));
        family.members.append(member);
        // insert() replaces an earlier position, which leaves the last section of each number.
        if (member.number >= 0)
            lastOf.insert(member.number, i);
    }
    // Numbers 0, 1 and 3 stop this at 2, so 3 falls after the gap; with no plain numbers it stays
    // 0.
    while (lastOf.contains(family.firstAbsent))
        ++family.firstAbsent;
    for (FamilyMember &member : family.members) {
        // This test must come first: -1 is below firstAbsent and absent from lastOf, whose default
        // of 0 would pass a section at position 0 as Seen. A duplicate beyond the gap is reported
        // as AfterGap, not NumberTaken.
        if (member.number < 0)
            member.state = FamilyMember::NotPlain;
        else if (member.number >= family.firstAbsent)
            member.state = FamilyMember::AfterGap;
        else if (lastOf.value(member.number) != member.position)
            member.state = FamilyMember::NumberTaken;
    }
    return family;
}

QString unseenText(const FamilyMember &member, const VariationFamily &family)
{
    switch (member.state) {
    case FamilyMember::AfterGap:
        return QObject::tr("Not seen: there is no [fltsim.%1], and the simulator stops reading at the first "
                           "missing number.")
            .arg(family.firstAbsent);
    case FamilyMember::NotPlain:
        return QObject::tr("Not seen: the simulator reads only sections numbered fltsim.0, fltsim.1, ... "
                           "without leading zeros.");
    case FamilyMember::NumberTaken:
        return QObject::tr("Not seen: a later section has the same number, and the simulator reads that "
                           "one.");
    // A seen section has nothing to explain and gets an empty text.
    case FamilyMember::Seen:
        break;
    }
    return {};
}

} // namespace hx::check
