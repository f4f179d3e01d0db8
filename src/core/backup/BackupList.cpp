#include "core/backup/BackupList.h"

#include "platform/FileSystem.h"

#include <QFileInfo>

#include <algorithm>

namespace hx::backuplist {
namespace {

const QString kBackupPrefix = QStringLiteral("aircraft.cfg.hxb.");
const QString kSeparator = QStringLiteral("    ;    ");
const QString kOriginalLabel = QStringLiteral("   (The original file)");

// The locale's long time format names the time zone on some systems ("h:mm:ss AP t"); the entries show
// the file's own local time, which needs no zone.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

QList<BackupEntry> listBackups(const QString &aircraftFolder)
{
    QList<BackupEntry> backups;
    const QStringList entries = fs::listAllEntries(aircraftFolder);
    for (const QString &name : entries) {
        if (name.startsWith(kBackupPrefix, Qt::CaseInsensitive))
            backups.append({name, QFileInfo(fs::joinPath(aircraftFolder, name)).lastModified()});
    }
    // Names that differ only in letter case (possible on Linux) keep one fixed order.
    std::sort(backups.begin(), backups.end(), [](const BackupEntry &a, const BackupEntry &b) {
        const int byText = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byText != 0 ? byText < 0 : a.name < b.name;
    });
    return backups;
}

QString captionDate(const QDateTime &modified, const QLocale &locale)
{
    const QString date = locale.toString(modified.date(), QLocale::ShortFormat);
    // The caption shows whole seconds: a file changed at midnight reads as the date alone.
    const QTime time = modified.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + QLatin1Char(' ') +
           locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString backupCaption(const BackupEntry &entry, bool first, const QLocale &locale)
{
    QString caption = entry.name + kSeparator + captionDate(entry.modified, locale);
    if (first)
        caption += kOriginalLabel;
    return caption;
}

QString isoLocal(const QDateTime &modified)
{
    return modified.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace hx::backuplist
