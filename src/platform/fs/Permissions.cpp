// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Permissions.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"

namespace hx::fs {

// An empty text from creatableBySystem() means that nothing refuses; any other text is the reason
// put into the message.
Outcome checkCreatable(const QString &folder)
{
    if (const QString why = creatableBySystem(folder); !why.isEmpty())
        return Outcome::failed(
            sentence(QStringLiteral("Cannot create files in the folder %1").arg(displayPath(folder)), why));
    return Outcome::done();
}

Outcome checkFolderCreatable(const QString &path)
{
    // An injected fault is asked for first, so it fails the check even where the system would
    // allow the folder.
    if (injectedFault(FaultPoint::CreateFolder, path))
        return Outcome::failed(cannotCreateFolder(path, injectedText()));
    if (const QString why = folderCreatableBySystem(path); !why.isEmpty())
        return Outcome::failed(cannotCreateFolder(path, why));
    return Outcome::done();
}

Outcome checkRenamable(const QString &from, const QString &to)
{
    // The fault is looked up under `from` alone; `to` appears only in the message.
    if (injectedFault(FaultPoint::Rename, from))
        return Outcome::failed(cannotRename(from, to, injectedText()));
    if (const QString why = renamableBySystem(from, to); !why.isEmpty())
        return Outcome::failed(cannotRename(from, to, why));
    return Outcome::done();
}

} // namespace hx::fs
