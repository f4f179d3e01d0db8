// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace hx {

// The keys and string values of a Wine registry file (system.reg holds HKEY_LOCAL_MACHINE).
// A missing, unreadable or garbled file gives an empty registry; a malformed line is skipped.
// Keys that Wine keeps as links (System\CurrentControlSet leads to System\ControlSet001) are followed.
class WineRegistry
{
public:
    // A string value as stored: plain (REG_SZ) or expandable (REG_EXPAND_SZ, %NAME% left unexpanded).
    struct Text
    {
        QString text;
        bool expandable = false;
    };

    static WineRegistry load(const QString &path);
    static WineRegistry parse(QByteArrayView text);

    // Key names as Windows writes them, single backslashes ("Software\\Microsoft\\..." in C++ source),
    // compared without regard to letter case. A key with only subkeys has no line of its own in the file;
    // it exists all the same.
    bool hasKey(const QString &key) const;
    // The string value `name` of `key` (an empty name is the key's default value, "@" in the file);
    // nothing when the key or the value is absent or the value is not a plain string (REG_SZ).
    std::optional<QString> stringValue(const QString &key, const QString &name) const;
    // The same for plain and expandable strings alike; nothing for other kinds of value.
    std::optional<Text> textValue(const QString &key, const QString &name) const;
    // The names of every value of `key` as written, in no particular order.
    QStringList valueNames(const QString &key) const;

private:
    enum class Kind
    {
        Plain,
        Expandable,
        Link, // where a link key leads
        Other // numbers, binary data, multi-strings
    };
    struct Value
    {
        QString name; // as written
        Kind kind = Kind::Other;
        QString text;
    };

    QString resolved(const QString &key) const;
    const QHash<QString, Value> *valuesOf(const QString &key) const;

    QHash<QString, QHash<QString, Value>> m_keys; // upper-case key -> upper-case value name -> value
    QHash<QString, QString> m_links;              // upper-case link key -> upper-case key it leads to
};

// `text` with each %NAME% replaced as a 64-bit program started in the prefix finds NAME in its environment
// (any letter case): the Windows folders the prefix registered (SystemRoot, SystemDrive, windir,
// ProgramFiles, ProgramFiles(x86), ProgramW6432, CommonProgramFiles, CommonProgramFiles(x86),
// CommonProgramW6432) and the values of System\CurrentControlSet\Control\Session Manager\Environment.
// A name that is not there, and a lone %, stay as written.
QString expandWineEnvironment(const WineRegistry &registry, const QString &text);

// A Windows path ("C:\\Program Files\\FS9\\") as a local path inside a Wine prefix, through the prefix's
// dosdevices/<letter>: link (drive_c for C: when the link is missing). Path components resolve without
// regard to letter case; "." and ".." count as Windows counts them, never above the drive's root. The
// result has no trailing separator ("C:\\FS9\\" and "C:\\FS9" give the same folder). Empty when the path
// does not start with a drive letter and a separator, or the drive is not mapped.
QString winePathToLocal(const QString &prefix, const QString &windowsPath);

} // namespace hx
