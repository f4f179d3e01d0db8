#include "platform/WineRegistry.h"

#include "platform/FileSystem.h"
#include "platform/SimulatorRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace hx {

namespace {

constexpr QByteArrayView kHeader = "WINE REGISTRY Version 2";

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
    QHash<QString, QString> *current = nullptr;
    bool continued = false; // inside a hex value spread over several lines
    bool first = true;
    QString name;
    QString value;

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
        if (continued) {
            continued = line.endsWith('\\');
            continue;
        }
        line = trimmedLeft(line);
        if (line.isEmpty() || line.front() == '#' || line.front() == ';')
            continue;

        if (line.front() == '[') {
            qsizetype pos = 1;
            current = nullptr;
            if (!unescape(line, pos, ']', name) || name.isEmpty())
                continue;
            // A key that holds only subkeys has no line of its own; its subkeys' lines show it exists.
            const QString key = keyOf(name);
            for (qsizetype cut = key.indexOf(QLatin1Char('\\')); cut > 0;
                 cut = key.indexOf(QLatin1Char('\\'), cut + 1))
                registry.m_keys[key.left(cut)];
            current = &registry.m_keys[key];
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
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            if (current && unescape(line, pos, '"', value))
                current->insert(keyOf(name), value);
        } else {
            // dword:, hex:, str(2): and the like are not plain strings; hex data may go on over lines.
            continued = line.endsWith('\\');
        }
    }
    return registry;
}

bool WineRegistry::hasKey(const QString &key) const
{
    return m_keys.contains(keyOf(key));
}

std::optional<QString> WineRegistry::stringValue(const QString &key, const QString &name) const
{
    const auto k = m_keys.constFind(keyOf(key));
    if (k == m_keys.constEnd())
        return std::nullopt;
    const auto v = k->constFind(keyOf(name));
    if (v == k->constEnd())
        return std::nullopt;
    return *v;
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
        folder = QDir::cleanPath(link.symLinkTarget());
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
            found.exePath = registry.stringValue(key, QStringLiteral("EXE Path")).value_or(QString());
            found.localFolder = winePathToLocal(prefix, found.exePath);
            return found;
        }
    }
    return {};
}

} // namespace hx
