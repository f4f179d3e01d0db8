// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Rename.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"

namespace hx::fs {

QString cannotRename(const QString &from, const QString &to, const QString &why)
{
    return sentence(QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)), why);
}

Outcome nameTaken(const QString &what)
{
    // Refused, not failed, so a caller can tell a taken name from a rename the system would not
    // do; nothing has been changed.
    return Outcome::refused(sentence(what, QStringLiteral("the name is taken")));
}

Outcome renameTaken(const QString &from, const QString &to)
{
    return nameTaken(QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)));
}

Outcome renameNoReplace(const QString &from, const QString &to)
{
    // Asked before the system call, so an injected fault leaves both names as they were; the
    // platform's renameBySystem() does the rest.
    if (injectedFault(FaultPoint::Rename, from))
        return Outcome::failed(cannotRename(from, to, injectedText()));
    return renameBySystem(from, to);
}

} // namespace hx::fs
