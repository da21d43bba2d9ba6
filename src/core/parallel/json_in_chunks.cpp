#include "core/parallel/json_in_chunks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace taviro {

void WriteElementsInChunks(JsonStream& out, std::size_t count, const Parallelism& parallel,
                           const std::function<void(std::size_t, JsonStream&)>& value) {
    const std::size_t threads = static_cast<std::size_t>(EffectiveThreadCount(parallel.Threads));
    if (threads <= 1 || ChunkCount(count, parallel) <= 1) {
        for (std::size_t k = 0; k < count; ++k) {
            value(k, out);
        }
        return;
    }
    const std::size_t size = parallel.ChunkSize == 0 ? SubjectsPerChunk : parallel.ChunkSize;
    // Twice the threads' chunks per round, so that a thread held up by another program (the
    // machine is shared) leaves the others work to go on with.
    const std::size_t roundChunks = 2 * threads;
    std::vector<std::unique_ptr<JsonStream>> pieces;
    for (std::size_t first = 0; first < count; first += roundChunks * size) {
        const std::size_t n = std::min(roundChunks * size, count - first);
        const std::size_t chunks = ChunkCount(n, parallel);
        while (pieces.size() < chunks) {
            pieces.push_back(std::make_unique<JsonStream>(JsonStream::KeptElements{}));
        }
        ForEachChunk(n, parallel, [&](const ChunkRange& range) {
            JsonStream& piece = *pieces[range.Index];
            piece.Restart();
            for (std::size_t k = first + range.Begin; k < first + range.End; ++k) {
                value(k, piece);
            }
        });
        for (std::size_t c = 0; c < chunks; ++c) {
            out.Elements(pieces[c]->Text());
        }
    }
}

} // namespace taviro
