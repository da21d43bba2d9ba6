#include "core/chart/option_trace.h"

#include "core/analysis/item_scores.h"

#include <algorithm>
#include <numeric>

namespace taviro {

std::string ScoreGroups::Label(int group) {
    std::string label = "Kel. " + std::to_string(group + 1);
    if (group == 0) {
        label += " (rendah)";
    } else if (group == Count - 1) {
        label += " (tinggi)";
    }
    return label;
}

std::vector<int> ScoreOrder(const TDataSkor& skor) {
    std::vector<int> order(static_cast<std::size_t>(skor.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&skor](int a, int b) {
        const TItemSkor& left = skor.GetItem(a);
        const TItemSkor& right = skor.GetItem(b);
        if (left.SkorAkhir != right.SkorAkhir) {
            return left.SkorAkhir > right.SkorAkhir;
        }
        return left.UrutanAwal < right.UrutanAwal;
    });
    return order;
}

ScoreGroups FormScoreGroups(const TDataSkor& skor) {
    const std::vector<int> order = ScoreOrder(skor);
    const std::size_t n = order.size();
    ScoreGroups groups;
    groups.Members.resize(ScoreGroups::Count);
    // Group g (lowest first) takes the g-th fifth from the bottom of the score order.
    for (std::size_t g = 0; g < ScoreGroups::Count; ++g) {
        const std::size_t fromBottom = n * g / ScoreGroups::Count;
        const std::size_t toBottom = n * (g + 1) / ScoreGroups::Count;
        for (std::size_t k = fromBottom; k < toBottom; ++k) {
            groups.Members[g].push_back(order[n - 1 - k]);
        }
        std::reverse(groups.Members[g].begin(), groups.Members[g].end());
    }
    return groups;
}

namespace {

std::vector<OptionTrace> MultipleChoiceTraces(const TDataMentah& mentah, const TDataSkor& skor,
                                              const ScoreGroups& groups) {
    const std::size_t items = ItemCount(skor);
    const int options = std::clamp(mentah.JumPilihan, 1, 26);
    const std::size_t categories = static_cast<std::size_t>(options) + 1;
    std::vector<OptionTrace> traces(items);
    // The category of every byte: its option, or blank.
    std::vector<std::size_t> category(256, categories - 1);
    for (int o = 0; o < options; ++o) {
        category[static_cast<unsigned char>('a' + o)] = static_cast<std::size_t>(o);
        category[static_cast<unsigned char>('A' + o)] = static_cast<std::size_t>(o);
    }
    // counts[(group * items + item) * categories + category]
    std::vector<int> counts(ScoreGroups::Count * items * categories, 0);
    for (std::size_t g = 0; g < ScoreGroups::Count; ++g) {
        for (int position : groups.Members[g]) {
            const int raw = skor.GetItem(position).UrutanAwal;
            const std::string* answers =
                raw >= 0 && raw < mentah.JawabanCount() ? &mentah.GetJawaban(raw).Jwb : nullptr;
            int* row = counts.data() + g * items * categories;
            for (std::size_t i = 0; i < items; ++i) {
                const std::size_t c = answers != nullptr && i < answers->size()
                                          ? category[static_cast<unsigned char>((*answers)[i])]
                                          : categories - 1;
                ++row[i * categories + c];
            }
        }
    }
    for (std::size_t i = 0; i < items; ++i) {
        OptionTrace& trace = traces[i];
        trace.Item = static_cast<int>(i);
        for (int o = 0; o < options; ++o) {
            trace.Categories.push_back(std::string(1, static_cast<char>('A' + o)));
        }
        trace.Categories.push_back("Kosong");
        if (i < skor.Kunci.size()) {
            const std::size_t key = category[static_cast<unsigned char>(skor.Kunci[i])];
            trace.KeyCategory = key + 1 < categories ? static_cast<int>(key) : -1;
        }
        trace.Shares.assign(categories, std::vector<double>(ScoreGroups::Count, 0.0));
        for (std::size_t g = 0; g < ScoreGroups::Count; ++g) {
            const int size = static_cast<int>(groups.Members[g].size());
            trace.GroupSizes.push_back(size);
            for (std::size_t c = 0; c < categories && size > 0; ++c) {
                trace.Shares[c][g] =
                    static_cast<double>(counts[(g * items + i) * categories + c]) / size;
            }
        }
    }
    return traces;
}

std::vector<OptionTrace> EssayTraces(const TDataSkor& skor, const ScoreGroups& groups,
                                     char decimalSeparator) {
    const std::size_t items = ItemCount(skor);
    const std::vector<double> ideal = EssayIdealScores(skor, decimalSeparator);
    std::vector<OptionTrace> traces(items);
    std::vector<double> sums(ScoreGroups::Count * items, 0.0);
    std::vector<double> scores;
    for (std::size_t g = 0; g < ScoreGroups::Count; ++g) {
        for (int position : groups.Members[g]) {
            ItemScoresInto(skor, position, decimalSeparator, scores);
            for (std::size_t i = 0; i < items && i < scores.size(); ++i) {
                sums[g * items + i] += scores[i];
            }
        }
    }
    for (std::size_t i = 0; i < items; ++i) {
        OptionTrace& trace = traces[i];
        trace.Item = static_cast<int>(i);
        trace.Essay = true;
        trace.IdealScore = i < ideal.size() ? ideal[i] : 0;
        for (std::size_t g = 0; g < ScoreGroups::Count; ++g) {
            const int size = static_cast<int>(groups.Members[g].size());
            trace.GroupSizes.push_back(size);
            trace.MeanScores.push_back(size > 0 ? sums[g * items + i] / size : 0.0);
        }
    }
    return traces;
}

} // namespace

std::vector<OptionTrace> ComputeOptionTraces(const TDataMentah& mentah, const TDataSkor& skor,
                                             char decimalSeparator) {
    const ScoreGroups groups = FormScoreGroups(skor);
    return skor.Kind == AnalyzerKind::Uraian ? EssayTraces(skor, groups, decimalSeparator)
                                             : MultipleChoiceTraces(mentah, skor, groups);
}

} // namespace taviro
