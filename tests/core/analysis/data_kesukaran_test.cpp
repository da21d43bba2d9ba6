/*
 * Tests TDataKesukaran. For each item it counts the subjects whose result holds "1" at that item,
 * turns the count into a percentage of all subjects, and labels that percentage with
 * TafsiranKesukaran. Score data come from the test builders or, in the last test, from raw answers
 * run through TDataSkor::ScoreAll. Compute must be called after construction and fills one entry
 * per item. It clears NeedRecalc when it succeeds and leaves it set when it throws, while Clear
 * empties the list and raises both NeedRecalc and NeedRefresh.
 */
#include "core/analysis/data_kesukaran.h"

#include "core/analysis/anal_butir_soal.h"
#include "core/document/data_mentah.h"
#include "core/taviro_error.h"
#include "support/builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace taviro {
namespace {

// One item answered right by the first `right` of `subjects`; the others alternate between wrong
// and blank, neither of which counts.
TDataSkor OneItem(int subjects, int right) {
    std::vector<std::string> results;
    for (int i = 0; i < subjects; ++i) {
        // With 20 subjects and 3 right, indexes 0 to 2 get "1", index 3 gets "*", index 4 gets
        // "-", and so on, which gives JumBetul 3 and 3/20 = 15 percent.
        results.push_back(i < right ? "1" : (i % 2 == 0 ? "-" : "*"));
    }
    return test::SkorOfResults(AnalyzerKind::PilihanGanda, 1, results);
}

// Percent is the expected TingkatKesukaran and Tafsiran the expected label for Right out of
// Subjects.
struct BandCase {
    int Subjects;
    int Right;
    double Percent;
    const char* Tafsiran;
};

// gtest calls this overload to name a failing parameter as "3 of 20 right" instead of dumping the
// struct's bytes.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.Right << " of " << c.Subjects << " right";
}

class DataKesukaranBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(DataKesukaranBands, PercentOfAllSubjectsAndItsCategory) {
    const BandCase& c = GetParam();
    TDataSkor skor = OneItem(c.Subjects, c.Right);
    TDataKesukaran kesukaran(skor);
    kesukaran.Compute();
    ASSERT_EQ(kesukaran.Count(), 1);
    const TItemKesukaran& item = kesukaran.GetItem(0);
    EXPECT_EQ(item.JumBetul, c.Right);
    // The tolerance is relative, so Percent 0 demands an exact zero, while 4 of 13 (30.769...)
    // allows only a few units in the last place.
    EXPECT_NEAR(item.TingkatKesukaran, c.Percent, 1e-12 * c.Percent);
    EXPECT_EQ(item.Tafsiran, c.Tafsiran);
}

// Percentages worked out by hand; the bounds 15, 30, 70 and 85 belong to the band below, and
// the percentage is never rounded before the category is chosen.
INSTANTIATE_TEST_SUITE_P(
    DataKesukaranExamples, DataKesukaranBands,
    ::testing::Values(BandCase{20, 0, 0, "Sangat Sukar"}, BandCase{20, 3, 15, "Sangat Sukar"},
                      BandCase{20, 4, 20, "Sukar"}, BandCase{20, 6, 30, "Sukar"},
                      BandCase{20, 7, 35, "Sedang"}, BandCase{20, 14, 70, "Sedang"},
                      BandCase{20, 15, 75, "Mudah"}, BandCase{20, 17, 85, "Mudah"},
                      BandCase{20, 18, 90, "Sangat Mudah"}, BandCase{20, 20, 100, "Sangat Mudah"},
                      BandCase{100, 31, 31, "Sedang"}, BandCase{100, 71, 71, "Mudah"},
                      BandCase{13, 4, 30.76923076923077, "Sedang"},
                      BandCase{1000, 149, 14.9, "Sangat Sukar"}, BandCase{1000, 151, 15.1, "Sukar"},
                      BandCase{1000, 299, 29.9, "Sukar"}, BandCase{1000, 301, 30.1, "Sedang"},
                      BandCase{1000, 699, 69.9, "Sedang"}, BandCase{1000, 701, 70.1, "Mudah"},
                      BandCase{1000, 849, 84.9, "Mudah"},
                      BandCase{1000, 851, 85.1, "Sangat Mudah"}));

// Each bound is probed at itself and at the nearest doubles on either side, so a boundary off by a
// single representable value fails.
TEST(DataKesukaranTafsiran, EachBoundBelongsToTheBandBelowIt) {
    struct Bound {
        double Value;
        const char* Below; // the band of the bound itself and of what lies just under it
        const char* Above;
    };
    const Bound bounds[] = {{15, "Sangat Sukar", "Sukar"},
                            {30, "Sukar", "Sedang"},
                            {70, "Sedang", "Mudah"},
                            {85, "Mudah", "Sangat Mudah"}};
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.Value);
        EXPECT_EQ(TafsiranKesukaran(std::nextafter(b.Value, -infinity)), b.Below);
        EXPECT_EQ(TafsiranKesukaran(b.Value), b.Below);
        EXPECT_EQ(TafsiranKesukaran(std::nextafter(b.Value, infinity)), b.Above);
    }
    EXPECT_EQ(TafsiranKesukaran(0), "Sangat Sukar");
    EXPECT_EQ(TafsiranKesukaran(100), "Sangat Mudah");
    // NaN belongs to no band and gives the empty label, the same label the items keep when Compute
    // fails on zero subjects.
    EXPECT_EQ(TafsiranKesukaran(std::numeric_limits<double>::quiet_NaN()), "");
}

// Item 1 is right for the first four of five subjects (80 percent). Item 2 is right only for "11"
// (20 percent), regardless of the SkorAkhir values.
TEST(DataKesukaran, EverySubjectCountsAndTheListKeepsItsOrder) {
    // The scores run against the list order: no group is formed and the list stays as it is.
    TDataSkor skor =
        test::SkorOfResults(AnalyzerKind::PilihanGanda, 2, {"1-", "1*", "11", "1-", "--"});
    for (int i = 0; i < skor.Count(); ++i) {
        skor.GetItem(i).SkorAkhir = i; // reverse of score order
    }
    TDataKesukaran kesukaran(skor);
    kesukaran.Compute();
    EXPECT_EQ(kesukaran.GetItem(0).JumBetul, 4);
    EXPECT_EQ(kesukaran.GetItem(0).TingkatKesukaran, 80.0);
    EXPECT_EQ(kesukaran.GetItem(1).JumBetul, 1);
    EXPECT_EQ(kesukaran.GetItem(1).TingkatKesukaran, 20.0);
    // Compute neither sorts the list by score nor renumbers UrutanAwal.
    EXPECT_FALSE(skor.IsUrutkanBerdSkor);
    EXPECT_EQ(skor.GetItem(0).UrutanAwal, 0);
    EXPECT_EQ(skor.GetItem(4).UrutanAwal, 4);
}

// With 3 items, "" counts nowhere, "1" counts for item 1, "1111111" counts for items 1 to 3 and
// its extra characters are ignored, and "-1" counts for item 2. That gives 2, 2 and 1 of 4.
TEST(DataKesukaran, ResultStringsOfAnyLengthAreReadUpToTheItemCount) {
    TDataSkor skor = test::SkorOfResults(AnalyzerKind::PilihanGanda, 3, {"", "1", "1111111", "-1"});
    TDataKesukaran kesukaran(skor);
    kesukaran.Compute();
    ASSERT_EQ(kesukaran.Count(), 3);
    EXPECT_EQ(kesukaran.GetItem(0).JumBetul, 2);
    EXPECT_EQ(kesukaran.GetItem(1).JumBetul, 2);
    EXPECT_EQ(kesukaran.GetItem(2).JumBetul, 1);
    EXPECT_EQ(kesukaran.GetItem(2).TingkatKesukaran, 25.0);
}

TEST(DataKesukaran, AnItemEverybodyLeftBlankIsZeroPercent) {
    TDataSkor skor = test::SkorOfResults(AnalyzerKind::PilihanGanda, 2, {"*1", "*1", "*-"});
    TDataKesukaran kesukaran(skor);
    kesukaran.Compute();
    // Zero right out of three is 0 percent, which falls in the lowest band.
    EXPECT_EQ(kesukaran.GetItem(0).TingkatKesukaran, 0.0);
    EXPECT_EQ(kesukaran.GetItem(0).Tafsiran, "Sangat Sukar");
}

TEST(DataKesukaran, NoSubjectsIsAnErrorAndLeavesTheItemsUncategorised) {
    TDataSkor skor = test::SkorOfResults(AnalyzerKind::PilihanGanda, 2, {});
    TDataKesukaran kesukaran(skor);
    try {
        kesukaran.Compute();
        FAIL() << "nothing thrown";
    } catch (const TaviroError& error) {
        EXPECT_NE(std::string(error.what()).find("jumlah subyek = 0"), std::string::npos)
            << error.what();
    }
    // The entries exist before the division would happen. They keep zero counts, a finite
    // percentage and no label, and NeedRecalc stays set for a later retry.
    ASSERT_EQ(kesukaran.Count(), 2);
    for (const TItemKesukaran& item : kesukaran.Items) {
        EXPECT_EQ(item.JumBetul, 0);
        EXPECT_TRUE(std::isfinite(item.TingkatKesukaran));
        EXPECT_EQ(item.Tafsiran, "");
    }
    EXPECT_TRUE(kesukaran.NeedRecalc);
}

TEST(DataKesukaran, FlagsAndClear) {
    TDataSkor skor = test::SkorOfResults(AnalyzerKind::PilihanGanda, 1, {"1", "-"});
    TDataKesukaran kesukaran(skor);
    // Compute does not touch NeedRefresh: false going in stays false coming out.
    kesukaran.NeedRefresh = false;
    kesukaran.Compute();
    EXPECT_FALSE(kesukaran.NeedRecalc);
    EXPECT_FALSE(kesukaran.NeedRefresh);
    kesukaran.Compute();
    // A second Compute rebuilds the list rather than appending to it.
    EXPECT_EQ(kesukaran.Count(), 1);
    kesukaran.Clear();
    EXPECT_EQ(kesukaran.Count(), 0);
    EXPECT_TRUE(kesukaran.NeedRecalc);
    EXPECT_TRUE(kesukaran.NeedRefresh);
}

TEST(DataKesukaran, ItemLabels) {
    TDataSkor skor = test::SkorOfResults(AnalyzerKind::PilihanGanda, 3, {"111", "---"});
    skor.NoButir = {"1", "3", "4"};
    TDataKesukaran kesukaran(skor);
    kesukaran.Compute();
    // NoButirAsli is the item label read as an integer, not the item's position.
    EXPECT_EQ(kesukaran.GetItem(1).NoButirAsli, 3);
    EXPECT_EQ(kesukaran.GetItem(2).NoButirAsli, 4);

    skor.NoButir = {"1", "", "4"};
    kesukaran.Clear();
    EXPECT_THROW(kesukaran.Compute(), TaviroError);
    // The empty second label stops Compute after the first entry has been added, so one entry
    // stays behind and NeedRecalc remains set.
    EXPECT_EQ(kesukaran.Count(), 1);
    EXPECT_TRUE(kesukaran.NeedRecalc);
}

TEST(DataKesukaran, FromRawDataThroughScoring) {
    // Upper-case answers are right, a short answer string is blank at its end, a long one is cut
    // at the item count, and an empty one is blank throughout.
    TDataMentah mentah(AnalyzerKind::PilihanGanda);
    mentah.JumSubyek = 4;
    mentah.JumButir = 3;
    mentah.JumPilihan = 4;
    // The expected counts treat an upper-case answer that matches the key letter as right, as well
    // as a lower-case one. Item 1 is right for "ABc" and "a*c", item 2 for "ABc" and "xbCa", and
    // item 3 for all but "".
    mentah.Kunci = "abc";
    for (const char* jwb : {"ABc", "a*c", "", "xbCa"}) {
        TJawaban jawaban;
        jawaban.Jwb = jwb;
        mentah.AddJawaban(jawaban);
    }
    TDataSkor skor(AnalyzerKind::PilihanGanda);
    TDataKesukaran kesukaran(skor);
    TAnalButirSoal analyses;
    // The analysis is registered by address so that ScoreAll can reach it while scoring.
    analyses.Analyses = {&kesukaran};
    skor.ScoreAll(mentah, analyses);
    kesukaran.Compute();
    ASSERT_EQ(kesukaran.Count(), 3);
    const int right[] = {2, 2, 3};
    const char* const tafsiran[] = {"Sedang", "Sedang", "Mudah"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kesukaran.GetItem(i).JumBetul, right[i]);
        // Each count is divided by 4 subjects, giving 50, 50 and 75 percent, which fall in
        // "Sedang", "Sedang" and "Mudah".
        EXPECT_EQ(kesukaran.GetItem(i).TingkatKesukaran, right[i] * 25.0);
        EXPECT_EQ(kesukaran.GetItem(i).Tafsiran, tafsiran[i]);
    }
}

} // namespace
} // namespace taviro
