#pragma once

#include "core/parallel/chunks.h"
#include "core/text/json_stream.h"

#include <cstddef>
#include <functional>

namespace taviro {

// Writes count values into the open array of out, value(k, into) writing the k-th. When parallel
// spreads a list of this length over more than one thread, runs of values are written into texts
// of their own on the threads and the texts go to out in order, a few at a time: the text is the
// one a loop over the values would write, in a fraction of its time for a list of a million
// subjects, and only those few texts are held at once. value is then called on several threads
// at once and must only read what it shares.
void WriteElementsInChunks(JsonStream& out, std::size_t count, const Parallelism& parallel,
                           const std::function<void(std::size_t, JsonStream&)>& value);

} // namespace taviro
