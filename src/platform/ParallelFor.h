// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace hx {

// Runs work(i, state) for every i in [0, count) on a few threads and returns when all are done; each
// thread makes one `State` (default-constructed) and hands it to every call it runs: room a pass reuses
// from one item to the next. (A thread_local with a destructor would do the same, but the Windows build
// crashed with one when the thread ended.) Meant for file work whose time is spent waiting on the
// disk, so that the waits overlap; the caller combines the results afterwards, in index order, on its own
// thread. The first exception a call throws is rethrown here after every thread has stopped.
template <typename State, typename Work> void parallelForWith(qsizetype count, Work work, int maxThreads = 16)
{
    const int threads = int(std::min<qsizetype>(count, maxThreads));
    if (threads <= 1) {
        State state;
        for (qsizetype i = 0; i < count; ++i)
            work(i, state);
        return;
    }
    std::atomic<qsizetype> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto run = [&] {
        State state;
        for (qsizetype i = next++; i < count; i = next++) {
            try {
                work(i, state);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next = count; // the others stop at their next item
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(run);
    for (std::thread &t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The same for work(i) that keeps nothing from one item to the next.
template <typename Work> void parallelFor(qsizetype count, Work work, int maxThreads = 16)
{
    struct Nothing
    {};
    parallelForWith<Nothing>(
        count, [&work](qsizetype i, Nothing &) { work(i); }, maxThreads);
}

} // namespace hx
