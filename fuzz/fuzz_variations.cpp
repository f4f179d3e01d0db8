// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as an aircraft.cfg, disables and enables some of its variations as the variations
// view does ("removed " put before or taken from their headers) and numbers both families again. Checks
// what the view promises: only section names change, a family takes its headers in any letter case and
// each header keeps its spelling but for its number, each family is numbered 0, 1, 2, ... in file order,
// and numbering a numbered document changes nothing.
#include "FuzzCheck.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/Variations.h"

#include <cstddef>
#include <cstdint>

using hx::AircraftConfig;
namespace variations = hx::variations;

namespace {

// The lines of a file as aircraft.cfg is read: CR LF, a lone CR and a lone LF each end a line.
QList<QByteArray> fileLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.sliced(start, i - start).toByteArray());
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

constexpr qsizetype kRemovedLength = variations::kDisabledPrefix.size() - variations::kActivePrefix.size();

// The prefix a section's header must bear after the renames, as the header spells it; empty outside both
// families.
QByteArray spelledPrefix(const QByteArray &name)
{
    for (const QByteArrayView prefix : {variations::kDisabledPrefix, variations::kActivePrefix}) {
        if (variations::inFamily(name, prefix))
            return name.first(prefix.size());
    }
    return {};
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
    // active section) and enable every disabled one the second byte marks, as the view renames the chosen
    // rows before it numbers the families.
    const uchar disable = input.size() < 1 ? 0 : uchar(input[0]);
    const uchar enable = input.size() < 2 ? 0 : uchar(input[1]);
    QList<QByteArray> prefixes; // each section's prefix after the renames, spelt as it must be
    int active = 0;
    int disabled = 0;
    for (int i = 0; i < doc.sections().size(); ++i) {
        const QByteArray name = doc.sections().at(i).name;
        if (variations::inFamily(name, variations::kActivePrefix) && (disable >> (active++ % 8)) & 1) {
            doc.renameSectionAt(i, "removed " + name);
        } else if (variations::inFamily(name, variations::kDisabledPrefix) &&
                   (enable >> (disabled++ % 8)) & 1) {
            doc.renameSectionAt(i, name.sliced(kRemovedLength));
        }
        prefixes.append(spelledPrefix(doc.sections().at(i).name));
    }
    variations::renumber(doc, variations::kActivePrefix);
    variations::renumber(doc, variations::kDisabledPrefix);

    // Only names changed: every section keeps its place and its lines. A header outside both families
    // keeps its name; one inside keeps its spelling of the prefix, followed by its number in the family.
    FUZZ_CHECK(doc.sections().size() == original.sections().size());
    int number[2] = {0, 0};
    for (int i = 0; i < doc.sections().size(); ++i) {
        FUZZ_CHECK(doc.sections().at(i).lines == original.sections().at(i).lines);
        const QByteArray &after = doc.sections().at(i).name;
        const QByteArray &prefix = prefixes.at(i);
        if (prefix.isEmpty()) {
            FUZZ_CHECK(after == original.sections().at(i).name);
            continue;
        }
        const bool isDisabled = prefix.size() == variations::kDisabledPrefix.size();
        FUZZ_CHECK(after == prefix + QByteArray::number(number[isDisabled]++));
    }

    // Numbered once, numbered for good.
    AircraftConfig again = doc;
    variations::renumber(again, variations::kActivePrefix);
    variations::renumber(again, variations::kDisabledPrefix);
    FUZZ_CHECK(names(again) == names(doc));
    return 0;
}
