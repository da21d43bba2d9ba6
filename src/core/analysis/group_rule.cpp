#include "core/analysis/group_rule.h"

#include "core/parallel/chunks.h"
#include "core/text/prefetch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace taviro {

int GroupSize(int subjects) {
    const double exact = static_cast<double>(27LL * subjects) / 100.0;
    // nearbyint rounds ties to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(exact));
}

Groups FormGroups(TDataSkor& skor) {
    if (!skor.IsUrutkanBerdSkor) {
        skor.IsUrutkanBerdSkor = true;
        skor.SortItems(false);
    }
    Groups groups;
    groups.Size = GroupSize(skor.Count());
    groups.LowerFirst = skor.Count() - groups.Size;
    return groups;
}

std::vector<int> GroupRightCounts(const TDataSkor& skor, int first, int n) {
    const std::vector<int> none(static_cast<std::size_t>(std::max(skor.JumButir, 0)), 0);
    // Counts are exact, so the chunks' counts add up to the same whatever the thread count.
    return ReduceChunks(
        static_cast<std::size_t>(std::max(n, 0)), skor.Parallel, none,
        [&](std::vector<int>& counts, const ChunkRange& range) {
            // Eight marks at a time: each byte of a word of lanes counts the right answers of one
            // item, and the lanes are emptied into the counts before a byte could overflow.
            using Word = std::uint64_t;
            constexpr Word Low7 = 0x7F7F7F7F7F7F7F7FULL;
            constexpr Word Right = 0x3131313131313131ULL; // '1' in every byte
            constexpr int MostPerLane = 255;
            std::vector<Word> lanes(counts.size() / sizeof(Word), 0);
            // Plain pointers held in locals: a store through the vector or the string would make
            // the compiler reload their data pointers after every count (a char may alias
            // anything).
            int* const count = counts.data();
            Word* const lane = lanes.data();
            const auto emptyLanes = [&] {
                for (std::size_t w = 0; w < lanes.size(); ++w) {
                    unsigned char bytes[sizeof(Word)];
                    std::memcpy(bytes, &lane[w], sizeof(Word));
                    for (std::size_t b = 0; b < sizeof(Word); ++b) {
                        count[w * sizeof(Word) + b] += bytes[b];
                    }
                    lane[w] = 0;
                }
            };
            const int begin = first + static_cast<int>(range.Begin);
            const int end = first + static_cast<int>(range.End);
            int inLanes = 0;
            for (int member = begin; member < end; ++member) {
                if (member + PrefetchAhead < end) {
                    PrefetchText(skor.GetItem(member + PrefetchAhead).SkorButir);
                }
                const std::string& result = skor.GetItem(member).SkorButir;
                const char* const mark = result.data();
                const std::size_t length = std::min(result.size(), counts.size());
                const std::size_t words = length / sizeof(Word);
                for (std::size_t w = 0; w < words; ++w) {
                    Word word = 0;
                    std::memcpy(&word, mark + w * sizeof(Word), sizeof(Word));
                    // 0 in every byte that was '1'; then the top bit of exactly those bytes.
                    const Word other = word ^ Right;
                    const Word same = ~(((other & Low7) + Low7) | other | Low7);
                    lane[w] += same >> 7;
                }
                // The marks after the last whole word, without a branch per answer: right and
                // wrong answers come in no predictable order.
                for (std::size_t i = words * sizeof(Word); i < length; ++i) {
                    count[i] += mark[i] == '1' ? 1 : 0;
                }
                if (++inLanes == MostPerLane) {
                    emptyLanes();
                    inLanes = 0;
                }
            }
            emptyLanes();
        },
        [](std::vector<int>& into, const std::vector<int>& part) {
            for (std::size_t i = 0; i < into.size(); ++i) {
                into[i] += part[i];
            }
        });
}

} // namespace taviro
