#pragma once

#include "core/parallel/chunks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace taviro {

// Sorts values by less, spread over the threads: one piece per thread (pieces never smaller than
// a chunk) sorted side by side, then the sorted runs merged pairwise, the merges of each round
// side by side. less must be a strict total order, no two values equivalent: the sorted order is
// then the only one there is, the same as one std::sort gives, whatever the thread count.
template <typename T, typename Less>
void SortInPieces(std::vector<T>& values, const Parallelism& parallel, Less less) {
    const std::size_t n = values.size();
    const std::size_t pieces = std::min(
        ChunkCount(n, parallel), static_cast<std::size_t>(EffectiveThreadCount(parallel.Threads)));
    if (pieces <= 1) {
        std::sort(values.begin(), values.end(), less);
        return;
    }
    const auto at = [&values](std::size_t k) {
        return values.begin() + static_cast<std::ptrdiff_t>(k);
    };
    const std::size_t pieceSize = (n + pieces - 1) / pieces;
    ForEachChunk(n, {parallel.Threads, pieceSize},
                 [&](const ChunkRange& range) { std::sort(at(range.Begin), at(range.End), less); });
    for (std::size_t width = pieceSize; width < n; width *= 2) {
        ForEachChunk(n, {parallel.Threads, 2 * width}, [&](const ChunkRange& range) {
            const std::size_t middle = std::min(range.Begin + width, range.End);
            std::inplace_merge(at(range.Begin), at(middle), at(range.End), less);
        });
    }
}

} // namespace taviro
