// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/backup/BackupList.h"

#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <utility>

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

// The number after the prefix; a name without one sorts after every numbered backup.
qulonglong backupNumber(const QString &name)
{
    const QStringView digits = QStringView(name).mid(kBackupPrefix.size());
    bool ok = false;
    const qulonglong number = digits.toULongLong(&ok);
    const bool onlyDigits = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    return ok && onlyDigits ? number : std::numeric_limits<qulonglong>::max();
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
    // The number is read once per entry, not at every comparison.
    QList<std::pair<qulonglong, qsizetype>> keys;
    keys.reserve(backups.size());
    for (qsizetype i = 0; i < backups.size(); ++i)
        keys.append({backupNumber(backups.at(i).name), i});
    // Names that differ only in letter case (possible on Linux) keep one fixed order.
    std::sort(keys.begin(), keys.end(), [&backups](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        const QString &left = backups.at(a.second).name;
        const QString &right = backups.at(b.second).name;
        const int byText = QString::compare(left, right, Qt::CaseInsensitive);
        return byText != 0 ? byText < 0 : left < right;
    });
    QList<BackupEntry> sorted;
    sorted.reserve(backups.size());
    for (const auto &key : keys)
        sorted.append(backups.at(key.second));
    return sorted;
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
