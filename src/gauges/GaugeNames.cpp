/*
 * Turns the raw bytes of a panel.cfg into gauge names and judges whether a name may be used as a
 * path. The bytes are decoded first, then split into lines; gauge lines are picked out and the
 * name is cut from each. The functions share no state.
 */
#include "gauges/GaugeNames.h"

#include "platform/Cp1252.h"

#include <QStringDecoder>

namespace hx::gauges {

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

// Leading blanks and control characters are skipped, but the match is case-sensitive: "  gauge00="
// passes, "Gauge00=" does not.
bool isGaugeLine(QStringView line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isBlankOrControl(line[start]))
        ++start;
    while (end > start && isBlankOrControl(line[end - 1]))
        --end;
    return line.sliced(start, end - start).startsWith(u"gauge", Qt::CaseSensitive);
}

// The name ends at the line's first "!", or at its first "," only when there is no "!":
// "gauge00=Alpha!Main,1,2" gives "Alpha". Blanks are kept, and "gauge00=!Main" gives an empty
// name, which classifyGaugeName rejects.
std::optional<QString> gaugeNameOf(QStringView line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    qsizetype separator = line.indexOf(QLatin1Char('!'));
    if (separator < 0)
        separator = line.indexOf(QLatin1Char(','));
    if (equals < 0 || separator < 0 || separator < equals)
        return std::nullopt;
    return line.sliced(equals + 1, separator - equals - 1).toString();
}

QStringList gaugeNameComponents(QStringView name)
{
    QStringList parts;
    qsizetype start = 0;
    // Running one step past the end closes the last part, so the result is never empty: "" gives
    // one empty part, "a\b" gives "a" and "b".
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

// The views point into the caller's text, which must outlive them. Blank lines are kept, but a
// final line break adds none: "a\r\n\r\nb\n" gives "a", "", "b".
QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

} // namespace hx::gauges
