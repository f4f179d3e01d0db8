// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Copy.h"

#include "platform/FileError.h"
#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/fs/Rename.h"
#include "platform/fs/StagedFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace hx::fs {

namespace {

// The one copy that never replaces anything: the content goes into a fresh file beside `destination`,
// reaches the disk and is closed (Windows refuses to move a file that is still open), then takes the
// name only if nobody has taken it meanwhile, and that rename is made durable too. With `original`, the
// copy keeps its modification time and permissions, as a kept version must. `what` opens every message.
Outcome copyWithoutReplacing(const QByteArray &content, const QString &destination, const QString &what,
                             const char *kind, const QFileInfo *original)
{
    QFile temp;
    if (!openFreshFile(temp, destination, kind))
        throw FileError(sentence(what, temp.errorString()));
    // Whatever happens below, no half-made copy is left behind.
    struct Discard
    {
        QFile &file;
        bool keep = false;
        ~Discard()
        {
            if (!keep)
                discard(file);
        }
    } guard{temp};

    QString why;
    if (injectedFault(FaultPoint::StageWrite, destination))
        why = injectedText();
    else if (temp.write(content) != content.size())
        why = temp.errorString();
    if (why.isEmpty())
        why = syncToDisk(temp);
    // The time is set last of the writes: any later write would move it to now.
    if (why.isEmpty() && original &&
        !temp.setFileTime(original->lastModified(), QFileDevice::FileModificationTime))
        why = temp.errorString();
    if (why.isEmpty()) {
        temp.close();
        if (temp.error() != QFileDevice::NoError)
            why = temp.errorString();
    }
    if (why.isEmpty())
        why = showFinished(temp);
    if (why.isEmpty() && original && !temp.setPermissions(original->permissions()))
        why = temp.errorString();
    if (!why.isEmpty())
        throw FileError(sentence(what, why));

    const Outcome renamed = renameNoReplace(temp.fileName(), destination);
    if (renamed.kind == Outcome::Failed)
        throw FileError(renamed.message);
    if (!renamed.isDone())
        return nameTaken(what);
    guard.keep = true;
    syncFolder(QFileInfo(destination).path());
    return renamed;
}

} // namespace

void copyFile(const QString &source, const QString &destination)
{
    const QByteArray content = readFile(source);
    writeFileAtomically(destination, content);
}

Outcome copyFileNoReplace(const QString &source, const QString &destination)
{
    const QByteArray content = readFile(source);
    return copyWithoutReplacing(
        content, destination,
        QStringLiteral("Cannot copy %1 to %2").arg(displayPath(source), displayPath(destination)), "copy",
        nullptr);
}

Outcome keepVersion(const QString &file, const QString &keepAs)
{
    const QString what =
        QStringLiteral("Cannot keep a copy of %1 as %2").arg(displayPath(file), displayPath(keepAs));
    if (injectedFault(FaultPoint::KeepVersion, file))
        throw FileError(sentence(what, injectedText()));
    // A second name for the same file: no moment without aircraft.cfg, and the time is the file's own.
    if (!injectedFault(FaultPoint::NoHardLinks, file)) {
        const HardLink link = makeHardLink(file, keepAs);
        switch (link.kind) {
        case HardLink::Made:
            return Outcome::done();
        case HardLink::Taken:
            return nameTaken(what);
        case HardLink::Failed:
            throw FileError(sentence(what, link.reason));
        case HardLink::NoLinks:
            break;
        }
    }
    const QByteArray content = readFile(file);
    const QFileInfo original(file);
    return copyWithoutReplacing(content, keepAs, what, "keep", &original);
}

} // namespace hx::fs
