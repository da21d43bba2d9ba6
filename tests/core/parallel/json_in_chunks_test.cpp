#include "core/parallel/json_in_chunks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace taviro {
namespace {

// One value of a list: an object with a key that needs escaping now and then, so that the texts
// written on the threads go through every path of the writer.
void WriteValue(std::size_t k, JsonStream& into) {
    into.BeginObject();
    into.Key("k");
    into.Int(static_cast<long long>(k));
    into.Key("nama");
    into.String(k % 7 == 0 ? "Sa\"ri \xff" : "Budi");
    into.Key("skor");
    into.Real(static_cast<double>(k) / 4);
    into.EndObject();
}

// The list in an object after another member, written by WriteElementsInChunks or by a loop.
std::string Written(std::size_t count, const Parallelism* parallel) {
    std::ostringstream out;
    {
        JsonStream json(out);
        json.BeginObject();
        json.Key("sebelum");
        json.Int(1);
        json.Key("Items");
        json.BeginArray();
        if (parallel != nullptr) {
            WriteElementsInChunks(json, count, *parallel, WriteValue);
        } else {
            for (std::size_t k = 0; k < count; ++k) {
                WriteValue(k, json);
            }
        }
        json.EndArray();
        json.Key("sesudah");
        json.Null();
        json.EndObject();
    }
    return out.str();
}

// The texts written on the threads join into the very text of one loop: no comma lost or doubled
// where a text, a round of texts or a chunk ends, and no value written twice or left out.
TEST(WriteElementsInChunks, WritesTheTextOfOneLoopOnAnyThreadsAndChunks) {
    for (const std::size_t count : {0, 1, 2, 2047, 2048, 2049, 4097, 9000, 20000}) {
        const std::string expected = Written(count, nullptr);
        for (const int threads : {1, 2, 3}) {
            for (const std::size_t chunk : {std::size_t{1}, std::size_t{1000}, SubjectsPerChunk}) {
                SCOPED_TRACE(std::to_string(count) + " values, " + std::to_string(threads) +
                             " threads, chunks of " + std::to_string(chunk));
                const Parallelism parallel{threads, chunk};
                EXPECT_EQ(Written(count, &parallel), expected);
            }
        }
    }
}

} // namespace
} // namespace taviro
