/*
 * Tests the split-half reliability that TDataReliabilitas computes from a score list. For each
 * subject, in the list's order at compute time, it keeps the odd-item and even-item half scores,
 * their total, their squares and their product. It then gives the correlation of the two halves in
 * KorelasiXY and its Spearman-Brown step-up in Reliabilitas. An undefined statistic, from a half
 * without spread or a correlation of -1, must come out NaN. Essay rows are read with a chosen
 * decimal separator, a faulty piece stops the compute with no rows left, and the NeedRecalc and
 * NeedRefresh flags follow Compute and Clear.
 */
#include "core/analysis/anal_butir_soal.h"
#include "core/analysis/data_reliabilitas.h"
#include "core/document/data_mentah.h"
#include "core/scoring/data_skor.h"
#include "core/taviro_error.h"
#include "support/builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace taviro {
namespace {

// Agreement bound, scaled by the size of the expected value in ExpectSameStatistic, so the
// reference value -12.93 allows an error of about 1.3e-11.
constexpr double Tolerance = 1e-12;

// Compares a statistic that may be undefined. EXPECT_NEAR never accepts NaN, so an expected NaN is
// checked with isnan and passes only for a NaN result. Any other value is checked relatively above
// 1 and absolutely below it.
void ExpectSameStatistic(double actual, double expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " is " << actual << ", expected NaN";
    } else {
        EXPECT_NEAR(actual, expected, Tolerance * std::max(1.0, std::fabs(expected))) << what;
    }
}

// The odd half is items 1 and 3 and the even half is items 2 and 4. The halves X = 2, 1, 2, 0 and
// Y = 2, 1, 0, 0 have a sum of deviation products of 1.25 and deviation squares of 2.75 each, so r
// = 1.25 / 2.75 = 5/11. The step-up 2r/(1+r) = (10/11)/(16/11) gives 0.625.
TEST(DataReliabilitasTest, WorkedExampleGivesHalfScoresCorrelationAndReliability) {
    TDataSkor skor = test::SkorOfSubjects(
        AnalyzerKind::PilihanGanda, 4, test::NamedSubjects({"1111", "11--", "1-1-", "----"}, 10));
    TDataReliabilitas reliabilitas(skor);
    reliabilitas.Compute();

    struct Expected {
        double Ganjil;
        double Genap;
    };
    // One row per subject in entry order: "1-1-" is right at items 1 and 3, both odd, so its
    // halves are 2 and 0.
    const std::vector<Expected> expected = {{2, 2}, {1, 1}, {2, 0}, {0, 0}};
    ASSERT_EQ(reliabilitas.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TItemReliabilitas& item = reliabilitas.GetItem(i);
        const Expected& e = expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        // Names and subject numbers are copied from the score list; NamedSubjects numbers the
        // subjects from 10, so the fourth is "13".
        EXPECT_EQ(item.Nama, "S" + std::to_string(i + 1));
        EXPECT_EQ(item.NoSubyek, std::to_string(10 + i));
        EXPECT_EQ(item.SkorGanjil, e.Ganjil);
        EXPECT_EQ(item.SkorGenap, e.Genap);
        EXPECT_EQ(item.SkorTotal, e.Ganjil + e.Genap);
        EXPECT_EQ(item.KuadratGanjil, e.Ganjil * e.Ganjil);
        EXPECT_EQ(item.KuadratGenap, e.Genap * e.Genap);
        EXPECT_EQ(item.GanjilKaliGenap, e.Ganjil * e.Genap);
    }
    ExpectSameStatistic(reliabilitas.KorelasiXY, 5.0 / 11.0, "KorelasiXY");
    ExpectSameStatistic(reliabilitas.Reliabilitas, 0.625, "Reliabilitas");
}

// One parameter set holds the subjects' result strings of the given kind and item count, with the
// expected correlation and reliability; NaN marks a statistic that cannot be computed.
struct ReliabilityCase {
    const char* Name;
    AnalyzerKind Kind;
    int JumButir;
    std::vector<std::string> Results;
    double KorelasiXY;
    double Reliabilitas;
};

// Expected value for a statistic with no defined result, such as a correlation with a half that
// has no spread; ExpectSameStatistic matches it only against NaN.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Fifteen essay rows of two items: the odd half is 0.1 for everybody and the even half runs 0 ..
// 14, so only the odd half lacks spread.
std::vector<std::string> OddHalfOfPointOneForFifteenSubjects() {
    std::vector<std::string> results;
    for (int i = 0; i < 15; ++i) {
        results.push_back("0.1," + std::to_string(i));
    }
    return results;
}

class ReliabilityCases : public ::testing::TestWithParam<ReliabilityCase> {};

// Builds the subjects from the case, numbered from 10, and checks that every subject still gets a
// row when the statistics come out NaN.
TEST_P(ReliabilityCases, ComputesTheDocumentedStatistics) {
    const ReliabilityCase& c = GetParam();
    TDataSkor skor = test::SkorOfSubjects(c.Kind, c.JumButir, test::NamedSubjects(c.Results, 10));
    TDataReliabilitas reliabilitas(skor);
    reliabilitas.Compute();
    EXPECT_EQ(reliabilitas.Count(), static_cast<int>(c.Results.size()));
    ExpectSameStatistic(reliabilitas.KorelasiXY, c.KorelasiXY, "KorelasiXY");
    ExpectSameStatistic(reliabilitas.Reliabilitas, c.Reliabilitas, "Reliabilitas");
}

// Reference values worked out by hand or with exact rational arithmetic.
INSTANTIATE_TEST_SUITE_P(
    DataReliabilitasTest, ReliabilityCases,
    ::testing::Values(
        ReliabilityCase{"SameOddScoreForEverySubject",
                        AnalyzerKind::PilihanGanda,
                        4,
                        {"1111", "1-1-", "111-", "1*1*"},
                        NaN,
                        NaN},
        ReliabilityCase{"SameEvenScoreForEverySubject",
                        AnalyzerKind::PilihanGanda,
                        4,
                        {"1-1-", "--1-", "---*"},
                        NaN,
                        NaN},
        ReliabilityCase{"OneSubject", AnalyzerKind::PilihanGanda, 4, {"11-1"}, NaN, NaN},
        ReliabilityCase{"NoSubjects", AnalyzerKind::PilihanGanda, 4, {}, NaN, NaN},
        ReliabilityCase{
            "OneItemHasAnEmptyEvenHalf", AnalyzerKind::PilihanGanda, 1, {"1", "-", "1"}, NaN, NaN},
        // r = -1 would divide by zero in Spearman-Brown.
        ReliabilityCase{
            "PerfectNegativeCorrelation", AnalyzerKind::PilihanGanda, 2, {"1-", "-1"}, -1, NaN},
        ReliabilityCase{
            "PerfectCorrelation", AnalyzerKind::PilihanGanda, 4, {"1111", "----", "11--"}, 1, 1},
        // Positions beyond the result string count as not right; characters beyond JumButir
        // are ignored. Halves (1,0), (0,1), (2,0): r = -sqrt(3)/2.
        ReliabilityCase{"ShortAndLongResultStrings",
                        AnalyzerKind::PilihanGanda,
                        3,
                        {"1", "-1", "1-1111"},
                        -0.86602540378443871,
                        -12.928203230275516},
        // Odd halves 7, 3/2, 6, 1, 0, 5 and even halves 5/2, 2, 13/2, 1, 0, 9/2; "*" and the
        // missing fourth piece of "0,1,1" add nothing.
        ReliabilityCase{"EssayItemScores",
                        AnalyzerKind::Uraian,
                        4,
                        {"3,*,4,2.5", "1.5,2,*,0", "4,4,2,2.5", "0,1,1", "*,*,*,*", "2,3.5,3,1"},
                        0.7603926740039807,
                        0.86388984143461767},
        // Fifteen odd halves of 0.1 leave a small positive rounding residue in the sums; the
        // half still has no spread, so the correlation is undefined rather than some number.
        ReliabilityCase{"EssayConstantFractionalHalf", AnalyzerKind::Uraian, 2,
                        OddHalfOfPointOneForFifteenSubjects(), NaN, NaN}),
    [](const ::testing::TestParamInfo<ReliabilityCase>& param) { return param.param.Name; });

// UrutanAwal of the second row is set to 4 and the message says nomor urut 5, so it counts the raw
// position from one rather than using the list position. A failed compute leaves no rows and stays
// marked for recalculation.
TEST(DataReliabilitasTest, EssayScoreThatIsNoNumberNamesSubjectAndItem) {
    TDataSkor skor =
        test::SkorOfSubjects(AnalyzerKind::Uraian, 3, test::NamedSubjects({"1,2,3", "2,x1,3"}, 10));
    skor.GetItem(1).UrutanAwal = 4;
    TDataReliabilitas reliabilitas(skor);
    try {
        reliabilitas.Compute();
        FAIL() << "no error";
    } catch (const TaviroError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Skor subyek dg nomor urut 5, butir ke-2 bukan bilangan: \"x1\"");
    }
    EXPECT_EQ(reliabilitas.Count(), 0);
    EXPECT_TRUE(reliabilitas.NeedRecalc);
}

// With ';' as decimal separator "1;5" reads as 1.5, while the point form "0.5" is still read, so
// the odd halves, here item 1 alone, show both.
TEST(DataReliabilitasTest, EssayScoresAcceptTheRegionalDecimalSeparator) {
    TDataSkor skor = test::SkorOfSubjects(AnalyzerKind::Uraian, 2,
                                          test::NamedSubjects({"1;5,2", "0.5,1", "3,4"}, 10));
    TDataReliabilitas reliabilitas(skor);
    reliabilitas.Compute(';');
    EXPECT_EQ(reliabilitas.GetItem(0).SkorGanjil, 1.5);
    EXPECT_EQ(reliabilitas.GetItem(1).SkorGanjil, 0.5);
}

// Goes through scoring from raw essay answers to show that the scores it writes split the same
// way: items 1 and 3 form the odd half and item 2 the even half. "3,*,#" gives 3 and 0 because its
// blank pieces add nothing, and the empty answer gives 0 and 0.
TEST(DataReliabilitasTest, EssayScoresFromScoringAreSplitIntoHalves) {
    TDataMentah mentah(AnalyzerKind::Uraian);
    mentah.JumButir = 3;
    mentah.Kunci = "4,4,2";
    for (const char* jwb : {"3,4,2", "3,*,#", "", "1,2.5,1"}) {
        TJawaban jawaban;
        jawaban.Jwb = jwb;
        mentah.AddJawaban(jawaban);
    }
    mentah.JumSubyek = mentah.JawabanCount();
    TAnalButirSoal analyses;
    TDataSkor skor(AnalyzerKind::Uraian);
    skor.ScoreAll(mentah, analyses);

    TDataReliabilitas reliabilitas(skor);
    reliabilitas.Compute();
    const std::vector<double> ganjil = {5, 3, 0, 2};
    const std::vector<double> genap = {4, 0, 0, 2.5};
    ASSERT_EQ(reliabilitas.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reliabilitas.GetItem(i).SkorGanjil, ganjil[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(reliabilitas.GetItem(i).SkorGenap, genap[static_cast<std::size_t>(i)]) << i;
    }
}

// TDataReliabilitas reads the score list in its current order at each compute. After
// SortItems(false) the subjects stand by SkorAkhir from high to low (4, 2, 1), and each row keeps
// its own name and subject number.
TEST(DataReliabilitasTest, RecomputingAfterSortingListsSubjectsInScoreOrder) {
    TDataSkor skor = test::SkorOfSubjects(AnalyzerKind::PilihanGanda, 4,
                                          test::NamedSubjects({"1---", "1111", "11--"}, 10));
    const std::vector<double> totals = {1, 4, 2};
    for (int i = 0; i < skor.Count(); ++i) {
        skor.GetItem(i).SkorAkhir = totals[static_cast<std::size_t>(i)];
    }
    TDataReliabilitas reliabilitas(skor);
    reliabilitas.Compute();
    EXPECT_EQ(reliabilitas.GetItem(0).Nama, "S1");

    skor.SortItems(false);
    // Clear empties the rows and marks them stale, and the next compute reads the sorted list.
    reliabilitas.Clear();
    reliabilitas.Compute();
    ASSERT_EQ(reliabilitas.Count(), 3);
    EXPECT_EQ(reliabilitas.GetItem(0).Nama, "S2");
    EXPECT_EQ(reliabilitas.GetItem(0).NoSubyek, "11");
    EXPECT_EQ(reliabilitas.GetItem(0).SkorTotal, 4);
    EXPECT_EQ(reliabilitas.GetItem(1).Nama, "S3");
    EXPECT_EQ(reliabilitas.GetItem(2).Nama, "S1");
}

// Construction leaves both flags set. Compute clears only NeedRecalc. Clear sets both flags again
// and resets the rows and both statistics to 0.
TEST(DataReliabilitasTest, FlagsFollowClearAndCompute) {
    TDataSkor skor = test::SkorOfSubjects(
        AnalyzerKind::PilihanGanda, 4, test::NamedSubjects({"1111", "11--", "1-1-", "----"}, 10));
    TDataReliabilitas reliabilitas(skor);
    EXPECT_TRUE(reliabilitas.NeedRecalc);
    EXPECT_TRUE(reliabilitas.NeedRefresh);

    reliabilitas.Compute();
    EXPECT_FALSE(reliabilitas.NeedRecalc);
    EXPECT_TRUE(reliabilitas.NeedRefresh) << "only the window clears NeedRefresh";

    reliabilitas.NeedRefresh = false;
    reliabilitas.Clear();
    EXPECT_TRUE(reliabilitas.NeedRecalc);
    EXPECT_TRUE(reliabilitas.NeedRefresh);
    EXPECT_EQ(reliabilitas.Count(), 0);
    EXPECT_EQ(reliabilitas.KorelasiXY, 0);
    EXPECT_EQ(reliabilitas.Reliabilitas, 0);
}

// A second compute without Clear replaces the rows instead of appending to them: two subjects
// still give two rows.
TEST(DataReliabilitasTest, ComputingTwiceDoesNotListSubjectsTwice) {
    TDataSkor skor =
        test::SkorOfSubjects(AnalyzerKind::PilihanGanda, 2, test::NamedSubjects({"11", "1-"}, 10));
    TDataReliabilitas reliabilitas(skor);
    reliabilitas.Compute();
    reliabilitas.Compute();
    EXPECT_EQ(reliabilitas.Count(), 2);
}

} // namespace
} // namespace taviro
