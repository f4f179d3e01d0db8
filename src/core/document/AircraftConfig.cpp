// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/document/AircraftConfig.h"

#include "core/document/BackupRing.h"
#include "core/document/ConfigLines.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Identity.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/fs/StagedFile.h"
#include "platform/WriterLock.h"

#include <QFileInfo>
#include <QObject>

#include <cstring>

namespace hx {

using namespace configlines;

namespace {

constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

// Real files come in three shapes: plain single-byte text, the same behind a UTF-8 byte-order mark,
// and UTF-16 text that the simulator reads but that this program must not rewrite byte by byte.
struct FileText
{
    bool utf8Bom = false;
    QByteArrayView body;
};

FileText classify(const QString &path, const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        throw FileError(QObject::tr("%1 is UTF-16 text, not the single-byte text Hangarix edits; "
                                    "it was left unchanged.")
                            .arg(fs::displayPath(path)));
    }
    FileText text;
    text.utf8Bom = bytes.startsWith(kUtf8Bom);
    text.body = QByteArrayView(bytes).sliced(text.utf8Bom ? kUtf8Bom.size() : 0);
    return text;
}

template <typename Lines> QList<AircraftConfig::Section> parseLines(const Lines &lines)
{
    QList<AircraftConfig::Section> sections;
    for (QByteArrayView raw : lines) {
        const QByteArrayView line = trimmed(raw);
        if (isIgnored(line))
            continue;
        if (isHeader(line)) {
            sections.append({headerName(line).toByteArray(), {}});
            continue;
        }
        if (sections.isEmpty())
            continue; // above the first section: not part of the document
        sections.last().lines.append(cleanedEntry(line));
    }
    return sections;
}

// The lines of the last section named `name`, as the parse of the whole document gives them, without
// keeping the lines of any other section.
QList<QByteArray> parseSection(const QList<QByteArrayView> &lines, QByteArrayView name)
{
    QList<QByteArray> found;
    bool inside = false;
    for (QByteArrayView raw : lines) {
        const QByteArrayView line = trimmed(raw);
        if (isIgnored(line))
            continue;
        if (isHeader(line)) {
            inside = cp1252::equalsNoCase(headerName(line), name);
            if (inside)
                found.clear(); // a later section of the name wins
            continue;
        }
        if (inside)
            found.append(cleanedEntry(line));
    }
    return found;
}

} // namespace

QString AircraftConfig::configPath(const QString &parentFolder, const QString &folderName)
{
    return fs::resolveName(fs::joinPath(parentFolder, folderName), QString::fromLatin1(configFileName));
}

namespace {

Outcome missingFile(const QString &path)
{
    return Outcome::missing(QStringLiteral("Error: file %1 does not exist.").arg(fs::displayPath(path)));
}

} // namespace

Result<AircraftConfig> AircraftConfig::openAddingProlog(const QString &aircraftFolder,
                                                        const QString &folderName)
{
    return openPathAddingProlog(configPath(aircraftFolder, folderName));
}

Result<AircraftConfig> AircraftConfig::openPathAddingProlog(const QString &path)
{
    fs::FileIdentity readAs;
    const std::optional<QByteArray> bytes = fs::readFileIfPresent(path, &readAs);
    if (!bytes)
        return missingFile(path);
    return openReadAddingProlog(path, *bytes, readAs);
}

Outcome AircraftConfig::notFound(const QString &aircraftFolder, const QString &folderName)
{
    return missingFile(configPath(aircraftFolder, folderName));
}

namespace {

// Whether any of the eight bytes at `p` is a CR or an LF, asked of all eight at once: a byte equal to
// the one sought becomes zero, and the borrow of subtracting one from each byte marks a zero byte.
bool holdsLineEnd(const char *p)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    const quint64 cr = word ^ (ones * '\r');
    const quint64 lf = word ^ (ones * '\n');
    return (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
}

// The prolog section keeps whatever stands above the first section header, which the simulator reads but
// a parse would otherwise drop. It is written once, with every line ended by CR LF. A first scan makes
// this of every file of the fleet, so it is one pass over the text into `out`, whose room is kept from
// one file to the next: stretches whose lines already end in CR LF are copied whole, and only a bare CR or
// LF (or a last line without an end) breaks one.
void prologAdded(const FileText &text, QByteArray &out)
{
    const QByteArrayView body = text.body;
    const QByteArrayView header = AircraftConfig::prologHeader;
    const char *data = body.data();
    const qsizetype n = body.size();
    // At most: the mark, the header and its end, and every byte of the text a bare line end.
    out.resize(kUtf8Bom.size() + header.size() + 2 + 2 * n + 2);
    char *o = out.data();
    const auto put = [&o](const char *from, qsizetype count) {
        std::memcpy(o, from, size_t(count));
        o += count;
    };
    if (text.utf8Bom)
        put(kUtf8Bom.data(), kUtf8Bom.size());
    put(header.data(), header.size());
    put("\r\n", 2);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Eight bytes at a time while none of them ends a line: most of a file is passed over this way.
        while (i + 8 <= n && !holdsLineEnd(data + i))
            i += 8;
        if (i == n)
            break;
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') {
            ++i; // already CR LF: the stretch goes on
            continue;
        }
        put(data + start, i - start);
        put("\r\n", 2);
        start = i + 1;
    }
    if (start < n) {
        put(data + start, n - start);
        if (data[n - 1] != '\n')
            put("\r\n", 2);
    }
    out.resize(o - out.data());
}

bool lacksProlog(const QList<QByteArrayView> &lines)
{
    return lines.isEmpty() || lines.first() != AircraftConfig::prologHeader;
}

// The same test on the text itself, without splitting it into lines: its first line is the header.
bool lacksProlog(QByteArrayView body)
{
    const QByteArrayView header = AircraftConfig::prologHeader;
    return !body.startsWith(header) ||
           (body.size() > header.size() && body[header.size()] != '\r' && body[header.size()] != '\n');
}

} // namespace

bool AircraftConfig::needsProlog(const QString &path, const QByteArray &bytes)
{
    return lacksProlog(classify(path, bytes).body);
}

bool AircraftConfig::withProlog(const QString &path, const QByteArray &bytes, QByteArray &rewritten)
{
    const FileText text = classify(path, bytes);
    if (!lacksProlog(text.body))
        return false;
    prologAdded(text, rewritten);
    return true;
}

std::optional<QByteArray> AircraftConfig::withProlog(const QString &path, const QByteArray &bytes)
{
    QByteArray rewritten;
    return withProlog(path, bytes, rewritten) ? std::optional(rewritten) : std::nullopt;
}

AircraftConfig AircraftConfig::openReadAddingProlog(const QString &path, const QByteArray &bytes,
                                                    fs::FileIdentity readAs)
{
    FileText text = classify(path, bytes);
    QList<QByteArrayView> lines = splitLines(text.body);

    QByteArray current; // the file as read again under the lock, when `text` and `lines` stand for that
    const bool prologWanted = lacksProlog(lines);
    const std::optional<WriterLock> lock =
        prologWanted ? std::optional(WriterLock::ofAircraftFile(path)) : std::nullopt;
    // Read before the lock was had, the file may have been given the line by the program that held it. (A
    // link is no file of its own to compare: it is refused below, as ever.)
    if (prologWanted && !fs::isLink(path) && fs::fileIdentity(path) != readAs) {
        if (std::optional<QByteArray> again = fs::readFileIfPresent(path, &readAs)) {
            current = std::move(*again);
            text = classify(path, current);
            lines = splitLines(text.body);
        }
    }

    if (lacksProlog(lines)) {
        QByteArray rewritten;
        prologAdded(text, rewritten);
        // What an interrupted rewrite left here goes first, as before every save.
        fs::removeLeftovers(QFileInfo(path).path());
        fs::StagedFile staged(path);
        staged.expectUnchanged(readAs);
        staged.write(rewritten);
        staged.commit();
        readAs = fs::fileIdentity(path);
        lines.prepend(prologHeader);
    }

    AircraftConfig doc;
    doc.m_path = path;
    doc.m_readAs = readAs;
    doc.m_utf8Bom = text.utf8Bom;
    doc.m_sections = parseLines(lines);
    return doc;
}

Result<QList<QByteArray>> AircraftConfig::openSectionAddingProlog(const QString &aircraftFolder,
                                                                  const QString &folderName,
                                                                  QByteArrayView section)
{
    QString path;
    fs::FileIdentity readAs;
    const std::optional<QByteArray> bytes = fs::readFileIn(
        fs::joinPath(aircraftFolder, folderName), QString::fromLatin1(configFileName), &path, &readAs);
    if (!bytes)
        return missingFile(configPath(aircraftFolder, folderName));
    const QList<QByteArrayView> lines = splitLines(classify(path, *bytes).body);
    if (lines.isEmpty() || lines.first() != prologHeader) {
        // The prolog line is still to be written: the whole open does that, once in the life of a file.
        return openReadAddingProlog(path, *bytes, readAs).sectionLines(section);
    }
    return parseSection(lines, section);
}

AircraftConfig AircraftConfig::readWithoutProlog(const QString &path)
{
    fs::FileIdentity readAs;
    const std::optional<QByteArray> bytes = fs::readFileIfPresent(path, &readAs);
    if (!bytes)
        return {};
    AircraftConfig doc = fromFileBytes(path, *bytes);
    doc.m_readAs = readAs;
    return doc;
}

AircraftConfig AircraftConfig::fromFileBytes(const QString &path, const QByteArray &bytes)
{
    const FileText text = classify(path, bytes);
    AircraftConfig doc;
    doc.m_path = path;
    doc.m_utf8Bom = text.utf8Bom;
    doc.m_sections = parseLines(splitLines(text.body));
    return doc;
}

AircraftConfig AircraftConfig::familyFromFileBytes(const QString &path, const QByteArray &bytes,
                                                   QByteArrayView prefix)
{
    const FileText text = classify(path, bytes);
    AircraftConfig doc;
    doc.m_utf8Bom = text.utf8Bom;
    // One pass over the bytes as splitLines() and parseLines() see them, without keeping the lines of
    // other sections: most of a real aircraft.cfg is contact points, engines and tuning.
    const QByteArrayView body = text.body;
    bool inside = false;
    qsizetype start = 0;
    const qsizetype n = body.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && body[i] != '\r' && body[i] != '\n')
            continue;
        const QByteArrayView line = trimmed(body.sliced(start, i - start));
        if (i < n && body[i] == '\r' && i + 1 < n && body[i + 1] == '\n')
            ++i;
        start = i + 1;
        if (isIgnored(line))
            continue;
        if (isHeader(line)) {
            const QByteArrayView name = headerName(line);
            inside = name.size() >= prefix.size() && cp1252::equalsNoCase(name.first(prefix.size()), prefix);
            if (inside)
                doc.m_sections.append({name.toByteArray(), {}});
        } else if (inside) {
            doc.m_sections.last().lines.append(cleanedEntry(line));
        }
    }
    return doc;
}

AircraftConfig AircraftConfig::fromLines(const QList<QByteArray> &lines)
{
    AircraftConfig doc;
    doc.m_sections = parseLines(lines);
    return doc;
}

const AircraftConfig::Section *AircraftConfig::findSection(QByteArrayView name) const
{
    for (auto it = m_sections.crbegin(); it != m_sections.crend(); ++it) {
        if (cp1252::equalsNoCase(it->name, name))
            return &*it;
    }
    return nullptr;
}

// The sections are shared between copies of a document until one is changed: the non-const access by
// index gives this document its own copy first, so that an edit never reaches another document.
AircraftConfig::Section *AircraftConfig::findSection(QByteArrayView name)
{
    const Section *found = std::as_const(*this).findSection(name);
    if (!found)
        return nullptr;
    return &m_sections[found - m_sections.constData()];
}

void AircraftConfig::writeIn(Section &section, QByteArrayView key, QByteArrayView value)
{
    QByteArray line = key.toByteArray();
    line += '=';
    line += value;
    if (QByteArray *entry = lastEntry(section.lines, key))
        *entry = line;
    else
        section.lines.append(line);
}

QByteArray AircraftConfig::readValue(QByteArrayView section, QByteArrayView key,
                                     const QByteArray &fallback) const
{
    const Section *s = findSection(section);
    return s ? lastValue(s->lines, key, fallback) : fallback;
}

void AircraftConfig::writeValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    refuseLineBreaks(section);
    refuseLineBreaks(key);
    refuseLineBreaks(value);
    Section *s = findSection(section);
    if (!s) {
        m_sections.append({section.toByteArray(), {}});
        s = &m_sections.last();
    }
    writeIn(*s, key, value);
}

QByteArray AircraftConfig::readValueAt(int position, QByteArrayView key, const QByteArray &fallback) const
{
    return position >= 0 && position < m_sections.size()
               ? lastValue(m_sections.at(position).lines, key, fallback)
               : fallback;
}

void AircraftConfig::writeValueAt(int position, QByteArrayView key, QByteArrayView value)
{
    refuseLineBreaks(key);
    refuseLineBreaks(value);
    Q_ASSERT(position >= 0 && position < m_sections.size());
    writeIn(m_sections[position], key, value); // operator[] detaches: copies never share an edit
}

void AircraftConfig::renameSectionAt(int position, QByteArrayView newName)
{
    refuseLineBreaks(newName);
    Q_ASSERT(position >= 0 && position < m_sections.size());
    m_sections[position].name = newName.toByteArray();
}

QList<QByteArray> AircraftConfig::sectionList() const
{
    QList<QByteArray> names;
    names.reserve(m_sections.size());
    for (const Section &s : m_sections)
        names.append(s.name);
    return names;
}

QList<QByteArray> AircraftConfig::sectionLines(QByteArrayView section) const
{
    const Section *s = findSection(section);
    return s ? s->lines : QList<QByteArray>();
}

bool AircraftConfig::sectionExists(QByteArrayView section) const
{
    const Section *s = findSection(section);
    return s && !s->lines.isEmpty();
}

void AircraftConfig::eraseSection(QByteArrayView section)
{
    for (qsizetype i = m_sections.size() - 1; i >= 0; --i) {
        if (cp1252::equalsNoCase(m_sections.at(i).name, section)) {
            m_sections.removeAt(i);
            return;
        }
    }
}

// Renaming works on the written text so that the section keeps its place and every entry, exactly as a
// user renaming the header line in an editor would: the first header of that name, from the top.
void AircraftConfig::renameSection(QByteArrayView oldName, QByteArrayView newName)
{
    refuseLineBreaks(newName);
    QList<QByteArray> text = documentText();
    const QByteArray oldHeader = '[' + oldName.toByteArray() + ']';
    for (QByteArray &line : text) {
        if (cp1252::equalsNoCase(line, oldHeader)) {
            line = '[' + newName.toByteArray() + ']';
            setDocumentText(text);
            return;
        }
    }
}

QList<QByteArray> AircraftConfig::documentText() const
{
    QList<QByteArray> text;
    for (const Section &s : m_sections) {
        text.append('[' + s.name + ']');
        text.append(s.lines);
        text.append(QByteArray());
    }
    return text;
}

void AircraftConfig::setDocumentText(const QList<QByteArray> &lines)
{
    m_sections = parseLines(lines);
}

QByteArray AircraftConfig::toBytes() const
{
    QByteArray out;
    if (m_utf8Bom)
        out += kUtf8Bom;
    for (const Section &s : m_sections) {
        out += '[';
        out += s.name;
        out += "]\r\n";
        for (const QByteArray &line : s.lines) {
            out += line;
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

// A line break inside a name or a value would end its line in the written file and start another: a
// value could turn into a new section header. No caller may write one.
void AircraftConfig::refuseLineBreaks(QByteArrayView text)
{
    if (!text.contains('\r') && !text.contains('\n'))
        return;
    QString shown = cp1252::decode(text);
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    throw FileError(
        QObject::tr(
            "\"%1\" holds a line break, which a line of aircraft.cfg cannot hold; nothing was changed.")
            .arg(shown));
}

void AircraftConfig::saveWithBackup() const
{
    if (m_path.isEmpty())
        throw FileError(
            QObject::tr("This aircraft configuration was not read from a file and cannot be saved."));
    backupring::saveWithBackup(m_path, toBytes(), m_readAs);
    // A second save of this document (variations are saved family by family) starts from this one.
    m_readAs = fs::fileIdentity(m_path);
}

bool AircraftConfig::changedOnDisk() const
{
    return m_readAs && fs::fileIdentity(m_path) != *m_readAs;
}

} // namespace hx
