// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Read.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"

namespace hx::fs {

QString cannotRead(const QString &path, const QString &why)
{
    return sentence(QStringLiteral("Cannot read %1").arg(displayPath(path)), why);
}

// With false as its last argument, readWhole() throws for a missing file instead of returning
// nothing, so the result can be dereferenced without a check.
QByteArray readFile(const QString &path, FileIdentity *identity)
{
    return *readWhole(path, identity, false);
}

std::optional<QByteArray> readFileIfPresent(const QString &path, FileIdentity *identity)
{
    return readWhole(path, identity, true);
}

} // namespace hx::fs
