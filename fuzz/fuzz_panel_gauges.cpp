// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a panel.cfg, UTF-16 ones included, and checks what the gauge run relies on:
// the names the fast reader finds are those of the gauge lines of the decoded text, each once and in file
// order, each a part of its own line, and the path rules take every one of them without a crash.
#include "FuzzCheck.h"

#include "core/gauges/GaugeNames.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

namespace gauges = hx::gauges;

namespace {

// The lines of the decoded text as the reader splits them: CR LF, a lone CR and a lone LF each end one.
QList<QStringView> textLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList names = gauges::panelGaugeNames(input);
    const QString text = gauges::decodePanelText(input);

    // The same names, found line by line in the decoded text.
    QStringList expected;
    QSet<QString> seen;
    for (const QStringView line : textLines(text)) {
        if (!gauges::isGaugeLine(line))
            continue;
        const std::optional<QString> name = gauges::gaugeNameOf(line);
        if (!name || seen.contains(*name))
            continue;
        FUZZ_CHECK(line.contains(*name));
        seen.insert(*name);
        expected.append(*name);
    }
    FUZZ_CHECK(names == expected);

    for (const QString &name : names) {
        FUZZ_CHECK(!name.contains(u'\r') && !name.contains(u'\n'));
        FUZZ_CHECK(text.contains(name));
        const gauges::GaugeNameKind kind = gauges::classifyGaugeName(name);
        if (kind == gauges::GaugeNameKind::Unsafe)
            continue;
        // A name the run makes a path of stays below its folder: no empty, "." or ".." component.
        const QStringList parts = gauges::gaugeNameComponents(name);
        FUZZ_CHECK(kind == gauges::GaugeNameKind::InSubfolder ? parts.size() > 1 : parts.size() == 1);
        for (const QString &part : parts)
            FUZZ_CHECK(!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."));
    }
    return 0;
}
