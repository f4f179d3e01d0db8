// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as an aircraft.cfg and checks what saving relies on: the lines a save writes read
// back as the same document, and edits made with names the document itself holds do what the header
// comments of AircraftConfig say.
#include "FuzzCheck.h"

#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "platform/Cp1252.h"

#include <cstddef>
#include <cstdint>

using hx::AircraftConfig;

namespace {

// The lines of a file as the reader splits them: CR LF, a lone CR and a lone LF each end a line; a last
// line without a line end still counts.
QList<QByteArray> fileLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.sliced(start, i - start).toByteArray());
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.sliced(start).toByteArray());
    return lines;
}

// One of n choices, steered by the input's last bytes so that the fuzzer varies it along with the text.
qsizetype pick(QByteArrayView input, qsizetype which, qsizetype n)
{
    const uchar steer = which < input.size() ? uchar(input[input.size() - 1 - which]) : 0;
    return steer % n;
}

qsizetype firstSectionNamed(const QList<AircraftConfig::Section> &sections, QByteArrayView name)
{
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (hx::cp1252::equalsNoCase(sections.at(i).name, name))
            return i;
    }
    return -1;
}

qsizetype lastSectionNamed(const QList<AircraftConfig::Section> &sections, QByteArrayView name)
{
    for (qsizetype i = sections.size() - 1; i >= 0; --i) {
        if (hx::cp1252::equalsNoCase(sections.at(i).name, name))
            return i;
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    // The reader refuses UTF-16 files and reads past a UTF-8 byte-order mark.
    if (input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF"))
        return 0;
    const QByteArrayView body = input.startsWith("\xEF\xBB\xBF") ? input.sliced(3) : input;
    const AircraftConfig doc = AircraftConfig::fromLines(fileLines(body));

    // A save gives back what it wrote: the written lines read back as the same document, and the
    // written bytes are those lines, each ended with CR LF.
    const QList<QByteArray> text = doc.documentText();
    FUZZ_CHECK(AircraftConfig::fromLines(text).documentText() == text);
    FUZZ_CHECK(fileLines(doc.toBytes()) == text);
    FUZZ_CHECK(doc.toBytes().endsWith("\r\n") || text.isEmpty());

    const QList<AircraftConfig::Section> &sections = doc.sections();
    if (sections.isEmpty())
        return 0;
    // Names and values as the document holds them: trimmed, without a line break, and a key without "=",
    // which is what the program's own callers pass.
    const QByteArray section = sections.at(pick(input, 0, sections.size())).name;
    const QList<QByteArray> &lines = sections.at(pick(input, 1, sections.size())).lines;
    const QByteArray line = lines.isEmpty() ? QByteArray("title=") : lines.at(pick(input, 2, lines.size()));
    const QByteArray key = line.first(qMax(line.indexOf('='), 0));
    const QList<QByteArray> &others = sections.at(pick(input, 3, sections.size())).lines;
    const QByteArray other = others.isEmpty() ? QByteArray() : others.at(pick(input, 4, others.size()));
    const QByteArray value = other.sliced(other.indexOf('=') + 1);

    // Lookups by name find the last section of that name, and in it the last entry of that name.
    const qsizetype last = lastSectionNamed(sections, section);
    FUZZ_CHECK(doc.sectionLines(section) == sections.at(last).lines);
    FUZZ_CHECK(doc.sectionExists(section) == !sections.at(last).lines.isEmpty());
    QByteArray found = "(absent)";
    for (const QByteArray &entry : sections.at(last).lines) {
        const qsizetype eq = entry.indexOf('=');
        if (eq >= 0 && hx::cp1252::equalsNoCase(entry.first(eq), key))
            found = entry.sliced(eq + 1);
    }
    FUZZ_CHECK(doc.readValue(section, key, "(absent)") == found);

    const QByteArray cleaned = hx::configlines::cleanedValue(value);
    FUZZ_CHECK(!cleaned.contains(';') && hx::configlines::trimmed(QByteArrayView(cleaned)) == cleaned);
    hx::configlines::sectionNumber(section);

    {
        // The value reads back at once, and from the section's lines as a save writes them.
        AircraftConfig edited = doc;
        edited.writeValue(section, key, value);
        FUZZ_CHECK(edited.readValue(section, key) == value);
        // A document is a value: editing a copy leaves the original as it was.
        FUZZ_CHECK(doc.documentText() == text);
        FUZZ_CHECK(edited.sectionList() == doc.sectionList());
        // "[key=value]" reads back as a section header; the program's keys are fixed names without "[".
        if (!(key.startsWith('[') && value.endsWith(']'))) {
            const QList<QByteArray> written =
                QList<QByteArray>{'[' + section + ']'} + edited.sectionLines(section);
            FUZZ_CHECK(AircraftConfig::fromLines(written).readValue(section, key) == value);
        }
    }
    {
        // The first section of that name takes the new name in its place and keeps its lines.
        AircraftConfig edited = doc;
        edited.renameSection(section, value);
        FUZZ_CHECK(doc.documentText() == text);
        const qsizetype first = firstSectionNamed(sections, section);
        QList<QByteArray> expected = doc.sectionList();
        expected[first] = value;
        FUZZ_CHECK(edited.sectionList() == expected);
        FUZZ_CHECK(edited.sections().at(first).lines == sections.at(first).lines);
    }
    {
        // The section a lookup finds goes; the others stay, in their order.
        AircraftConfig edited = doc;
        edited.eraseSection(section);
        FUZZ_CHECK(doc.documentText() == text);
        QList<QByteArray> expected = doc.sectionList();
        expected.removeAt(last);
        FUZZ_CHECK(edited.sectionList() == expected);
    }
    return 0;
}
