#include "core/parallel/chunks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace taviro {

int DefaultThreadCount() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

int EffectiveThreadCount(int requested) {
    return requested > 0 ? requested : DefaultThreadCount();
}

void ForEachChunk(std::size_t n, const Parallelism& parallel,
                  const std::function<void(const ChunkRange&)>& work) {
    const std::size_t chunks = ChunkCount(n, parallel);
    const std::size_t size = parallel.ChunkSize == 0 ? SubjectsPerChunk : parallel.ChunkSize;
    const auto rangeOf = [n, size](std::size_t k) {
        return ChunkRange{k, k * size, std::min(n, (k + 1) * size)};
    };
    const std::size_t workers =
        std::min(chunks, static_cast<std::size_t>(EffectiveThreadCount(parallel.Threads)));
    if (workers <= 1) {
        for (std::size_t k = 0; k < chunks; ++k) {
            work(rangeOf(k));
        }
        return;
    }
    // Chunks are handed out one at a time, so a thread that is slowed down (the machine is shared)
    // holds up no more than the chunk it is on.
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(chunks);
    const auto run = [&] {
        for (std::size_t k = next++; k < chunks; k = next++) {
            try {
                work(rangeOf(k));
            } catch (...) {
                errors[k] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(workers - 1);
    try {
        for (std::size_t t = 1; t < workers; ++t) {
            helpers.emplace_back(run);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the ones that started, and this one, do all the chunks.
    }
    run();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

} // namespace taviro
