// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/FleetFilter.h"

#include "platform/Cp1252.h"

#include <array>

namespace hx {

namespace {

// Letters without a decomposition, spelled as they are without them.
QStringView plainSpelling(char16_t c)
{
    switch (c) {
    case u'ß':
    case u'ẞ':
        return u"ss";
    case u'æ':
    case u'Æ':
        return u"ae";
    case u'œ':
    case u'Œ':
        return u"oe";
    case u'ø':
    case u'Ø':
        return u"o";
    case u'ð':
    case u'Ð':
    case u'đ':
    case u'Đ':
        return u"d";
    case u'þ':
    case u'Þ':
        return u"th";
    case u'ł':
    case u'Ł':
        return u"l";
    case u'ı':
        return u"i";
    default:
        return {};
    }
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The folded spelling of every Windows-1252 byte: a fleet's texts are folded by looking up bytes.
const std::array<QString, 256> &storedFolds()
{
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> folds;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            folds[size_t(b)] = foldForSearch(cp1252::decode(QByteArrayView(&byte, 1)));
        }
        return folds;
    }();
    return table;
}

} // namespace

QString foldForSearch(QStringView text)
{
    if (isAscii(text))
        return text.toString().toLower(); // the common case, and the same as the long way for ASCII
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        const QStringView spelled = plainSpelling(c.unicode());
        if (spelled.isEmpty())
            plain.append(c);
        else
            plain.append(spelled);
    }
    const QString decomposed = plain.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded.toCaseFolded();
}

QString foldStoredForSearch(QByteArrayView stored)
{
    const std::array<QString, 256> &folds = storedFolds();
    QString folded;
    folded.reserve(stored.size());
    for (const char byte : stored) {
        const uchar b = uchar(byte);
        if (b < 0x80)
            folded.append(QChar(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b));
        else
            folded.append(folds[b]);
    }
    return folded;
}

QString searchTextOf(const AircraftRow &row)
{
    QString text = foldStoredForSearch(row.type);
    for (const QByteArray *field : {&row.variation, &row.manufacturer}) {
        text.append(u'\n');
        text.append(foldStoredForSearch(*field));
    }
    text.append(u'\n');
    text.append(foldForSearch(row.directory));
    return text;
}

FleetFilter::FleetFilter(QStringView text)
{
    // Folded first, then split: a blank that only folding makes (a no-break space) separates words too.
    m_words = foldForSearch(text).simplified().split(u' ', Qt::SkipEmptyParts);
}

bool FleetFilter::matches(QStringView searchText) const
{
    for (const QString &word : m_words) {
        if (!searchText.contains(word))
            return false;
    }
    return true;
}

} // namespace hx
