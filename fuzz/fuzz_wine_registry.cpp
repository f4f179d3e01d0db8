// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a Wine system.reg and asks it what the simulator lookup asks: keys, string
// values and the expansion of %NAME% in a path. Nothing may crash, and the answers must agree with one
// another as the header comments of WineRegistry promise.
#include "FuzzCheck.h"

#include "platform/WineRegistry.h"

#include <cstddef>
#include <cstdint>

using hx::WineRegistry;

namespace {

constexpr QByteArrayView kHeader = "WINE REGISTRY Version 2";

QString swapAsciiCase(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x80 && c.isLetter())
            c = c.isUpper() ? c.toLower() : c.toUpper();
    }
    return text;
}

// What the input names, a few of each: keys ("[A\\B] 123" gives A\B), value names ("\"Name\"=..." gives
// Name) and texts to expand (lines with a "%"). Escapes other than the doubled backslash stay as written.
struct Names
{
    QStringList keys{
        QStringLiteral("Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0")};
    QStringList values{QString()}; // the default value, "@"
    QStringList texts;
};

Names namesIn(QByteArrayView input)
{
    Names names;
    for (qsizetype start = 0; start < input.size();) {
        qsizetype stop = input.indexOf('\n', start);
        if (stop < 0)
            stop = input.size();
        const QString line = QString::fromLatin1(input.sliced(start, stop - start));
        start = stop + 1;
        const bool key = line.startsWith(QLatin1Char('['));
        const qsizetype end = line.indexOf(key ? QLatin1Char(']') : QLatin1Char('"'), 1);
        if ((key || line.startsWith(QLatin1Char('"'))) && end > 0) {
            QStringList &list = key ? names.keys : names.values;
            if (list.size() < 8)
                list.append(line.mid(1, end - 1).replace(QStringLiteral("\\\\"), QStringLiteral("\\")));
        }
        if (line.contains(QLatin1Char('%')) && names.texts.size() < 4)
            names.texts.append(line);
    }
    return names;
}

// Expansion replaces only %NAME% pairs: a text without "%", or with a single one, comes back as it was.
void checkExpansion(const WineRegistry &registry, const QString &text)
{
    const QString expanded = hx::expandWineEnvironment(registry, text);
    if (text.count(QLatin1Char('%')) < 2)
        FUZZ_CHECK(expanded == text);
}

void checkRegistry(const WineRegistry &registry, const Names &names)
{
    for (const QString &key : names.keys) {
        const bool exists = registry.hasKey(key);
        // Key names compare without regard to letter case.
        FUZZ_CHECK(registry.hasKey(swapAsciiCase(key)) == exists);
        const QStringList stored = registry.valueNames(key);
        FUZZ_CHECK(stored.isEmpty() || exists);
        for (const QString &name : stored + names.values) {
            const auto text = registry.textValue(key, name);
            const auto plain = registry.stringValue(key, name);
            FUZZ_CHECK(!text || exists);
            // stringValue is textValue without the expandable strings.
            FUZZ_CHECK(plain.has_value() == (text && !text->expandable));
            if (plain)
                FUZZ_CHECK(*plain == text->text);
            // The program expands what it reads, as it does with the simulator's EXE Path.
            if (text && text->expandable)
                checkExpansion(registry, text->text);
        }
    }
    for (const QString &text : names.texts)
        checkExpansion(registry, text);
    checkExpansion(registry, QStringLiteral("C:\\FS9"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const Names names = namesIn(input);
    const WineRegistry registry = WineRegistry::parse(input);
    checkRegistry(registry, names);

    // Without the header line the input is no registry: an empty one. Read it again behind that line,
    // so that every input reaches the reader.
    const qsizetype firstEnd = input.indexOf('\n');
    QByteArrayView firstLine = firstEnd < 0 ? input : input.first(firstEnd);
    if (firstLine.endsWith('\r'))
        firstLine.chop(1);
    if (firstLine != kHeader) {
        for (const QString &key : names.keys)
            FUZZ_CHECK(!registry.hasKey(key));
        QByteArray withHeader = kHeader.toByteArray();
        withHeader += '\n';
        withHeader += input;
        checkRegistry(WineRegistry::parse(withHeader), names);
    }
    return 0;
}
