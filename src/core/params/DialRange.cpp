// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/params/DialRange.h"

#include "core/document/ConfigLines.h"
#include "core/params/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace hx::params {

void widenRanges(std::span<const ParamKey> keys, QList<DialRange> &ranges, const QList<QByteArray> &lines)
{
    for (size_t i = 0; i < keys.size() && i < size_t(ranges.size()); ++i) {
        const QByteArray text = configlines::firstCleanedValue(lines, keys[i].key);
        if (text.isEmpty())
            continue;
        if (const std::optional<long double> parsed = parseReal(QString::fromLatin1(text)))
            widenRange(ranges[qsizetype(i)], *parsed);
    }
}

// Twice a value near the top of the number range has no number; the end then stops at the largest one,
// so that every dial position still shows a number.
void widenRange(DialRange &range, long double v)
{
    if (range.min <= v && v <= range.max)
        return;
    if (range.min == range.max) {
        constexpr long double largest = std::numeric_limits<long double>::max();
        range.max = std::clamp(2 * v, -largest, largest);
        range.min = v / 2;
        if (range.min > range.max)
            std::swap(range.min, range.max);
    } else if (v > range.max) {
        range.max = v;
    } else {
        range.min = v;
    }
}

// Ends so far apart that the product overflows take the same point as a weighted mean of the two ends,
// which always has a number.
long double dialValue(const DialRange &range, int position)
{
    const long double value = (position * (range.max - range.min)) / kDialPositions + range.min;
    if (std::isfinite(value))
        return value;
    const long double share = static_cast<long double>(position) / kDialPositions;
    return range.min * (1 - share) + range.max * share;
}

QString dialText(const DialRange &range, int position, bool isFloat)
{
    const long double v = dialValue(range, position);
    return isFloat ? formatGeneral(v) : formatInteger(v);
}

// An empty range (both ends equal) has no scale: the dial only tells above, below or on it.
DialSetting dialSetting(const DialRange &range, long double value)
{
    DialSetting setting{kDialPositions / 2, DialColour::Olive};
    long double v = value;
    if (v > range.max) {
        setting = {kDialPositions, DialColour::Maroon};
        v = range.max;
    } else if (v < range.min) {
        setting = {0, DialColour::Navy};
        v = range.min;
    }
    if (range.min != range.max) {
        long double scaled = kDialPositions * (v - range.min) / (range.max - range.min);
        // Ends so far apart that their distance has no number: halving is exact and keeps the share.
        if (!std::isfinite(scaled))
            scaled = kDialPositions * ((v / 2 - range.min / 2) / (range.max / 2 - range.min / 2));
        setting.position = v == range.min ? 0 : int(roundHalfEven(scaled));
    }
    return setting;
}

QString minimumCommandCaption(const DialRange &range, const QString &boxText)
{
    return QStringLiteral("Change Dial Minimum from ") + formatGeneral(range.min) + QStringLiteral(" to ") +
           boxText;
}

QString maximumCommandCaption(const DialRange &range, const QString &boxText)
{
    return QStringLiteral("Change Dial Maximum from ") + formatGeneral(range.max) + QStringLiteral(" to ") +
           boxText;
}

bool canSetMinimum(const DialRange &range, long double value)
{
    return range.max > value;
}

bool canSetMaximum(const DialRange &range, long double value)
{
    return value > range.min;
}

} // namespace hx::params
