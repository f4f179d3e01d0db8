// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"
#include "platform/fs/Paths.h"

namespace hx::fs {

// The search call returns the entry as the folder spells it, so "aircraft.cfg" can come back as
// "Aircraft.cfg". It reads the last part of the path as a pattern, so callers must keep wildcards
// out.
QString storedName(const QString &path, DWORD *attributes)
{
    WIN32_FIND_DATAW entry;
    HANDLE find =
        ::FindFirstFileExW(native(path).c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    // On failure *attributes stays untouched.
    if (find == INVALID_HANDLE_VALUE)
        return {};
    ::FindClose(find);
    if (attributes)
        *attributes = entry.dwFileAttributes;
    return QString::fromWCharArray(entry.cFileName);
}

QString storedNameIgnoringCase(const QString &folder, const QString &name)
{
    // A name with a wildcard character cannot exist on Windows.
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return {};
    return storedName(joinPath(folder, name));
}

} // namespace hx::fs
