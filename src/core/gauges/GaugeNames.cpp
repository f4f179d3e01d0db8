// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gauges/GaugeNames.h"

#include "core/document/ConfigLines.h"
#include "platform/Cp1252.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>

namespace hx::gauges {

namespace {

// An ASCII capital as its small letter (setting bit 5), any other character unchanged in what it matches:
// only "G" and "g" give "g", and so on.
uint smallLetter(char c)
{
    return uchar(c) | 0x20u;
}

uint smallLetter(QChar c)
{
    return c.unicode() | 0x20u;
}

// The same rules over single-byte text and over UTF-16 text, so that a panel.cfg in the simulator's
// single-byte text is read without turning all of it into UTF-16 first.
template <typename View> bool isGaugeLineIn(View line)
{
    const View text = configlines::trimmed(line);
    const char *gauge = "gauge";
    if (text.size() < 5)
        return false;
    for (int i = 0; i < 5; ++i) {
        if (smallLetter(text[i]) != uint(gauge[i]))
            return false;
    }
    return true;
}

// The separator is looked for in the whole line: one that stands before the "=" makes the line name no
// gauge, even when the value holds another.
template <typename View> std::optional<View> gaugeNameIn(View line)
{
    const auto entry = configlines::splitEntry(line);
    qsizetype separator = line.indexOf('!');
    if (separator < 0)
        separator = line.indexOf(',');
    if (!entry || separator < 0 || separator < entry->name.size())
        return std::nullopt;
    return entry->value.first(separator - entry->name.size() - 1);
}

QString toText(QByteArrayView name)
{
    return cp1252::decode(name);
}

QString toText(QStringView name)
{
    return name.toString();
}

template <typename View> QStringList namesIn(View text)
{
    QStringList names;
    QVarLengthArray<View, 64> seen; // a panel names a few files, each on many lines
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start <= size) {
        qsizetype end = start;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        const View line = text.sliced(start, end - start);
        if (isGaugeLineIn(line)) {
            const std::optional<View> name = gaugeNameIn(line);
            if (name && std::find(seen.cbegin(), seen.cend(), *name) == seen.cend()) {
                seen.append(*name);
                names.append(toText(*name));
            }
        }
        if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return names;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

bool isGaugeLine(QStringView line)
{
    return isGaugeLineIn(line);
}

std::optional<QString> gaugeNameOf(QStringView line)
{
    const std::optional<QStringView> name = gaugeNameIn(line);
    return name ? std::optional<QString>(name->toString()) : std::nullopt;
}

QStringList panelGaugeNames(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        const QString text = decodePanelText(bytes);
        return namesIn(QStringView(text));
    }
    return namesIn(bytes.startsWith("\xef\xbb\xbf") ? QByteArrayView(bytes).sliced(3)
                                                    : QByteArrayView(bytes));
}

QStringList gaugeNameComponents(QStringView name)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isSeparator(name[i])) {
            parts.append(name.sliced(start, i - start).toString());
            start = i + 1;
        }
    }
    return parts;
}

GaugeNameKind classifyGaugeName(QStringView name)
{
    if (name.isEmpty())
        return GaugeNameKind::Unsafe;
    bool hasSeparator = false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char(':'))
            return GaugeNameKind::Unsafe;
        hasSeparator = hasSeparator || isSeparator(c);
    }
    for (const QString &part : gaugeNameComponents(name)) {
        // An empty part is a leading separator (absolute), a doubled one or a trailing one.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return GaugeNameKind::Unsafe;
    }
    return hasSeparator ? GaugeNameKind::InSubfolder : GaugeNameKind::Plain;
}

QString decodePanelText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder decoder(bytes.startsWith("\xff\xfe") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
        return text;
    }
    if (bytes.startsWith("\xef\xbb\xbf"))
        return cp1252::decode(QByteArrayView(bytes).sliced(3));
    return cp1252::decode(bytes);
}

} // namespace hx::gauges
