// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Entries.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"

namespace hx::fs {

// Creates folders and deletes files in two steps: the fault hook is asked first, and the
// platform's own function runs only when the hook does not object. An empty reason from that
// function means success; other text becomes the end of a failed Outcome's message.
QString cannotCreateFolder(const QString &path, const QString &why)
{
    return sentence(QStringLiteral("Cannot create the folder %1").arg(displayPath(path)), why);
}

Outcome createFolder(const QString &path)
{
    if (injectedFault(FaultPoint::CreateFolder, path))
        return Outcome::failed(cannotCreateFolder(path, injectedText()));
    if (const QString why = createFolderBySystem(path); !why.isEmpty())
        return Outcome::failed(cannotCreateFolder(path, why));
    return Outcome::done();
}

Outcome removeFile(const QString &path)
{
    const QString what = QStringLiteral("Cannot delete %1").arg(displayPath(path));
    // Asked before the disk is touched, so an injected failure leaves the file in place.
    if (injectedFault(FaultPoint::Remove, path))
        return Outcome::failed(sentence(what, injectedText()));
    if (const QString why = removeFileBySystem(path); !why.isEmpty())
        return Outcome::failed(sentence(what, why));
    return Outcome::done();
}

} // namespace hx::fs
