#include "core/parallel/json_in_chunks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace taviro {

namespace {

// Values per text written on a thread. The output does not depend on it; small texts are reused
// round after round, where texts of a whole chunk of subjects (megabytes each) would be new
// memory for the system to hand out page by page.
constexpr std::size_t ValuesPerPiece = 2048;

} // namespace

void WriteElementsInChunks(JsonStream& out, std::size_t count, const Parallelism& parallel,
                           const std::function<void(std::size_t, JsonStream&)>& value) {
    const std::size_t threads = static_cast<std::size_t>(EffectiveThreadCount(parallel.Threads));
    if (threads <= 1 || ChunkCount(count, parallel) <= 1) {
        for (std::size_t k = 0; k < count; ++k) {
            value(k, out);
        }
        return;
    }
    const Parallelism pieces{parallel.Threads, ValuesPerPiece};
    // Twice as many texts per round as threads, so that a thread held up by another program (the
    // machine is shared) leaves the others work to go on with.
    const std::size_t roundValues = 2 * threads * ValuesPerPiece;
    std::vector<std::unique_ptr<JsonStream>> texts;
    for (std::size_t first = 0; first < count; first += roundValues) {
        const std::size_t n = std::min(roundValues, count - first);
        const std::size_t used = ChunkCount(n, pieces);
        while (texts.size() < used) {
            texts.push_back(std::make_unique<JsonStream>(JsonStream::KeptElements{}));
        }
        ForEachChunk(n, pieces, [&](const ChunkRange& range) {
            JsonStream& text = *texts[range.Index];
            text.Restart();
            for (std::size_t k = first + range.Begin; k < first + range.End; ++k) {
                value(k, text);
            }
        });
        for (std::size_t t = 0; t < used; ++t) {
            out.Elements(texts[t]->Text());
        }
    }
}

} // namespace taviro
