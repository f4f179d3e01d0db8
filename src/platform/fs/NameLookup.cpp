// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/NameLookup.h"

#include "platform/fs/Attributes.h"
#include "platform/fs/FolderReader.h"
#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"

namespace hx::fs {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString nameKey(const QString &name)
{
    return name.toCaseFolded();
}

QString resolveName(const QString &folder, const QString &name)
{
    const QString exact = joinPath(folder, name);
    // Where the file system itself ignores letter case, it tells the name as it is stored.
    if (const QString stored = storedNameIgnoringCase(folder, name); !stored.isEmpty())
        return joinPath(folder, stored);
    if (exists(exact))
        return exact;
    // Every entry counts here, hidden ones included: the name was asked for explicitly.
    FolderReader reader(folder);
    while (reader.next()) {
        const QString entry = reader.name();
        if (sameName(entry, name))
            return joinPath(folder, entry);
    }
    return exact;
}

} // namespace hx::fs
