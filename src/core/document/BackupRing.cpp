// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/document/BackupRing.h"

#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Copy.h"
#include "platform/fs/Entries.h"
#include "platform/fs/Identity.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Rename.h"
#include "platform/fs/StagedFile.h"
#include "platform/WriterLock.h"

#include <QFileInfo>
#include <QHash>
#include <QObject>

namespace hx::backupring {

namespace {

// The ring's names as they stand in the folder, by upper-case name, so that a ring whose letter case
// differs from the file's own (written by another program under Wine) is still respected.
class RingFolder
{
public:
    explicit RingFolder(const QString &file) : m_folder(QFileInfo(file).path())
    {
        const QString prefix = QFileInfo(file).fileName().toUpper() + QStringLiteral(".HXB.");
        const QStringList entries = fs::listAllEntries(m_folder);
        for (const QString &entry : entries) {
            const QString upper = entry.toUpper();
            if (upper.startsWith(prefix))
                m_actual.insert(upper, entry);
        }
    }

    bool isTaken(const QString &path) const
    {
        return m_actual.contains(QFileInfo(path).fileName().toUpper());
    }

    // The path under which a backup name actually exists (its letter case on disk), or empty.
    QString existing(const QString &path) const
    {
        const QString actual = m_actual.value(QFileInfo(path).fileName().toUpper());
        return actual.isEmpty() ? QString() : fs::joinPath(m_folder, actual);
    }

private:
    QString m_folder;
    QHash<QString, QString> m_actual;
};

// Backups taken out of the ring for the length of one save: renamed to a temporary name of the
// program's own, so that a failed save can put them back, and deleted once the save is done. A kill
// in between leaves them as leftovers, which the next save deletes.
class SetAside
{
public:
    SetAside() = default;
    SetAside(const SetAside &) = delete;
    SetAside &operator=(const SetAside &) = delete;

    void take(const QString &backup) { m_taken.append({backup, fs::setAside(backup)}); }

    // Puts every backup back under its ring name; the text of whatever could not be put back.
    QString putBack()
    {
        QString errors;
        for (auto it = m_taken.crbegin(); it != m_taken.crend(); ++it) {
            const Outcome renamed = fs::renameNoReplace(it->second, it->first);
            if (!renamed.isDone())
                errors += QLatin1Char(' ') +
                          (renamed.kind == Outcome::Refused
                               ? QObject::tr("%1 already exists.").arg(fs::displayPath(it->first))
                               : renamed.message);
        }
        m_taken.clear();
        return errors;
    }

    // The save is done: the backups set aside go for good. One that cannot be deleted now is a leftover
    // the next save deletes; the ring itself is already right.
    void drop()
    {
        for (const auto &[backup, aside] : std::as_const(m_taken)) {
            if (const Outcome removed = fs::removeFile(aside); !removed.isDone())
                qWarning("%s", qPrintable(removed.message));
        }
        m_taken.clear();
    }

private:
    QList<std::pair<QString, QString>> m_taken; // ring name, temporary name
};

} // namespace

QString backupPath(const QString &file, int number)
{
    return file + QStringLiteral(".hxb.") + QString::number(number);
}

// The ring's order: the lowest free number takes the new backup, and the number after it is emptied so
// that the next save finds its place there; numbers 1 and 2 are emptied when the ring is full (the new
// backup then becomes number 1). Room is made before the backup is kept and the file replaced, so that
// a save interrupted at any moment leaves a ring whose lowest free number is still the right one: the
// next save replaces the oldest backup, never the newest ones.
void saveWithBackup(const QString &file, const QByteArray &content,
                    const std::optional<fs::FileIdentity> &readAs)
{
    const WriterLock lock = WriterLock::ofAircraftFile(file);
    const QString shown = fs::displayPath(file);
    if (fs::isReadOnly(file))
        throw FileError(QObject::tr("%1 was not changed: %2.").arg(shown, fs::readOnlyReason(file)));
    const fs::FileIdentity current = fs::fileIdentity(file);
    if (readAs && current != *readAs)
        throw FileError(fs::changedMeanwhileText(file));
    // A lock that would block the replace would also block undoing the kept version: ask first.
    fs::checkReplaceable(file);
    const QString folder = QFileInfo(file).path();
    fs::removeLeftovers(folder);

    // The new content is complete on disk before anything in the ring moves.
    fs::StagedFile staged(file);
    staged.expectUnchanged(current);
    staged.write(content);

    const RingFolder ring(file);
    int number = 0;
    while (ring.isTaken(backupPath(file, number)))
        ++number;
    QList<int> room{number + 1};
    if (number >= kSafetyCopyNumber) {
        room = {1, 2};
        number = 1;
    }

    SetAside aside;
    const auto undo = [&](const QString &message) { throw FileError(message + aside.putBack()); };
    for (const int n : std::as_const(room)) {
        const QString path = ring.existing(backupPath(file, n));
        if (path.isEmpty())
            continue;
        try {
            aside.take(path);
        } catch (const FileError &e) {
            undo(e.message());
        }
    }

    // The old version is kept under its ring name without the file leaving its own name, so the
    // simulator never finds the aircraft without its aircraft.cfg.
    const QString kept = backupPath(file, number);
    Outcome result = Outcome::refused({});
    try {
        result = fs::keepVersion(file, kept);
    } catch (const FileError &e) {
        undo(e.message());
    }
    if (!result.isDone())
        undo(
            QObject::tr("Cannot keep %1 as backup %2: the name was taken meanwhile.").arg(shown).arg(number));

    try {
        staged.commit();
    } catch (const FileError &e) {
        // The file still has its old content: the ring goes back to what it was.
        QString message = e.message();
        if (const Outcome removed = fs::removeFile(kept); !removed.isDone())
            message += QLatin1Char(' ') + removed.message;
        undo(message);
    }
    aside.drop();
}

} // namespace hx::backupring
