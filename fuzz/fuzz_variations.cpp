// Reads arbitrary bytes as an aircraft.cfg, disables some of its variations as the variations view does
// (their sections renamed to the bare prefix "removed fltsim.") and numbers both families again. Checks
// what the view promises: only section names change, no section is left with a bare prefix, each family
// is numbered 0, 1, 2, ... in file order, and numbering a numbered document changes nothing.
#include "FuzzCheck.h"

#include "fleet/AircraftConfig.h"
#include "fleet/Variations.h"

#include <cstddef>
#include <cstdint>

using hx::AircraftConfig;
namespace variations = hx::variations;

namespace {

QList<QByteArray> fileLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\n') {
            QByteArray line = bytes.sliced(start, i - start).toByteArray();
            if (line.endsWith('\r'))
                line.chop(1);
            lines.append(line);
            start = i + 1;
        }
    }
    return lines;
}

void checkNumbered(const AircraftConfig &doc, QByteArrayView prefix)
{
    int n = 0;
    for (const AircraftConfig::Section &section : doc.sections()) {
        if (section.name.startsWith(prefix)) {
            FUZZ_CHECK(section.name == prefix.toByteArray() + QByteArray::number(n));
            ++n;
        }
    }
}

QList<QByteArray> names(const AircraftConfig &doc)
{
    QList<QByteArray> out;
    for (const AircraftConfig::Section &section : doc.sections())
        out.append(section.name);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const AircraftConfig original = AircraftConfig::fromLines(fileLines(input));
    AircraftConfig doc = original;

    // Disable every active variation whose place the input's first byte marks (bit i of it for the i-th
    // active section), as the view renames the chosen rows before it numbers the families.
    const uchar choice = input.isEmpty() ? 0 : uchar(input[0]);
    int active = 0;
    for (int i = 0; i < doc.sections().size(); ++i) {
        if (doc.sections().at(i).name.startsWith(variations::kActivePrefix) && (choice >> (active++ % 8)) & 1)
            doc.renameSectionAt(i, variations::kDisabledPrefix);
    }
    variations::renumber(doc, variations::kActivePrefix);
    variations::renumber(doc, variations::kDisabledPrefix);

    // Only names changed: every section keeps its place and its lines.
    FUZZ_CHECK(doc.sections().size() == original.sections().size());
    for (int i = 0; i < doc.sections().size(); ++i) {
        FUZZ_CHECK(doc.sections().at(i).lines == original.sections().at(i).lines);
        const QByteArray &before = original.sections().at(i).name;
        const QByteArray &after = doc.sections().at(i).name;
        // A section outside both families keeps its name, unless it was parked: a header that named a
        // wanted number in other letters, which then joined the family.
        if (before != after && !before.startsWith(variations::kActivePrefix) &&
            !before.startsWith(variations::kDisabledPrefix))
            FUZZ_CHECK(after.startsWith(variations::kActivePrefix) || after.startsWith(variations::kDisabledPrefix));
    }
    checkNumbered(doc, variations::kActivePrefix);
    checkNumbered(doc, variations::kDisabledPrefix);
    for (const QByteArray &name : names(doc))
        FUZZ_CHECK(name != variations::kActivePrefix && name != variations::kDisabledPrefix);

    // Numbered once, numbered for good.
    AircraftConfig again = doc;
    variations::renumber(again, variations::kActivePrefix);
    variations::renumber(again, variations::kDisabledPrefix);
    FUZZ_CHECK(names(again) == names(doc));
    return 0;
}
