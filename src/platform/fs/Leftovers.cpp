// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Leftovers.h"

#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/FolderReader.h"
#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Rename.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace hx::fs {

bool isFreshName(QByteArrayView name)
{
    const QByteArrayView prefix(kLeftoverPrefix.data(), kLeftoverPrefix.size());
    if (!name.startsWith(prefix))
        return false;
    name = name.sliced(prefix.size());
    const qsizetype dash = name.indexOf('-');
    if (dash <= 0 || name.size() - dash - 1 != 16)
        return false;
    const auto kind = name.first(dash);
    const auto number = name.sliced(dash + 1);
    return std::all_of(kind.begin(), kind.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
           std::all_of(number.begin(), number.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QString freshName(const QString &besides, const char *kind)
{
    return joinPath(
        QFileInfo(besides).path(),
        kLeftoverPrefix + QLatin1String(kind) + QLatin1Char('-') +
            QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

bool openFreshFile(QFile &file, const QString &besides, const char *kind)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(freshName(besides, kind));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            hideWhileMade(file.fileName());
            return true;
        }
        if (!exists(file.fileName()))
            return false; // not a name clash: the folder refuses new files
    }
    return false;
}

// A temporary file that cannot be deleted stays where it is, under its leftover name: no listing shows
// it, nothing reads it, and the next save in its folder deletes it (removeLeftovers()). The operation it
// served has already ended, and told its own failure where it failed.
void discard(QFile &file)
{
    file.close();
    if (file.fileName().isEmpty() || !exists(file.fileName()))
        return;
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    (void)file.remove();
}

void removeLeftovers(const QString &folder)
{
    // The names alone tell the leftovers: no entry is asked for more than its name and kind.
    QStringList leftovers;
    FolderReader reader(folder);
    while (reader.next()) {
        if (reader.isFreshLeftover() && !reader.isPlainFolder())
            leftovers.append(joinPath(folder, reader.name()));
    }
    for (const QString &name : std::as_const(leftovers)) {
        QFile leftover(name);
        discard(leftover);
    }
}

QString setAside(const QString &path)
{
    for (int attempt = 0;; ++attempt) {
        const QString aside = freshName(path, "old");
        const Outcome renamed = renameNoReplace(path, aside);
        if (renamed.isDone())
            return aside;
        if (renamed.kind == Outcome::Refused && attempt < 100)
            continue;
        throw FileError(renamed.kind == Outcome::Refused
                            ? QStringLiteral("Cannot set %1 aside.").arg(displayPath(path))
                            : renamed.message);
    }
}

} // namespace hx::fs
