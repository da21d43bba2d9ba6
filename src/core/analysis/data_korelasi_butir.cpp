#include "core/analysis/data_korelasi_butir.h"

#include "core/analysis/item_scores.h"
#include "core/analysis/pearson.h"
#include "core/parallel/chunks.h"
#include "core/text/prefetch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace taviro {

namespace {

constexpr std::array<BatasSigRow, 14> CriticalValues{{
    {10, 0.708, 0.576},
    {15, 0.606, 0.482},
    {20, 0.549, 0.423},
    {25, 0.496, 0.381},
    {30, 0.449, 0.349},
    {40, 0.393, 0.304},
    {50, 0.354, 0.273},
    {60, 0.325, 0.250},
    {70, 0.302, 0.233},
    {80, 0.283, 0.217},
    {90, 0.267, 0.205},
    {100, 0.254, 0.195},
    {125, 0.228, 0.174},
    {150, 0.208, 0.159},
}};

// The sums of one item over every subject; y is the test score.
struct ItemSums {
    PearsonSums Sums;
    double FirstX = 0;
    bool XVaries = false;
};

// Whether every test score is a whole number that whole-number sums hold exactly.
bool WholeScores(const TDataSkor& skor) {
    for (const TItemSkor& subject : skor.Items) {
        if (subject.SkorAkhir != std::trunc(subject.SkorAkhir) ||
            std::fabs(subject.SkorAkhir) > 1e9) {
            return false;
        }
    }
    return true;
}

void SumRightAnswers(const TDataSkor& skor, std::vector<ItemSums>& items) {
    // Item scores are 0 or 1 and test scores whole numbers: whole-number sums are exact, and
    // the pass needs no branch per answer. Being exact, the chunks' sums add up in any order.
    struct Counts {
        std::vector<long long> Right;
        std::vector<long long> RightTimesScore;
    };
    const Counts empty{std::vector<long long>(items.size(), 0),
                       std::vector<long long>(items.size(), 0)};
    const Counts counts = ReduceChunks(
        static_cast<std::size_t>(skor.Count()), skor.Parallel, empty,
        [&](Counts& partial, const ChunkRange& range) {
            // Data pointers in locals, so the stores do not force them to be reloaded (see
            // GroupRightCounts).
            long long* const rightCount = partial.Right.data();
            long long* const rightSum = partial.RightTimesScore.data();
            const auto end = static_cast<int>(range.End);
            for (int s = static_cast<int>(range.Begin); s < end; ++s) {
                if (s + PrefetchAhead < end) {
                    PrefetchText(skor.GetItem(s + PrefetchAhead).SkorButir);
                }
                const TItemSkor& subject = skor.GetItem(s);
                const auto y = static_cast<long long>(subject.SkorAkhir);
                const char* const mark = subject.SkorButir.data();
                const std::size_t length = std::min(subject.SkorButir.size(), items.size());
                for (std::size_t i = 0; i < length; ++i) {
                    const long long x = mark[i] == '1' ? 1 : 0;
                    rightCount[i] += x;
                    rightSum[i] += x * y;
                }
            }
        },
        [](Counts& into, const Counts& part) {
            for (std::size_t i = 0; i < into.Right.size(); ++i) {
                into.Right[i] += part.Right[i];
                into.RightTimesScore[i] += part.RightTimesScore[i];
            }
        });
    const std::vector<long long>& right = counts.Right;
    const std::vector<long long>& rightTimesScore = counts.RightTimesScore;
    const auto subjects = static_cast<long long>(skor.Count());
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].Sums.X = static_cast<long double>(right[i]);
        items[i].Sums.XX = static_cast<long double>(right[i]);
        items[i].Sums.XY = static_cast<long double>(rightTimesScore[i]);
        items[i].XVaries = right[i] != 0 && right[i] != subjects;
    }
}

// Whether every score of the row is a whole number. The scores are at most MaxEssayScore in
// size, so a 32-bit conversion holds the integer of each; it spares the general rounding function,
// and the loop has no branch.
bool WholeRow(const std::vector<double>& scores) {
    bool whole = true;
    for (const double x : scores) {
        whole = whole & (static_cast<double>(static_cast<int>(x)) == x);
    }
    return whole;
}

// The sums of the item scores of one chunk of subjects, and whether any item score differs from
// the first subject's.
struct ScoreSums {
    bool Whole = true;
    std::vector<long long> SumX;
    std::vector<long long> SumXX;
    std::vector<long long> SumXY;
    std::vector<PearsonSums> Extended;
    std::vector<unsigned char> Varies;

    // Hands the exact whole-number sums over to the extended-precision ones.
    void Extend() {
        if (!Whole) {
            return;
        }
        Whole = false;
        for (std::size_t i = 0; i < Extended.size(); ++i) {
            Extended[i].X += static_cast<long double>(SumX[i]);
            Extended[i].XX += static_cast<long double>(SumXX[i]);
            Extended[i].XY += static_cast<long double>(SumXY[i]);
        }
    }
};

// While the item scores and the test scores are whole numbers, the sums are kept as 64-bit
// integers, which is several times faster than extended precision. They are the same to the last
// bit: with every product and every partial sum bounded by 2^62, extended precision (64
// significant bits) holds each of them exactly, so it never rounds either. At the first row with a
// fraction the exact sums so far are handed over and the rest is added in extended precision, as
// all of it would have been.
void SumChunkScores(const TDataSkor& skor, const ChunkRange& range, char decimalSeparator,
                    const std::vector<double>& firstX, ScoreSums& sums) {
    const std::size_t items = firstX.size();
    std::vector<double> scores;
    const auto end = static_cast<int>(range.End);
    for (int s = static_cast<int>(range.Begin); s < end; ++s) {
        if (s + PrefetchAhead < end) {
            PrefetchText(skor.GetItem(s + PrefetchAhead).SkorButir);
        }
        ItemScoresInto(skor, s, decimalSeparator, scores);
        // Kept apart from the sums, so that the loop runs over two plain arrays.
        for (std::size_t i = 0; i < items; ++i) {
            sums.Varies[i] = sums.Varies[i] | static_cast<unsigned char>(scores[i] != firstX[i]);
        }
        if (sums.Whole && !WholeRow(scores)) {
            sums.Extend();
        }
        if (sums.Whole) {
            const auto y = static_cast<long long>(skor.GetItem(s).SkorAkhir);
            // Data pointers in locals, so the stores do not force them to be reloaded.
            long long* const x1 = sums.SumX.data();
            long long* const x2 = sums.SumXX.data();
            long long* const xy = sums.SumXY.data();
            const double* const row = scores.data();
            for (std::size_t i = 0; i < items; ++i) {
                const auto x = static_cast<long long>(row[i]);
                x1[i] += x;
                x2[i] += x * x;
                xy[i] += x * y;
            }
            continue;
        }
        const long double y = skor.GetItem(s).SkorAkhir;
        for (std::size_t i = 0; i < items; ++i) {
            PearsonSums& item = sums.Extended[i];
            const long double x = scores[i];
            item.X += x;
            item.XX += x * x;
            item.XY += x * y;
        }
    }
}

void SumItemScores(const TDataSkor& skor, std::vector<ItemSums>& items, char decimalSeparator) {
    double largestY = 0;
    bool wholeY = true;
    for (const TItemSkor& subject : skor.Items) {
        wholeY = wholeY && subject.SkorAkhir == std::trunc(subject.SkorAkhir);
        largestY = std::max(largestY, std::fabs(subject.SkorAkhir));
    }
    // An item score never exceeds MaxEssayScore (multiple choice: 1). The bound holds for the
    // whole test, so whole-number sums of chunks added together stay exact too.
    const double bound =
        static_cast<double>(skor.Count()) * MaxEssayScore * std::max(MaxEssayScore, largestY);
    const bool whole = wholeY && bound <= 0x1p62;

    std::vector<double> firstX(items.size(), 0.0);
    if (skor.Count() > 0) {
        ItemScoresInto(skor, 0, decimalSeparator, firstX);
    }
    ScoreSums empty;
    empty.Whole = whole;
    empty.SumX.assign(whole ? items.size() : 0, 0);
    empty.SumXX.assign(empty.SumX.size(), 0);
    empty.SumXY.assign(empty.SumX.size(), 0);
    empty.Extended.assign(items.size(), PearsonSums{});
    empty.Varies.assign(items.size(), 0);
    ScoreSums total = ReduceChunks(
        static_cast<std::size_t>(skor.Count()), skor.Parallel, empty,
        [&](ScoreSums& sums, const ChunkRange& range) {
            SumChunkScores(skor, range, decimalSeparator, firstX, sums);
        },
        [](ScoreSums& into, ScoreSums& part) {
            if (into.Whole && part.Whole) {
                for (std::size_t i = 0; i < into.SumX.size(); ++i) {
                    into.SumX[i] += part.SumX[i];
                    into.SumXX[i] += part.SumXX[i];
                    into.SumXY[i] += part.SumXY[i];
                }
            } else {
                into.Extend();
                part.Extend();
                for (std::size_t i = 0; i < into.Extended.size(); ++i) {
                    into.Extended[i].X += part.Extended[i].X;
                    into.Extended[i].XX += part.Extended[i].XX;
                    into.Extended[i].XY += part.Extended[i].XY;
                }
            }
            for (std::size_t i = 0; i < into.Varies.size(); ++i) {
                into.Varies[i] = into.Varies[i] | part.Varies[i];
            }
        });
    total.Extend();
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].Sums.X = total.Extended[i].X;
        items[i].Sums.XX = total.Extended[i].XX;
        items[i].Sums.XY = total.Extended[i].XY;
        items[i].FirstX = firstX[i];
        items[i].XVaries = total.Varies[i] != 0;
    }
}

} // namespace

TDataKorelasiButir::TDataKorelasiButir(TDataSkor& skor) : BatasSig(CriticalValues), skor_(skor) {
    Clear();
}

void TDataKorelasiButir::Clear() {
    Items.clear();
    SetNeedRecalc(true);
}

const BatasSigRow& TDataKorelasiButir::RowForDf(int df) const {
    const auto row =
        std::find_if(BatasSig.begin(), BatasSig.end(),
                     [df](const BatasSigRow& candidate) { return candidate.Df >= df; });
    return row == BatasSig.end() ? BatasSig.back() : *row;
}

std::string TDataKorelasiButir::SignificanceOf(double korelasi, int subjects) const {
    if (std::isnan(korelasi)) {
        return "NAN";
    }
    const BatasSigRow& row = RowForDf(subjects - 2);
    if (korelasi >= row.BatasP01) {
        return "Sangat Signifikan";
    }
    if (korelasi >= row.BatasP05) {
        return "Signifikan";
    }
    return "-";
}

void TDataKorelasiButir::Compute(char decimalSeparator) {
    // Built aside so that a failure leaves no half list; the labels are read first.
    std::vector<TitemKorelasiButir> results;
    AddLabelledItems(skor_, results);

    std::vector<ItemSums> items(results.size());
    long double sumY = 0;
    long double sumYY = 0;
    bool yVaries = false;
    for (int s = 0; s < skor_.Count(); ++s) {
        const long double y = skor_.GetItem(s).SkorAkhir;
        sumY += y;
        sumYY += y * y;
        yVaries = yVaries || skor_.GetItem(s).SkorAkhir != skor_.GetItem(0).SkorAkhir;
    }
    if (skor_.Kind == AnalyzerKind::PilihanGanda && WholeScores(skor_)) {
        SumRightAnswers(skor_, items);
    } else {
        SumItemScores(skor_, items, decimalSeparator);
    }

    const int subjects = skor_.Count();
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemSums& item = items[i];
        item.Sums.N = static_cast<long double>(subjects);
        item.Sums.Y = sumY;
        item.Sums.YY = sumYY;
        TitemKorelasiButir& result = results[i];
        // An item or a test score that is the same for every subject has no correlation.
        result.Korelasi = PearsonFromSums(item.Sums, item.XVaries && yVaries);
        result.Signifikansi = SignificanceOf(result.Korelasi, subjects);
    }
    Items = std::move(results);
    SetNeedRecalc(false);
}

void TDataKorelasiButir::Compute(const AnalysisContext& context) {
    Compute(context.DecimalSeparator);
}

nlohmann::ordered_json TDataKorelasiButir::Json() const {
    return {{"Items", ItemsJson(Items, [](const TitemKorelasiButir& item, auto& out) {
                 out = {{"NoButirAsli", item.NoButirAsli},
                        {"Korelasi", item.Korelasi},
                        {"Signifikansi", item.Signifikansi}};
             })}};
}

} // namespace taviro
