// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/params/ParamTables.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <span>

namespace hx::params {

// The values at a dial's two ends: position 0 shows `min`, position 100 shows `max`. Both 0 means no
// range yet; a dial stays there when the whole fleet holds 0 (or nothing) for its key.
struct DialRange
{
    long double min = 0;
    long double max = 0;
};

// The dial's body colour tells where the value box's number lies against the range.
enum class DialColour
{
    Olive,
    Maroon,
    Navy
};

struct DialSetting
{
    int position;
    DialColour colour;
};

constexpr int kDialPositions = 100;

// Stretches each key's range over one aircraft's section lines. The first value that falls outside an
// empty range sets it from half to twice that value; later values only move the nearer end. Values that
// are not numbers are left for the value box to report. For a negative first value the ends are
// ordered, so the dial never runs backwards.
void widenRanges(std::span<const ParamKey> keys, QList<DialRange> &ranges, const QList<QByteArray> &lines);
// The same for one key's range and one number read for it.
void widenRange(DialRange &range, long double value);

// The value at a dial position, computed as the dial moves: (position × (max − min)) ÷ 100 + min.
long double dialValue(const DialRange &range, int position);
// The same, as the value box shows it for the parameter's kind.
QString dialText(const DialRange &range, int position, bool isFloat);
// Where a typed or loaded value puts the dial: held at the end it passed, coloured by which end.
DialSetting dialSetting(const DialRange &range, long double value);

// The value box's range menu: its two commands' captions and whether each may be chosen, so that the
// range can never be turned upside down.
QString minimumCommandCaption(const DialRange &range, const QString &boxText);
QString maximumCommandCaption(const DialRange &range, const QString &boxText);
bool canSetMinimum(const DialRange &range, long double value);
bool canSetMaximum(const DialRange &range, long double value);

} // namespace hx::params
