#pragma once

#include "core/parallel/chunks.h"
#include "core/text/json_stream.h"

#include <cstddef>
#include <functional>

namespace taviro {

// Writes count values into the open array of out, value(k, into) writing the k-th. With more
// than one thread and more than one chunk, each chunk of parallel is written into a text of its
// own on the threads and the texts go to out in chunk order, a few chunks at a time: the text is
// the one a loop over the values would write, in a fraction of its time for a list of a million
// subjects, and only those few chunks are held at once. value is then called on several threads
// at once and must only read what it shares.
void WriteElementsInChunks(JsonStream& out, std::size_t count, const Parallelism& parallel,
                           const std::function<void(std::size_t, JsonStream&)>& value);

} // namespace taviro
