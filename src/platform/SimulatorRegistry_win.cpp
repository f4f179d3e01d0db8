// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SimulatorRegistry.h"

#include "platform/WinApi.h"

#include <QDir>

#include <string>
#include <vector>

namespace hx {

namespace {

// The "EXE Path" string of an open key; empty when the value is absent or not a string.
QString exePathValue(HKEY key, DWORD *type)
{
    const wchar_t *name = L"EXE Path";
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> buffer;
    LSTATUS status = ERROR_MORE_DATA;
    // The value may grow between the two calls; ask again with the size the system reports.
    for (int attempt = 0; attempt < 3 && status == ERROR_MORE_DATA; ++attempt) {
        buffer.assign(size / sizeof(wchar_t) + 1, L'\0');
        size = DWORD(buffer.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key, name, nullptr, type, reinterpret_cast<BYTE *>(buffer.data()), &size);
    }
    if (status != ERROR_SUCCESS || (*type != REG_SZ && *type != REG_EXPAND_SZ))
        return {};
    // The stored string need not end with a null character, or may end with several.
    std::size_t length = size / sizeof(wchar_t);
    while (length > 0 && buffer[length - 1] == L'\0')
        --length;
    return QString::fromWCharArray(buffer.data(), qsizetype(length));
}

QString expandEnvironment(const QString &text)
{
    const std::wstring source = text.toStdWString();
    const DWORD needed = ExpandEnvironmentStringsW(source.c_str(), nullptr, 0);
    if (needed == 0)
        return text;
    std::vector<wchar_t> buffer(needed, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(source.c_str(), buffer.data(), needed);
    if (written == 0 || written > needed)
        return text;
    return QString::fromWCharArray(buffer.data(), qsizetype(written - 1));
}

// '/' separators and no trailing separator, except at a drive's root where "C:" alone would mean the
// current folder of that drive.
QString localFolderOf(const QString &path)
{
    QString folder = QDir::fromNativeSeparators(path);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1String(":/")))
        folder.chop(1);
    return folder;
}

} // namespace

// The simulator is a 32-bit program: on 64-bit Windows its keys live in the 32-bit view of the registry.
SimulatorRegistration readSystemRegistration()
{
    const QString base =
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\");
    for (const wchar_t *version : {L"9.0", L"8.0", L"7.0"}) {
        const std::wstring path =
            std::wstring(L"SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\") + version;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) !=
            ERROR_SUCCESS)
            continue;
        SimulatorRegistration found;
        found.keyFound = true;
        found.lookedIn = QStringLiteral("the registry key ") + base + QString::fromWCharArray(version);
        DWORD type = REG_NONE;
        found.exePath = exePathValue(key, &type);
        RegCloseKey(key);
        if (!found.exePath.isEmpty())
            found.localFolder =
                localFolderOf(type == REG_EXPAND_SZ ? expandEnvironment(found.exePath) : found.exePath);
        return found;
    }
    SimulatorRegistration none;
    none.lookedIn = QStringLiteral("the registry (") + base + QStringLiteral("9.0, 8.0 and 7.0)");
    return none;
}

} // namespace hx
