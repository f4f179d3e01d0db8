#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

namespace hx {

// The keys and string values of a Wine registry file (system.reg holds HKEY_LOCAL_MACHINE).
// A missing, unreadable or garbled file gives an empty registry; a malformed line is skipped.
class WineRegistry
{
public:
    static WineRegistry load(const QString &path);
    static WineRegistry parse(QByteArrayView text);

    // Key names as Windows writes them, single backslashes ("Software\\Microsoft\\..." in C++ source),
    // compared without regard to letter case. A key with only subkeys has no line of its own in the file;
    // it exists all the same.
    bool hasKey(const QString &key) const;
    // The string value `name` of `key` (an empty name is the key's default value, "@" in the file);
    // nothing when the key or the value is absent or the value is not a plain string (REG_SZ).
    std::optional<QString> stringValue(const QString &key, const QString &name) const;

private:
    QHash<QString, QHash<QString, QString>> m_keys; // upper-case key -> upper-case value name -> value
};

// A Windows path ("C:\\Program Files\\FS9\\") as a local path inside a Wine prefix, through the prefix's
// dosdevices/<letter>: link (drive_c for C: when the link is missing). Path components resolve without
// regard to letter case; "." and ".." count as Windows counts them, never above the drive's root. The
// result has no trailing separator ("C:\\FS9\\" and "C:\\FS9" give the same folder). Empty when the path
// does not start with a drive letter and a separator, or the drive is not mapped.
QString winePathToLocal(const QString &prefix, const QString &windowsPath);

} // namespace hx
