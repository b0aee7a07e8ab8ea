#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <vector>

namespace morvane::bake {

/// Calls `work(0)` to `work(count - 1)` on up to `jobs` threads. An exception is passed on once all have
/// ended.
template <typename Work>
void inParallel(std::size_t count, unsigned jobs, const Work& work) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers;
    while (workers.size() < jobs && workers.size() < count)
        workers.push_back(std::async(std::launch::async, [&] {
            for (std::size_t index = next++; index < count; index = next++)
                work(index);
        }));
    for (std::future<void>& worker : workers)
        worker.get();
}

} // namespace morvane::bake
