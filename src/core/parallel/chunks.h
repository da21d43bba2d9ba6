#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace taviro {

// Subjects per chunk of a computation spread over threads, unless set otherwise. The chunks never
// depend on the number of threads, and their partial results are combined in chunk order: every
// result is then the same to the last bit whatever the thread count. A test of a few thousand
// subjects is one chunk and is computed exactly as one loop over it would be.
inline constexpr std::size_t SubjectsPerChunk = 16384;

// How a computation over the subjects is spread: over how many threads (0 or less: one per core)
// and in chunks of how many subjects (the results depend on this, never on the threads).
struct Parallelism {
    int Threads = 0;
    std::size_t ChunkSize = SubjectsPerChunk;
};

// The machine's cores, at least 1: the thread count when the user sets none.
int DefaultThreadCount();

// The thread count the user asked for, or the default for 0 or less.
int EffectiveThreadCount(int requested);

// One chunk of the range [0, n): its position among the chunks and its subjects.
struct ChunkRange {
    std::size_t Index = 0;
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// How many chunks [0, n) has.
constexpr std::size_t ChunkCount(std::size_t n, const Parallelism& parallel) {
    const std::size_t size = parallel.ChunkSize == 0 ? SubjectsPerChunk : parallel.ChunkSize;
    return (n + size - 1) / size;
}

// Runs work once per chunk of [0, n), on up to the threads (the calling one among them).
// When chunks throw, the exception of the lowest chunk is rethrown once every thread has finished:
// it is the one a single loop over the subjects would have met first.
void ForEachChunk(std::size_t n, const Parallelism& parallel,
                  const std::function<void(const ChunkRange&)>& work);

// Computes one partial result per chunk, each starting as a copy of `empty`, with
// work(partial, range), then folds them in chunk order with combine(into, part). A single chunk's
// partial is returned as it stands; `empty` when n is 0.
template <typename Partial, typename Work, typename Combine>
Partial ReduceChunks(std::size_t n, const Parallelism& parallel, const Partial& empty, Work&& work,
                     Combine&& combine) {
    std::vector<Partial> partials(ChunkCount(n, parallel), empty);
    ForEachChunk(n, parallel, [&](const ChunkRange& range) { work(partials[range.Index], range); });
    if (partials.empty()) {
        return empty;
    }
    Partial result = std::move(partials.front());
    for (std::size_t k = 1; k < partials.size(); ++k) {
        combine(result, partials[k]);
    }
    return result;
}

} // namespace taviro
