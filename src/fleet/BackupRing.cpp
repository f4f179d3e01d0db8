#include "fleet/BackupRing.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"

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

void removeIfPresent(const RingFolder &ring, const QString &backup)
{
    const QString path = ring.existing(backup);
    QString error;
    if (!path.isEmpty() && !fs::removeFile(path, &error))
        throw FileError(error);
}

} // namespace

QString backupPath(const QString &file, int number)
{
    return file + QStringLiteral(".hxb.") + QString::number(number);
}

void saveWithBackup(const QString &file, const QByteArray &content)
{
    const QString shown = fs::displayPath(file);
    if (fs::isReadOnly(file))
        throw FileError(QObject::tr("%1 is read-only; it was not changed.").arg(shown));

    // The new content is complete on disk before anything in the ring moves.
    fs::StagedFile staged(file);
    staged.write(content);

    // The old version goes to the lowest free number. It is kept under its ring name without the
    // file leaving its own name, so the simulator never finds the aircraft without its aircraft.cfg.
    const RingFolder ring(file);
    int number = 0;
    for (;; ++number) {
        const QString candidate = backupPath(file, number);
        if (!ring.isTaken(candidate) && fs::keepVersion(file, candidate) == fs::KeepResult::Kept)
            break;
    }
    const QString kept = backupPath(file, number);

    try {
        staged.commit();
    } catch (const FileError &e) {
        // Undo the backup just made so that the ring is as it was; the file still has its old content.
        QString error;
        if (!fs::removeFile(kept, &error))
            throw FileError(e.message() + QLatin1Char(' ') + error);
        throw;
    }

    // Rotation. The next number stays free so that the next save takes it; once the ring is full the
    // newest backup becomes number 1 and number 2 becomes the free one. Number 0 is never touched.
    try {
        if (number < kRotationLimit) {
            removeIfPresent(ring, backupPath(file, number + 1));
        } else {
            removeIfPresent(ring, backupPath(file, 1));
            removeIfPresent(ring, backupPath(file, 2));
            QString error;
            if (fs::renameNoReplace(kept, backupPath(file, 1), &error) != fs::RenameResult::Done)
                throw FileError(error.isEmpty() ? QObject::tr("%1 already exists.").arg(backupPath(file, 1))
                                                : error);
        }
    } catch (const FileError &e) {
        throw FileError(QObject::tr("%1 was saved and its previous version kept as backup %2, but the "
                                    "backup ring could not be rotated: %3")
                            .arg(shown)
                            .arg(number)
                            .arg(e.message()));
    }
}

} // namespace hx::backupring
