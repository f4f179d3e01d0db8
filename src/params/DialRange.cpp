/*
 * Turns the fleet's numbers into dial scales and converts between a scale and a dial position.
 * Ranges are first stretched over the section lines of one aircraft after another; the dial
 * functions then map position to value and back over the finished range. Nothing is kept here
 * between calls, so the caller holds the ranges, index for index with the keys.
 */
#include "params/DialRange.h"

#include "params/NumberText.h"

#include <utility>

namespace hx::params {

void widenRanges(std::span<const ParamKey> keys, QList<DialRange> &ranges, const QList<QByteArray> &lines)
{
    for (size_t i = 0; i < keys.size() && i < size_t(ranges.size()); ++i) {
        const QByteArray text = valueFor(lines, keys[i].key);
        if (text.isEmpty())
            continue;
        // A value that does not parse leaves its range as it was, just like an absent one.
        if (const std::optional<long double> parsed = parseReal(QString::fromLatin1(text)))
            widenRange(ranges[qsizetype(i)], *parsed);
    }
}

// The first value off an empty range opens it from half to double that value: 10 gives 5 to 20,
// and -4 gives -2 and -8, swapped to keep min below max. Later values move one end only, so order
// matters: 10 then 4 ends at 4 to 20, but 4 then 10 at 2 to 10.
void widenRange(DialRange &range, long double v)
{
    if (range.min <= v && v <= range.max)
        return;
    if (range.min == range.max) {
        range.max = 2 * v;
        range.min = v / 2;
        if (range.min > range.max)
            std::swap(range.min, range.max);
    } else if (v > range.max) {
        range.max = v;
    } else {
        range.min = v;
    }
}

long double dialValue(const DialRange &range, int position)
{
    return (position * (range.max - range.min)) / kDialPositions + range.min;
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
        // The value was clamped above, so the quotient stays within the dial: 10 on a range of 5
        // to 20 lands a third of the way up.
        setting.position =
            v == range.min ? 0
                           : int(roundHalfEven(kDialPositions * (v - range.min) / (range.max - range.min)));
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

// The comparison is strict, so a minimum equal to the maximum is refused and the range cannot
// collapse to a single point.
bool canSetMinimum(const DialRange &range, long double value)
{
    return range.max > value;
}

bool canSetMaximum(const DialRange &range, long double value)
{
    return value > range.min;
}

} // namespace hx::params
