// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WineRegistry.h"

#include "platform/fs/Attributes.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/SimulatorRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace hx {

namespace {

constexpr QByteArrayView kHeader = "WINE REGISTRY Version 2";
constexpr QByteArrayView kLinkMark = "#link";
constexpr QByteArrayView kExpandable = "str(2):\"";

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted or bracketed text as Wine writes it, starting just after the opening delimiter, up to
// the unescaped `end` character. Wine writes every character above 127 as \xHHHH (one UTF-16 code unit);
// a raw byte is taken as the character of the same value. Returns false when `end` never comes;
// `pos` is left just after it.
bool unescape(QByteArrayView line, qsizetype &pos, char end, QString &out)
{
    out.clear();
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == end)
            return true;
        if (c != '\\' || pos >= line.size()) {
            out.append(QChar(char16_t(uchar(c))));
            continue;
        }
        const char e = line[pos++];
        switch (e) {
        case 'a':
            out.append(QChar(u'\a'));
            break;
        case 'b':
            out.append(QChar(u'\b'));
            break;
        case 'e':
            out.append(QChar(char16_t(0x1B)));
            break;
        case 'f':
            out.append(QChar(u'\f'));
            break;
        case 'n':
            out.append(QChar(u'\n'));
            break;
        case 'r':
            out.append(QChar(u'\r'));
            break;
        case 't':
            out.append(QChar(u'\t'));
            break;
        case 'v':
            out.append(QChar(u'\v'));
            break;
        case 'x': {
            char16_t unit = 0;
            int digits = 0;
            for (; digits < 4 && pos < line.size() && hexDigit(line[pos]) >= 0; ++digits)
                unit = char16_t(unit * 16 + hexDigit(line[pos++]));
            out.append(digits ? QChar(unit) : QChar(u'x'));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
                     ++digits)
                    value = value * 8 + (line[pos++] - '0');
                out.append(QChar(char16_t(value)));
            } else {
                out.append(QChar(char16_t(uchar(e)))); // \\, \" and any other character stand for themselves
            }
        }
    }
    return false;
}

QByteArrayView trimmedLeft(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return line.sliced(i);
}

void skipBlanks(QByteArrayView line, qsizetype &pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
}

QString keyOf(const QString &name)
{
    return name.toUpper();
}

// Appends the bytes of one line's share of hex data: pairs of hex digits separated by commas
// ("41,00,42,00,"), blanks around the commas and a trailing comma allowed. False on anything else.
bool appendHexBytes(QByteArrayView data, QByteArray &bytes)
{
    qsizetype pos = 0;
    skipBlanks(data, pos);
    while (pos < data.size()) {
        const int high = hexDigit(data[pos++]);
        const int low = pos < data.size() ? hexDigit(data[pos++]) : -1;
        if (high < 0 || low < 0)
            return false;
        bytes.append(char(high * 16 + low));
        skipBlanks(data, pos);
        if (pos < data.size()) {
            if (data[pos] != ',')
                return false;
            ++pos;
            skipBlanks(data, pos);
        }
    }
    return true;
}

// A string stored as bytes (UTF-16LE), up to its first null character; nothing for an odd number of bytes.
std::optional<QString> utf16Text(const QByteArray &bytes)
{
    if (bytes.size() % 2)
        return std::nullopt;
    QString text;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

// Each %NAME% of `text` whose upper-case NAME is in `names` replaced by its value. Any other %NAME% and a
// lone % stay as written, as Windows leaves them; a value is not looked into again.
QString expandNames(const QString &text, const QHash<QString, QString> &names)
{
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0)
            break;
        out += QStringView(text).sliced(pos, open - pos);
        const auto found = names.constFind(text.sliced(open + 1, close - open - 1).toUpper());
        out += found != names.constEnd() ? QStringView(*found)
                                         : QStringView(text).sliced(open, close - open + 1);
        pos = close + 1;
    }
    out += QStringView(text).sliced(pos);
    return out;
}

// The environment a 64-bit program started in the prefix gets, by upper-case name: the Windows folders of
// the prefix, then the system-wide variables.
QHash<QString, QString> environmentOf(const WineRegistry &registry)
{
    const QString windowsKey = QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion");
    const auto systemRoot = registry.textValue(windowsKey, QStringLiteral("SystemRoot"));
    const QString root =
        systemRoot && !systemRoot->text.isEmpty() ? systemRoot->text : QStringLiteral("C:\\windows");
    QHash<QString, QString> folders{{QStringLiteral("SYSTEMROOT"), root},
                                    {QStringLiteral("SYSTEMDRIVE"), root.left(2)}};
    // The 64-bit view: Wow6432Node holds what a 32-bit program is told.
    const QString folderKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion");
    static const char *const folderNames[][2] = {{"PROGRAMFILES", "ProgramFilesDir"},
                                                 {"PROGRAMFILES(X86)", "ProgramFilesDir (x86)"},
                                                 {"PROGRAMW6432", "ProgramW6432Dir"},
                                                 {"COMMONPROGRAMFILES", "CommonFilesDir"},
                                                 {"COMMONPROGRAMFILES(X86)", "CommonFilesDir (x86)"},
                                                 {"COMMONPROGRAMW6432", "CommonW6432Dir"}};
    for (const auto &[variable, value] : folderNames) {
        if (const auto folder = registry.textValue(folderKey, QLatin1String(value)))
            folders.insert(QLatin1String(variable), folder->text);
    }
    // Wine registers no W6432 folders: it gives 64-bit programs their own program folders there.
    for (const auto &[w6432, own] :
         {std::pair("PROGRAMW6432", "PROGRAMFILES"), std::pair("COMMONPROGRAMW6432", "COMMONPROGRAMFILES")}) {
        if (!folders.contains(QLatin1String(w6432)) && folders.contains(QLatin1String(own)))
            folders.insert(QLatin1String(w6432), folders.value(QLatin1String(own)));
    }

    // windir is one of the system-wide variables (Wine writes "%SystemRoot%"); the same folder when a prefix
    // lacks it. The folder names above come from the system, whatever the system-wide variables say.
    QHash<QString, QString> names = folders;
    names.insert(QStringLiteral("WINDIR"), root);
    const QHash<QString, QString> base = names;
    const QString variablesKey =
        QStringLiteral("System\\CurrentControlSet\\Control\\Session Manager\\Environment");
    for (const QString &name : registry.valueNames(variablesKey)) {
        const auto value = registry.textValue(variablesKey, name);
        const QString variable = name.toUpper();
        if (value && !folders.contains(variable))
            names.insert(variable, value->expandable ? expandNames(value->text, base) : value->text);
    }
    return names;
}

} // namespace

WineRegistry WineRegistry::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

WineRegistry WineRegistry::parse(QByteArrayView text)
{
    WineRegistry registry;
    // The values of the key being read; none after a bad key line. Only key lines add to m_keys, so the
    // pointer stays valid until the next key line replaces it.
    QHash<QString, Value> *current = nullptr;
    QString currentKey;
    QSet<QString> linkKeys; // keys marked "#link"
    bool first = true;
    QString name;
    QString value;

    // A value written as hex bytes, which goes on over the next line while a line ends in a backslash.
    struct
    {
        bool open = false;
        bool readable = true;
        uint type = 0;
        QString name;
        QByteArray bytes;
        QHash<QString, Value> *key = nullptr;
    } hex;
    const auto addHex = [&hex] {
        if (!hex.key || !hex.readable)
            return;
        Value added{hex.name, Kind::Other, {}};
        if (hex.type == 1 || hex.type == 2 || hex.type == 6) { // REG_SZ, REG_EXPAND_SZ, REG_LINK
            const auto text = utf16Text(hex.bytes);
            if (!text)
                return;
            added.kind = hex.type == 1 ? Kind::Plain : hex.type == 2 ? Kind::Expandable : Kind::Link;
            added.text = *text;
        }
        hex.key->insert(keyOf(hex.name), added);
    };

    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype stop = text.indexOf('\n', start);
        if (stop < 0)
            stop = text.size();
        QByteArrayView line = text.sliced(start, stop - start);
        start = stop + 1;
        if (line.endsWith('\r'))
            line.chop(1);

        if (first) {
            // Anything else (a regedit export, a binary hive, random bytes) is not a registry we read.
            if (line != kHeader)
                return {};
            first = false;
            continue;
        }
        if (hex.open) {
            hex.open = line.endsWith('\\');
            hex.readable = appendHexBytes(hex.open ? line.chopped(1) : line, hex.bytes) && hex.readable;
            if (!hex.open)
                addHex();
            continue;
        }
        line = trimmedLeft(line);
        if (line.isEmpty() || line.front() == ';')
            continue;
        if (line.front() == '#') {
            if (line == kLinkMark && current)
                linkKeys.insert(currentKey);
            continue;
        }

        if (line.front() == '[') {
            qsizetype pos = 1;
            current = nullptr;
            if (!unescape(line, pos, ']', name) || name.isEmpty())
                continue;
            // A key that holds only subkeys has no line of its own; its subkeys' lines show it exists.
            currentKey = keyOf(name);
            for (qsizetype cut = currentKey.indexOf(QLatin1Char('\\')); cut > 0;
                 cut = currentKey.indexOf(QLatin1Char('\\'), cut + 1))
                registry.m_keys[currentKey.left(cut)];
            current = &registry.m_keys[currentKey];
            continue;
        }

        qsizetype pos = 0;
        if (line.front() == '@') {
            name.clear(); // the default value
            pos = 1;
        } else if (line.front() == '"') {
            pos = 1;
            if (!unescape(line, pos, '"', name))
                continue;
        } else {
            continue; // not a line Wine writes
        }
        skipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '=')
            continue;
        ++pos;
        skipBlanks(line, pos);
        const QByteArrayView data = line.sliced(pos);
        if (data.startsWith('"') || data.startsWith(kExpandable)) {
            const Kind kind = data.startsWith('"') ? Kind::Plain : Kind::Expandable;
            pos += kind == Kind::Plain ? 1 : kExpandable.size();
            if (current && unescape(line, pos, '"', value))
                current->insert(keyOf(name), {name, kind, value});
        } else if (data.startsWith("hex")) {
            // "hex:" is binary data, "hex(N):" data of type N (in hexadecimal); both as bytes.
            qsizetype at = 3;
            uint type = 3; // REG_BINARY
            if (at < data.size() && data[at] == '(') {
                type = 0;
                int digits = 0;
                for (++at; at < data.size() && hexDigit(data[at]) >= 0 && digits < 8; ++at, ++digits)
                    type = type * 16 + uint(hexDigit(data[at]));
                if (digits == 0 || at >= data.size() || data[at] != ')')
                    continue;
                ++at;
            }
            if (at >= data.size() || data[at] != ':')
                continue;
            const QByteArrayView bytes = data.sliced(at + 1);
            hex.open = bytes.endsWith('\\');
            hex.readable = appendHexBytes(hex.open ? bytes.chopped(1) : bytes, hex.bytes = {});
            hex.type = type;
            hex.name = name;
            hex.key = current;
            if (!hex.open)
                addHex();
        } else if (data.startsWith("dword:") || data.startsWith("str(")) {
            if (current) // a number or a multi-string
                current->insert(keyOf(name), {name, Kind::Other, {}});
        }
    }

    // Wine keeps a link as a key marked "#link" whose value SymbolicLinkValue names the key it leads to.
    const QString machine = QStringLiteral("\\Registry\\Machine\\");
    for (const QString &key : std::as_const(linkKeys)) {
        const Value target = registry.m_keys.value(key).value(QStringLiteral("SYMBOLICLINKVALUE"));
        if (target.kind == Kind::Link && target.text.startsWith(machine, Qt::CaseInsensitive))
            registry.m_links.insert(key, keyOf(target.text.mid(machine.size())));
    }
    return registry;
}

// The upper-case name of `key` with the links on its way followed; a chain of links that goes round in a
// circle stops after a few turns.
QString WineRegistry::resolved(const QString &key) const
{
    QString name = keyOf(key);
    for (int hops = 0; hops < 16 && !m_links.isEmpty(); ++hops) {
        bool followed = false;
        for (qsizetype cut = name.indexOf(QLatin1Char('\\'));;
             cut = name.indexOf(QLatin1Char('\\'), cut + 1)) {
            const qsizetype length = cut < 0 ? name.size() : cut;
            const auto link = m_links.constFind(name.left(length));
            if (link != m_links.constEnd()) {
                name = *link + name.mid(length);
                followed = true;
                break;
            }
            if (cut < 0)
                break;
        }
        if (!followed)
            break;
    }
    return name;
}

const QHash<QString, WineRegistry::Value> *WineRegistry::valuesOf(const QString &key) const
{
    const auto k = m_keys.constFind(resolved(key));
    return k == m_keys.constEnd() ? nullptr : &*k;
}

bool WineRegistry::hasKey(const QString &key) const
{
    return valuesOf(key) != nullptr;
}

std::optional<QString> WineRegistry::stringValue(const QString &key, const QString &name) const
{
    const auto value = textValue(key, name);
    if (!value || value->expandable)
        return std::nullopt;
    return value->text;
}

std::optional<WineRegistry::Text> WineRegistry::textValue(const QString &key, const QString &name) const
{
    const QHash<QString, Value> *values = valuesOf(key);
    if (!values)
        return std::nullopt;
    const auto v = values->constFind(keyOf(name));
    if (v == values->constEnd() || (v->kind != Kind::Plain && v->kind != Kind::Expandable))
        return std::nullopt;
    return Text{v->text, v->kind == Kind::Expandable};
}

QStringList WineRegistry::valueNames(const QString &key) const
{
    QStringList names;
    if (const QHash<QString, Value> *values = valuesOf(key)) {
        for (const Value &value : *values)
            names.append(value.name);
    }
    return names;
}

QString expandWineEnvironment(const WineRegistry &registry, const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    return expandNames(text, environmentOf(registry));
}

QString winePathToLocal(const QString &prefix, const QString &windowsPath)
{
    if (windowsPath.size() < 3 || !windowsPath[0].isLetter() || windowsPath[0].unicode() > 0x7F ||
        windowsPath[1] != QLatin1Char(':') ||
        (windowsPath[2] != QLatin1Char('\\') && windowsPath[2] != QLatin1Char('/')))
        return {};

    const QString letter = windowsPath.left(1).toLower();
    const QFileInfo link(fs::joinPath(prefix, QStringLiteral("dosdevices/") + letter + QLatin1Char(':')));
    QString folder;
    if (link.isSymLink() && link.isDir())
        folder = QDir::cleanPath(fs::linkTarget(link.filePath()));
    else if (link.isDir())
        folder = link.filePath();
    else if (letter == QLatin1String("c") &&
             fs::folderExists(fs::joinPath(prefix, QStringLiteral("drive_c"))))
        folder = fs::joinPath(prefix, QStringLiteral("drive_c")); // prefixes made without dosdevices
    if (folder.isEmpty())
        return {};

    // The drive's root bounds the path: ".." at the root stays there, as it does on Windows.
    QStringList parents;
    const QStringList parts = QString(windowsPath.mid(3))
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parents.isEmpty())
                folder = parents.takeLast();
            continue;
        }
        parents.append(folder);
        folder = fs::resolveName(folder, part);
    }
    return folder;
}

SimulatorRegistration readWineSimulatorRegistration(const QString &prefix)
{
    const WineRegistry registry = WineRegistry::load(fs::joinPath(prefix, QStringLiteral("system.reg")));
    // A 64-bit prefix keeps the 32-bit program's keys under Wow6432Node; the simulator is a 32-bit program.
    static const char *const versions[] = {"9.0", "8.0", "7.0"};
    static const char *const bases[] = {
        "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\",
        "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\"};
    for (const char *version : versions) {
        for (const char *base : bases) {
            const QString key = QLatin1String(base) + QLatin1String(version);
            if (!registry.hasKey(key))
                continue;
            SimulatorRegistration found;
            found.keyFound = true;
            found.lookedIn = QStringLiteral("the key %1 in the registry of the Wine prefix %2")
                                 .arg(key, fs::displayPath(prefix));
            // exePath stays as registered; an expandable one names its folder once expanded.
            const auto exePath = registry.textValue(key, QStringLiteral("EXE Path"));
            if (exePath) {
                found.exePath = exePath->text;
                found.localFolder = winePathToLocal(
                    prefix,
                    exePath->expandable ? expandWineEnvironment(registry, exePath->text) : exePath->text);
            }
            return found;
        }
    }
    SimulatorRegistration none;
    none.lookedIn = QStringLiteral("the registry of the Wine prefix %1 (Software\\Microsoft\\Microsoft "
                                   "Games\\Flight Simulator\\9.0, 8.0 and 7.0)")
                        .arg(fs::displayPath(prefix));
    return none;
}

} // namespace hx
