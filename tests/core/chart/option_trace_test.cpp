#include "core/analysis/anal_butir_soal.h"
#include "core/chart/option_trace.h"

#include "support/builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace taviro {
namespace {

// A scored list of subjects with the scores given in raw-data order.
TDataSkor ScoresOf(const std::vector<double>& scores) {
    std::vector<test::ScoredSubject> subjects;
    for (double score : scores) {
        subjects.push_back({"1", score});
    }
    return test::SkorOfSubjects(AnalyzerKind::PilihanGanda, 1, subjects);
}

TEST(OptionTraceTest, FiveGroupsOfEqualSizeInScoreOrderLowestFirst) {
    for (int n = 0; n <= 13; ++n) {
        SCOPED_TRACE(n);
        std::vector<double> scores;
        for (int i = 0; i < n; ++i) {
            scores.push_back(static_cast<double>((i * 7) % 5));
        }
        const TDataSkor skor = ScoresOf(scores);
        const ScoreGroups groups = FormScoreGroups(skor);
        ASSERT_EQ(groups.Members.size(), 5u);
        std::set<int> seen;
        std::size_t smallest = static_cast<std::size_t>(n);
        std::size_t largest = 0;
        for (const std::vector<int>& group : groups.Members) {
            smallest = std::min(smallest, group.size());
            largest = std::max(largest, group.size());
            seen.insert(group.begin(), group.end());
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
        EXPECT_LE(largest - smallest, 1u);
        // Every subject of a lower group scores no more than every subject of a higher one.
        for (std::size_t g = 1; g < 5; ++g) {
            for (int low : groups.Members[g - 1]) {
                for (int high : groups.Members[g]) {
                    EXPECT_LE(skor.GetItem(low).SkorAkhir, skor.GetItem(high).SkorAkhir);
                }
            }
        }
    }
}

TEST(OptionTraceTest, TiesAreSplitByRawDataPositionAsTheUpperAndLowerGroups) {
    // Ten subjects of one score: the first five in the raw data stand higher.
    const TDataSkor skor = ScoresOf(std::vector<double>(10, 3));
    const std::vector<int> order = ScoreOrder(skor);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const ScoreGroups groups = FormScoreGroups(skor);
    EXPECT_EQ(groups.Members[4], (std::vector<int>{0, 1}));
    EXPECT_EQ(groups.Members[0], (std::vector<int>{8, 9}));
    EXPECT_EQ(ScoreGroups::Label(0), "Kel. 1 (rendah)");
    EXPECT_EQ(ScoreGroups::Label(2), "Kel. 3");
    EXPECT_EQ(ScoreGroups::Label(4), "Kel. 5 (tinggi)");
}

// Ten subjects answering two items with options a..c; the key "ab".
struct MultipleChoice {
    TDataMentah Mentah{AnalyzerKind::PilihanGanda};
    TDataSkor Skor{AnalyzerKind::PilihanGanda};

    explicit MultipleChoice(const std::vector<std::string>& answers) {
        Mentah.JumPilihan = 3;
        Mentah.JumButir = 2;
        Mentah.Kunci = "ab";
        for (const std::string& answer : answers) {
            TJawaban jawaban;
            jawaban.Jwb = answer;
            Mentah.AddJawaban(jawaban);
        }
        Mentah.JumSubyek = Mentah.JawabanCount();
        Skor.ScoreAll(Mentah, Analyses);
    }
    TAnalButirSoal Analyses;
};

TEST(OptionTraceTest, MultipleChoiceSharesOfEachGroupSumToOneWithTheKeyMarked) {
    // Best first once scored: "ab" twice, then one right, then none; odd characters are blank.
    const MultipleChoice data({"ab", "AB", "ac", "cb", "a*", "bb", "c", "", "zz", "c#"});
    const std::vector<OptionTrace> traces = ComputeOptionTraces(data.Mentah, data.Skor, '.');
    ASSERT_EQ(traces.size(), 2u);
    for (const OptionTrace& trace : traces) {
        SCOPED_TRACE(trace.Item);
        EXPECT_FALSE(trace.Essay);
        EXPECT_EQ(trace.Categories, (std::vector<std::string>{"A", "B", "C", "Kosong"}));
        EXPECT_EQ(trace.GroupSizes, (std::vector<int>{2, 2, 2, 2, 2}));
        for (int g = 0; g < 5; ++g) {
            double sum = 0;
            for (const std::vector<double>& shares : trace.Shares) {
                sum += shares[static_cast<std::size_t>(g)];
            }
            EXPECT_NEAR(sum, 1, 1e-12) << "group " << g;
        }
    }
    EXPECT_EQ(traces[0].KeyCategory, 0);
    EXPECT_EQ(traces[1].KeyCategory, 1);
    // The top group ("ab" and "AB", letter case ignored) all chose the key.
    EXPECT_DOUBLE_EQ(traces[0].Shares[0][4], 1);
    EXPECT_DOUBLE_EQ(traces[1].Shares[1][4], 1);
    // The bottom group is the last two of the four who scored nothing, "zz" and "c#": over both
    // items they left blank (or answered with no option) three answers of four.
    const double blanks = traces[0].Shares[3][0] + traces[1].Shares[3][0];
    EXPECT_DOUBLE_EQ(blanks * 2, 3);
}

TEST(OptionTraceTest, EssayMeansPerGroupAgainstTheIdealScore) {
    std::vector<test::ScoredSubject> subjects;
    // Raw order low to high: item scores i and 2i for subject i of ten, one blank.
    for (int i = 1; i <= 10; ++i) {
        const std::string second = i == 3 ? "*" : std::to_string(2 * i);
        subjects.push_back({std::to_string(i) + "," + second, static_cast<double>(3 * i)});
    }
    TDataSkor skor = test::SkorOfSubjects(AnalyzerKind::Uraian, 2, subjects);
    skor.Kunci = "10,25";
    const TDataMentah mentah(AnalyzerKind::Uraian);
    const std::vector<OptionTrace> traces = ComputeOptionTraces(mentah, skor, '.');
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_TRUE(traces[0].Essay);
    EXPECT_DOUBLE_EQ(traces[0].IdealScore, 10);
    EXPECT_DOUBLE_EQ(traces[1].IdealScore, 25);
    EXPECT_EQ(traces[0].MeanScores, (std::vector<double>{1.5, 3.5, 5.5, 7.5, 9.5}));
    // The blank of subject 3 counts as 0 in the second group.
    EXPECT_EQ(traces[1].MeanScores, (std::vector<double>{3, 4, 11, 15, 19}));
}

} // namespace
} // namespace taviro
