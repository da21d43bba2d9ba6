#include "core/parallel/sort_in_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace taviro {
namespace {

// A value whose first field repeats a lot; the second, unique, makes the order total.
struct Value {
    int Key = 0;
    std::size_t Position = 0;
};

bool Less(const Value& a, const Value& b) {
    return a.Key != b.Key ? a.Key < b.Key : a.Position < b.Position;
}

// Sizes around the chunk boundaries, and thread counts that leave one piece, an odd number of
// pieces (a run without a partner in a merge round) and more threads than chunks.
TEST(SortInPieces, GivesTheOneSortedOrderOnAnyNumberOfThreads) {
    constexpr std::size_t chunk = 7;
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, chunk - 1, chunk, chunk + 1,
                                3 * chunk + 5, 20 * chunk + 3}) {
        std::mt19937 random(static_cast<unsigned>(n));
        std::vector<Value> values(n);
        for (std::size_t k = 0; k < n; ++k) {
            values[k] = {static_cast<int>(random() % 4), k};
        }
        std::shuffle(values.begin(), values.end(), random);
        std::vector<Value> expected = values;
        std::sort(expected.begin(), expected.end(), Less);
        for (const int threads : {1, 2, 3, 5, 8, 64}) {
            std::vector<Value> sorted = values;
            SortInPieces(sorted, {threads, chunk}, Less);
            ASSERT_EQ(sorted.size(), n);
            for (std::size_t k = 0; k < n; ++k) {
                ASSERT_EQ(sorted[k].Position, expected[k].Position)
                    << "n " << n << ", threads " << threads << ", at " << k;
            }
        }
    }
}

} // namespace
} // namespace taviro
