#include "core/parallel/chunks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace taviro {
namespace {

// Small chunks, so that a few subjects make many of them.
constexpr std::size_t Chunk = 7;

// Sizes around the chunk boundaries, and thread counts below, at and above the chunks.
const std::size_t Sizes[] = {0, 1, Chunk - 1, Chunk, Chunk + 1, 3 * Chunk + 5};
const int ThreadCounts[] = {1, 2, 3, 8};

TEST(ForEachChunk, VisitsEverySubjectOnceInChunksOfTheFixedSize) {
    for (const std::size_t n : Sizes) {
        for (const int threads : ThreadCounts) {
            std::vector<std::atomic<int>> visits(n);
            std::vector<ChunkRange> ranges(ChunkCount(n, {1, Chunk}));
            ForEachChunk(n, {threads, Chunk}, [&](const ChunkRange& range) {
                ranges[range.Index] = range;
                for (std::size_t k = range.Begin; k < range.End; ++k) {
                    ++visits[k];
                }
            });
            for (std::size_t k = 0; k < n; ++k) {
                ASSERT_EQ(visits[k], 1) << "n " << n << ", threads " << threads << ", at " << k;
            }
            for (std::size_t c = 0; c < ranges.size(); ++c) {
                EXPECT_EQ(ranges[c].Begin, c * Chunk) << n << " " << threads;
                EXPECT_EQ(ranges[c].End, std::min(n, (c + 1) * Chunk)) << n << " " << threads;
            }
        }
    }
}

TEST(ForEachChunk, RethrowsTheErrorOfTheLowestChunkThatFailed) {
    const std::size_t n = 4 * Chunk;
    for (const int threads : ThreadCounts) {
        try {
            ForEachChunk(n, {threads, Chunk}, [](const ChunkRange& range) {
                if (range.Index >= 1) {
                    throw std::runtime_error("chunk " + std::to_string(range.Index));
                }
            });
            ADD_FAILURE() << "nothing thrown with " << threads << " threads";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "chunk 1") << threads << " threads";
        }
    }
}

// Joining the chunks' numbers is not commutative: any other order of combination would show.
TEST(ReduceChunks, CombinesThePartialsInChunkOrderWhateverTheThreadCount) {
    for (const std::size_t n : Sizes) {
        std::string expected;
        for (std::size_t c = 0; c < ChunkCount(n, {1, Chunk}); ++c) {
            expected += (c == 0 ? "" : ",") + std::to_string(c);
        }
        for (const int threads : ThreadCounts) {
            const std::string joined = ReduceChunks(
                n, {threads, Chunk}, std::string("kosong"),
                [](std::string& partial, const ChunkRange& range) {
                    partial = std::to_string(range.Index);
                },
                [](std::string& into, const std::string& part) { into += "," + part; });
            EXPECT_EQ(joined, n == 0 ? "kosong" : expected) << n << " " << threads;
        }
    }
}

} // namespace
} // namespace taviro
