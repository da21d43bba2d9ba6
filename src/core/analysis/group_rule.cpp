#include "core/analysis/group_rule.h"

#include "core/parallel/chunks.h"
#include "core/text/prefetch.h"

#include <algorithm>
#include <cmath>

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
            // Plain pointers held in locals: a store through the vector or the string would make
            // the compiler reload their data pointers after every count (a char may alias
            // anything), which keeps the loop from being vectorised.
            int* const count = counts.data();
            const int begin = first + static_cast<int>(range.Begin);
            const int end = first + static_cast<int>(range.End);
            for (int member = begin; member < end; ++member) {
                if (member + PrefetchAhead < end) {
                    PrefetchText(skor.GetItem(member + PrefetchAhead).SkorButir);
                }
                const std::string& result = skor.GetItem(member).SkorButir;
                const char* const mark = result.data();
                const std::size_t length = std::min(result.size(), counts.size());
                // Without a branch per answer: right and wrong answers come in no predictable
                // order.
                for (std::size_t i = 0; i < length; ++i) {
                    count[i] += mark[i] == '1' ? 1 : 0;
                }
            }
        },
        [](std::vector<int>& into, const std::vector<int>& part) {
            for (std::size_t i = 0; i < into.size(); ++i) {
                into[i] += part[i];
            }
        });
}

} // namespace taviro
