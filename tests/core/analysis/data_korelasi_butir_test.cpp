/*
 * Tests TDataKorelasiButir. It correlates each item's score with every subject's test score
 * (SkorAkhir) by Pearson's coefficient, which for right/wrong items is the point-biserial one. An
 * item gets NaN and the label "NAN" when there are no subjects or when either side has no spread.
 * Otherwise the coefficient is compared with the row of BatasSig chosen by RowForDf for df = N -
 * 2, giving "Sangat Signifikan" at the 0.01 value, "Signifikan" at the 0.05 value, or "-". Compute
 * rebuilds the list and clears NeedRecalc; an unreadable essay score or item label leaves the list
 * empty. Clear empties the list and raises both flags but keeps the table.
 */
#include "core/analysis/data_korelasi_butir.h"
#include "core/analysis/item_scores.h"
#include "core/analysis/pearson.h"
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

// Undefined coefficients are compared with std::isnan, because NaN never equals itself.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using Subject = test::ScoredSubject;

// Multiple choice: the test score is the number of right answers.
TDataSkor MakeRightWrongSkor(int jumButir, const std::vector<std::string>& results) {
    std::vector<Subject> subjects;
    for (const std::string& result : results) {
        // The test score is the number of '1' characters, so blanks and wrong answers both add
        // nothing.
        subjects.push_back(
            {result, static_cast<double>(std::count(result.begin(), result.end(), '1'))});
    }
    return test::SkorOfSubjects(AnalyzerKind::PilihanGanda, jumButir, subjects);
}

struct ExpectedItem {
    double Korelasi;
    const char* Signifikansi;
};

// EXPECT_NEAR fails whenever a NaN is involved, so expected NaNs take a separate isnan branch. The
// relative tolerance of 1e-12 allows only last-digit differences.
void ExpectItems(const TDataKorelasiButir& korelasi, const std::vector<ExpectedItem>& expected) {
    ASSERT_EQ(korelasi.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < korelasi.Count(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        const TitemKorelasiButir& item = korelasi.GetItem(i);
        const ExpectedItem& e = expected[static_cast<std::size_t>(i)];
        if (std::isnan(e.Korelasi)) {
            EXPECT_TRUE(std::isnan(item.Korelasi)) << item.Korelasi;
        } else {
            EXPECT_NEAR(item.Korelasi, e.Korelasi, 1e-12 * std::fabs(e.Korelasi));
        }
        EXPECT_EQ(item.Signifikansi, e.Signifikansi);
    }
}

TEST(DataKorelasiButirTest, WorkedExampleGivesPointBiserialCoefficient) {
    // Test scores 10, 8, 6, 4, 2; only the first two subjects answered item 1 right. 30/sqrt(1200).
    TDataSkor skor = test::SkorOfSubjects(AnalyzerKind::PilihanGanda, 1,
                                          {{"1", 10}, {"1", 8}, {"-", 6}, {"*", 4}, {"-", 2}});
    TDataKorelasiButir korelasi(skor);
    korelasi.Compute();
    // With x = (1,1,0,0,0) and y = (10,8,6,4,2): N·Σxy − Σx·Σy = 90 − 60 = 30, N·Σx² − (Σx)² = 6,
    // and N·Σy² − (Σy)² = 1100 − 900 = 200. That gives 30/sqrt(1200); at df 3 (row 10) this
    // exceeds 0.708.
    ExpectItems(korelasi, {{0.8660254037844386, "Sangat Signifikan"}});
}

TEST(DataKorelasiButirTest, UndefinedCoefficientsAreNanAndOtherItemsStillComputed) {
    // Item 1 right for everyone and item 2 right for no one; the short third result leaves
    // item 4 not right for subject 3.
    TDataSkor skor = MakeRightWrongSkor(4, {"1-11", "1---", "1-1"});
    TDataKorelasiButir korelasi(skor);
    korelasi.Compute();
    // Item 3: x = (1,0,1), y = (3,1,2): r = sqrt(3)/2. Item 4: x = (1,0,0): r = sqrt(3)/2 too.
    ExpectItems(korelasi, {{NaN, "NAN"},
                           {NaN, "NAN"},
                           {0.8660254037844386, "Sangat Signifikan"},
                           {0.8660254037844386, "Sangat Signifikan"}});
}

TEST(DataKorelasiButirTest, SameTestScoreForEverySubjectMakesEveryItemNan) {
    // Every subject has exactly two right, so the test score has no spread and no item can
    // correlate.
    TDataSkor skor = MakeRightWrongSkor(3, {"11-", "1-1", "-11"});
    TDataKorelasiButir korelasi(skor);
    korelasi.Compute();
    ExpectItems(korelasi, {{NaN, "NAN"}, {NaN, "NAN"}, {NaN, "NAN"}});
}

TEST(DataKorelasiButirTest, NoSubjectsGivesNanForEveryItem) {
    TDataSkor skor = MakeRightWrongSkor(2, {});
    TDataKorelasiButir korelasi(skor);
    korelasi.Compute();
    // Zero subjects still produce one entry per item, each NaN.
    ExpectItems(korelasi, {{NaN, "NAN"}, {NaN, "NAN"}});
}

TEST(DataKorelasiButirTest, ThirteenSubjectsAreJudgedAgainstTheRowOfFifteen) {
    // Item 1 correlates at 0.5562: "-" against row 10 and "Sangat Signifikan" against row 20,
    // "Signifikan" only against row 15. Reference values from exact rational arithmetic.
    TDataSkor skor = MakeRightWrongSkor(4, {"*111", "11*1", "1-*1", "111-", "11*1", "1*-1", "-**1",
                                            "-1*1", "*1**", "-11*", "11-1", "1-1-", "1*11"});
    TDataKorelasiButir korelasi(skor);
    korelasi.Compute();
    // At df 11 (row 15, 0.482 and 0.606), items 2 to 4 fall below 0.482.
    ExpectItems(korelasi, {{0.55621488653217466, "Signifikan"},
                           {0.33709993123162107, "-"},
                           {0.32024493467004, "-"},
                           {0.28426762180748061, "-"}});
}

TEST(DataKorelasiButirTest, EssayItemScoresCorrelateWithTheTestScore) {
    // "*" and the missing fourth piece of "0,1,1" count as 0 for the item but the subject stays
    // in N, in the test score sums and in the degrees of freedom (df 4, row 10).
    TDataSkor skor = test::SkorOfSubjects(AnalyzerKind::Uraian, 4,
                                          {{"3,*,4,2.5", 9.5},
                                           {"1.5,2,*,0", 3.5},
                                           {"4,4,2,2.5", 12.5},
                                           {"0,1,1", 2},
                                           {"*,*,*,*", 0},
                                           {"2,3.5,3,1", 9.5}});
    TDataKorelasiButir korelasi(skor);
    korelasi.Compute();
    // At df 4 the row is 10 (0.576 and 0.708). Item 2 at 0.638 reaches only the 0.05 value; the
    // others pass 0.708.
    ExpectItems(korelasi, {{0.94786108649896617, "Sangat Signifikan"},
                           {0.63817373028222235, "Signifikan"},
                           {0.78027459135692934, "Sangat Signifikan"},
                           {0.89874560261007563, "Sangat Signifikan"}});
}

// Whole scores are summed exactly in integers until a fraction turns up; the coefficients must be
// those of extended-precision sums over every subject, to the last bit.
TEST(DataKorelasiButirTest, EssaySumsEqualExtendedPrecisionSumsWhateverTheScores) {
    struct Case {
        const char* Name;
        // Where a row with a fraction stands, or -1 for none.
        int FractionRow;
        bool FractionalTestScores;
        // Multiplying the totals by 1e12 makes y near 4e13 and y·y near 1e27, far beyond 64-bit
        // integers.
        double TestScoreScale;
    };
    const Case cases[] = {
        {"WholeScores", -1, false, 1},
        {"FractionHalfWay", 150, false, 1},
        {"FractionInTheFirstRow", 0, false, 1},
        {"FractionalTestScores", -1, true, 1},
        // Test scores so large that integer sums could overflow.
        {"HugeTestScores", -1, false, 1e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Subject> subjects;
        for (int s = 0; s < 300; ++s) {
            std::string row;
            double total = 0;
            for (int i = 0; i < 4; ++i) {
                // Whole scores from 0 to 10 in a spread-out pattern. For example, s = 1 and i = 1
                // give (13 + 7 + 0) % 11 = 9.
                const int score = (s * 13 + i * 7 + s / 5) % 11;
                row += (i > 0 ? "," : "") + std::to_string(score);
                total += score;
            }
            if (s == c.FractionRow) {
                // The test score stays whole, so that the item score alone has a fraction.
                row += ".25";
            }
            // A fractional test score adds 0.1 to every total; otherwise the total is only scaled,
            // by 1 in most cases.
            total = c.FractionalTestScores ? total + 0.1 : total * c.TestScoreScale;
            subjects.push_back({row, total});
        }
        TDataSkor skor = test::SkorOfSubjects(AnalyzerKind::Uraian, 4, subjects);
        TDataKorelasiButir korelasi(skor);
        korelasi.Clear();
        korelasi.Compute();

        for (std::size_t i = 0; i < 4; ++i) {
            // The reference sums every subject in long double, reads item scores through
            // ItemScores with '.' as the decimal point, and tells PearsonFromSums whether both
            // sides vary compared with subject 0.
            PearsonSums sums;
            sums.N = static_cast<long double>(subjects.size());
            bool xVaries = false;
            bool yVaries = false;
            for (int s = 0; s < skor.Count(); ++s) {
                const long double x = ItemScores(skor, s, '.')[i];
                const long double y = skor.GetItem(s).SkorAkhir;
                sums.X += x;
                sums.XX += x * x;
                sums.XY += x * y;
                sums.Y += y;
                sums.YY += y * y;
                xVaries = xVaries || ItemScores(skor, s, '.')[i] != ItemScores(skor, 0, '.')[i];
                yVaries = yVaries || skor.GetItem(s).SkorAkhir != skor.GetItem(0).SkorAkhir;
            }
            const double expected = PearsonFromSums(sums, xVaries && yVaries);
            // Equality is exact, so the computed coefficient must match the extended-precision
            // reference bit for bit.
            EXPECT_EQ(korelasi.GetItem(static_cast<int>(i)).Korelasi, expected) << i;
        }
    }
}

TEST(DataKorelasiButirTest, EssayConstantFractionalScoresHaveNoCorrelation) {
    // Fifteen scores of 0.1 leave a small positive rounding residue in the sums; a score with no
    // spread still has no correlation, rather than some arbitrary one.
    std::vector<Subject> itemConstant;
    std::vector<Subject> totalConstant;
    for (int i = 0; i < 15; ++i) {
        itemConstant.push_back({"0.1," + std::to_string(i), 0.1 + i});
        totalConstant.push_back({i % 2 == 0 ? "0.1,0" : "0,0.1", 0.1});
    }
    TDataSkor sameItem = test::SkorOfSubjects(AnalyzerKind::Uraian, 2, itemConstant);
    TDataKorelasiButir korelasi(sameItem);
    korelasi.Compute();
    // Item 1 is 0.1 for everyone and stays NaN despite the rounding residue. Item 2 equals the
    // total minus 0.1, so r = 1, which at df 13 (row 15) is "Sangat Signifikan".
    ExpectItems(korelasi, {{NaN, "NAN"}, {1, "Sangat Signifikan"}});

    TDataSkor sameTotal = test::SkorOfSubjects(AnalyzerKind::Uraian, 2, totalConstant);
    TDataKorelasiButir korelasiSameTotal(sameTotal);
    korelasiSameTotal.Compute();
    // Every total is 0.1, so both items are NaN even though their scores vary.
    ExpectItems(korelasiSameTotal, {{NaN, "NAN"}, {NaN, "NAN"}});
}

TEST(DataKorelasiButirTest, EssayScoreThatIsNoNumberStopsCompute) {
    // The second subject's first piece is empty, so it is no number. The message numbers the
    // subject and the item from 1 and quotes the text.
    TDataSkor skor = test::SkorOfSubjects(AnalyzerKind::Uraian, 2, {{"1,2", 3}, {",2", 2}});
    TDataKorelasiButir korelasi(skor);
    try {
        korelasi.Compute();
        FAIL() << "no error";
    } catch (const TaviroError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Skor subyek dg nomor urut 2, butir ke-1 bukan bilangan: \"\"");
    }
    // No partly built list is kept, and NeedRecalc stays set.
    EXPECT_EQ(korelasi.Count(), 0);
    EXPECT_TRUE(korelasi.NeedRecalc);
}

TEST(DataKorelasiButirTest, NoButirAsliIsTheItemLabelAsInteger) {
    TDataSkor skor = MakeRightWrongSkor(3, {"1-1", "-11", "11-"});
    // A leading space and a minus sign are both accepted when the label is read as an integer.
    skor.NoButir = {"7", " 12", "-3"};
    TDataKorelasiButir korelasi(skor);
    korelasi.Compute();
    ASSERT_EQ(korelasi.Count(), 3);
    EXPECT_EQ(korelasi.GetItem(0).NoButirAsli, 7);
    EXPECT_EQ(korelasi.GetItem(1).NoButirAsli, 12);
    EXPECT_EQ(korelasi.GetItem(2).NoButirAsli, -3);
}

TEST(DataKorelasiButirTest, ItemLabelThatIsNoIntegerStopsCompute) {
    TDataSkor skor = MakeRightWrongSkor(2, {"1-", "-1"});
    // "2a" is rejected as a whole rather than read as 2, and the first item's entry is discarded
    // too.
    skor.NoButir = {"1", "2a"};
    TDataKorelasiButir korelasi(skor);
    try {
        korelasi.Compute();
        FAIL() << "no error";
    } catch (const TaviroError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "No butir asli butir ke-2 (\"2a\") bukan bilangan bulat; dokumen ini mungkin "
                  "rusak");
    }
    EXPECT_EQ(korelasi.Count(), 0);
}

TEST(DataKorelasiButirTest, FlagsFollowClearAndCompute) {
    TDataSkor skor = MakeRightWrongSkor(2, {"1-", "11", "--"});
    TDataKorelasiButir korelasi(skor);
    // A fresh object starts with both flags raised, before any Compute.
    EXPECT_TRUE(korelasi.NeedRecalc);
    EXPECT_TRUE(korelasi.NeedRefresh);

    korelasi.Compute();
    EXPECT_FALSE(korelasi.NeedRecalc);
    // Compute clears NeedRecalc but leaves NeedRefresh to whoever shows the result.
    EXPECT_TRUE(korelasi.NeedRefresh);
    korelasi.Compute();
    EXPECT_EQ(korelasi.Count(), 2) << "a second Compute does not append";

    korelasi.NeedRefresh = false;
    korelasi.Clear();
    EXPECT_TRUE(korelasi.NeedRecalc);
    EXPECT_TRUE(korelasi.NeedRefresh);
    EXPECT_EQ(korelasi.Count(), 0);
    EXPECT_EQ(korelasi.BatasSig.back().Df, 150) << "Clear keeps the table";
}

TEST(DataKorelasiButirTest, BatasSigHoldsTheCriticalValues) {
    struct Row {
        int Df;
        double P05;
        double P01;
    };
    const std::vector<Row> rows = {{10, 0.576, 0.708},  {15, 0.482, 0.606}, {20, 0.423, 0.549},
                                   {25, 0.381, 0.496},  {30, 0.349, 0.449}, {40, 0.304, 0.393},
                                   {50, 0.273, 0.354},  {60, 0.250, 0.325}, {70, 0.233, 0.302},
                                   {80, 0.217, 0.283},  {90, 0.205, 0.267}, {100, 0.195, 0.254},
                                   {125, 0.174, 0.228}, {150, 0.159, 0.208}};
    TDataSkor skor(AnalyzerKind::PilihanGanda);
    const TDataKorelasiButir korelasi(skor);
    // Fourteen rows, each checked exactly, so the stored critical values must be these literals.
    ASSERT_EQ(korelasi.BatasSig.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(korelasi.BatasSig[i].Df, rows[i].Df);
        EXPECT_EQ(korelasi.BatasSig[i].BatasP05, rows[i].P05);
        EXPECT_EQ(korelasi.BatasSig[i].BatasP01, rows[i].P01);
    }
}

TEST(DataKorelasiButirTest, RowForDfTakesTheFirstRowAtLeastAsLargeAndTheLastBeyond) {
    const struct {
        int Df;
        int RowDf;
    } cases[] = {{-2, 10}, {0, 10},    {3, 10},    {10, 10},   {11, 15},   {15, 15},      {16, 20},
                 {31, 40}, {125, 125}, {126, 150}, {150, 150}, {151, 150}, {1000000, 150}};
    TDataSkor skor(AnalyzerKind::PilihanGanda);
    const TDataKorelasiButir korelasi(skor);
    for (const auto& c : cases) {
        EXPECT_EQ(korelasi.RowForDf(c.Df).Df, c.RowDf) << "df " << c.Df;
    }
}

// Subjects is N; the cases show df = N − 2, so N 32 gives df 30 and N 5 gives df 3.
struct SignificanceCase {
    double Korelasi;
    int Subjects;
    const char* Expected;
};

class SignificanceCases : public ::testing::TestWithParam<SignificanceCase> {};

TEST_P(SignificanceCases, ComparesWithTheRowOfTheDegreesOfFreedom) {
    const SignificanceCase& c = GetParam();
    TDataSkor skor(AnalyzerKind::PilihanGanda);
    const TDataKorelasiButir korelasi(skor);
    EXPECT_EQ(korelasi.SignificanceOf(c.Korelasi, c.Subjects), c.Expected)
        << "r " << c.Korelasi << ", N " << c.Subjects;
}

INSTANTIATE_TEST_SUITE_P(
    DataKorelasiButirTest, SignificanceCases,
    ::testing::Values(
        // df 30: the critical values themselves count as reached.
        SignificanceCase{0.449, 32, "Sangat Signifikan"}, SignificanceCase{0.448, 32, "Signifikan"},
        SignificanceCase{0.349, 32, "Signifikan"}, SignificanceCase{0.348, 32, "-"},
        // df 10 and df 3 share row 10.
        SignificanceCase{0.6, 12, "Signifikan"}, SignificanceCase{0.75, 12, "Sangat Signifikan"},
        SignificanceCase{0.6, 5, "Signifikan"}, SignificanceCase{0.75, 5, "Sangat Signifikan"},
        SignificanceCase{0.575, 5, "-"},
        // df 11 uses row 15.
        SignificanceCase{0.482, 13, "Signifikan"}, SignificanceCase{0.481, 13, "-"},
        SignificanceCase{0.606, 13, "Sangat Signifikan"}, SignificanceCase{0.605, 13, "Signifikan"},
        // df 125 uses row 125, df 126 row 150.
        SignificanceCase{0.22, 127, "Signifikan"}, SignificanceCase{0.22, 128, "Sangat Signifikan"},
        // Beyond the table: row 150.
        SignificanceCase{0.16, 500, "Signifikan"}, SignificanceCase{0.21, 500, "Sangat Signifikan"},
        SignificanceCase{0.158, 500, "-"},
        // A negative coefficient never reaches a critical value, however large.
        SignificanceCase{-0.99, 32, "-"}, SignificanceCase{-1, 500, "-"},
        SignificanceCase{NaN, 32, "NAN"}));

} // namespace
} // namespace taviro
