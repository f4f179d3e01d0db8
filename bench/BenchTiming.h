// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Timing for the bench harnesses: each measurement is the median of several runs.
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <functional>

namespace hx::bench {

inline double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Milliseconds `work` took.
inline double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace hx::bench
