#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace hx {

// Runs work(i) for every i in [0, count) on a few threads and returns when all are done. Meant for file
// work whose time is spent waiting on the disk (a flush per rewritten file), so that the waits overlap;
// the caller combines the results afterwards, in index order, on its own thread. The first exception a
// call throws is rethrown here after every thread has stopped.
template <typename Work> void parallelFor(qsizetype count, Work work, int maxThreads = 16)
{
    const int threads = int(std::min<qsizetype>(count, maxThreads));
    if (threads <= 1) {
        for (qsizetype i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<qsizetype> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto run = [&] {
        for (qsizetype i = next++; i < count; i = next++) {
            try {
                work(i);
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

} // namespace hx
