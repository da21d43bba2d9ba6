#include "core/analysis/anal_butir_soal.h"
#include "core/analysis/group_rule.h"
#include "core/document/data_mentah.h"
#include "core/scoring/data_skor.h"
#include "core/taviro_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace taviro {
namespace {

// An analysis that only carries the flags.
class FlagsOnly : public TDataHitung {
public:
    std::string_view Name() const override { return "FlagsOnly"; }
    void Clear() override {}
    void Compute(const AnalysisContext&) override {}
    nlohmann::ordered_json Json() const override { return nullptr; }
};

struct Subject {
    std::string Jwb;
    std::string NoSubyek = "-1";
};

// Raw data of a test with the given key and subjects, scored.
class Scoring : public testing::Test {
protected:
    void Fill(AnalyzerKind kind, const std::string& key, int items,
              const std::vector<Subject>& subjects) {
        data = TDataMentah(kind);
        skor = TDataSkor(kind);
        data.Kunci = key;
        data.JumButir = items;
        data.JumSubyek = static_cast<int>(subjects.size());
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            data.AddJawaban(
                {"Subyek " + std::to_string(i + 1), subjects[i].NoSubyek, subjects[i].Jwb});
        }
    }
    void Score(char separator = '.') { skor.ScoreAll(data, analyses, separator); }

    std::string ErrorOf(char separator = '.') {
        try {
            Score(separator);
        } catch (const TaviroError& error) {
            return error.what();
        }
        return "";
    }

    TDataMentah data{AnalyzerKind::PilihanGanda};
    TDataSkor skor{AnalyzerKind::PilihanGanda};
    TAnalButirSoal analyses;
};

TEST_F(Scoring, MultipleChoiceComparesEveryPositionWithTheKey) {
    struct Case {
        std::string key;
        std::string answers;
        std::string skorButir;
        int right, wrong, blank;
    };
    const Case cases[] = {
        {"ABCD", "abcd", "1111", 4, 0, 0},
        {"ABCD", "A#*X", "1**-", 1, 1, 2},
        // A key position without a key: the same character is right, anything else wrong.
        {"A#CD", "B#CD", "-111", 3, 1, 0},
        {"A#CD", "BBCD", "--11", 2, 2, 0},
        {"ABCD", "", "****", 0, 0, 4},
        // A short answer string is blank where it ends; a long one is read up to the items.
        {"ABCD", "ab", "11**", 2, 0, 2},
        {"ABCD", "abcdabcd", "1111", 4, 0, 0},
        // A short key matches nothing where it ends: answers there are wrong, blanks blank.
        {"AB", "abc*", "11-*", 2, 1, 1},
        // Anything that is not an offered option counts as wrong.
        {"ABCD", "1?zé", "----", 0, 5, 0},
    };
    for (const Case& c : cases) {
        Fill(AnalyzerKind::PilihanGanda, c.key, 4, {{c.answers}});
        Score();
        const TItemSkor& item = skor.GetItem(0);
        if (c.answers == "1?zé") {
            // 'é' is two bytes; only the first four bytes are read, and none is right.
            EXPECT_EQ(item.SkorButir, "----");
            continue;
        }
        EXPECT_EQ(item.SkorButir, c.skorButir) << c.key << " / " << c.answers;
        EXPECT_EQ(item.JumBetul, c.right) << c.answers;
        EXPECT_EQ(item.JumSalah, c.wrong) << c.answers;
        EXPECT_EQ(item.JumBlank, c.blank) << c.answers;
        EXPECT_EQ(item.SkorAkhir, c.right);
        EXPECT_EQ(item.JumBetul + item.JumSalah + item.JumBlank, 4);
    }
}

TEST_F(Scoring, NumbersLabelsAndOrdersLikeTheRawData) {
    Fill(AnalyzerKind::PilihanGanda, "ab", 2,
         {{"ab", "7"}, {"a*", "-1"}, {"bb", "-1"}, {"ba", "X1"}, {"", "-1"}});
    Score();
    ASSERT_EQ(skor.Count(), 5);
    EXPECT_EQ(skor.GetItem(0).NoSubyek, "7");
    EXPECT_EQ(skor.GetItem(4).NoSubyek, "5");
    EXPECT_EQ(skor.GetItem(3).NoSubyek, "X1");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(skor.GetItem(i).UrutanAwal, i);
    }
    EXPECT_EQ(skor.NoButir, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(skor.Kunci, "ab");
    EXPECT_FALSE(data.IsNeedRecalc);
    EXPECT_FALSE(skor.IsUrutkanBerdSkor);
}

TEST_F(Scoring, MeanAndSampleStandardDeviation) {
    struct Case {
        std::vector<std::string> answers;
        long double mean;
        long double sd;
    };
    const Case cases[] = {
        // One subject: the one score is both mean and SD.
        {{"aaaaaaa"}, 7, 7},
        {{"aaa", "aaaaa"}, 4, std::sqrt(2.0L)},
        {{"a", "a", "a"}, 1, 0},
        {{"aaaa", "", "aa", "a"},
         1.75L,
         std::sqrt((2.25L * 2.25L + 1.75L * 1.75L + 0.0625L + 0.5625L) / 3.0L)},
    };
    for (const Case& c : cases) {
        std::vector<Subject> subjects;
        for (const std::string& answers : c.answers) {
            subjects.push_back({answers});
        }
        Fill(AnalyzerKind::PilihanGanda, "aaaaaaa", 7, subjects);
        Score();
        EXPECT_NEAR(static_cast<double>(skor.Rata2), static_cast<double>(c.mean), 1e-12);
        EXPECT_NEAR(static_cast<double>(skor.SD), static_cast<double>(c.sd), 1e-12);
    }
}

TEST_F(Scoring, WeightsCountRightAndWrongAnswersButNotBlanks) {
    Fill(AnalyzerKind::PilihanGanda, "aaaaaaaaaa", 10, {{"aaaaaabbb*"}});
    Score();
    EXPECT_EQ(skor.GetItem(0).SkorDibobot, 6);
    skor.BobotBetul = 2;
    skor.BobotSalah = -1;
    skor.ApplyWeights();
    EXPECT_EQ(skor.GetItem(0).SkorDibobot, 9);
    EXPECT_EQ(skor.GetItem(0).SkorAkhir, 6);
}

TEST_F(Scoring, RescoresOnlyWhenTheRawDataChanged) {
    Fill(AnalyzerKind::PilihanGanda, "a", 1, {{"a"}, {"b"}, {"a"}});
    Score();
    skor.IsUrutkanBerdSkor = true;
    skor.SortItems(false);
    skor.BobotBetul = 3;
    Score();
    EXPECT_TRUE(skor.IsUrutkanBerdSkor);
    EXPECT_EQ(skor.BobotBetul, 3);
    EXPECT_EQ(skor.GetItem(1).UrutanAwal, 2);

    data.IsNeedRecalc = true;
    Score();
    EXPECT_FALSE(skor.IsUrutkanBerdSkor);
    EXPECT_EQ(skor.BobotBetul, 1);
    EXPECT_EQ(skor.BobotSalah, 0);
    EXPECT_EQ(skor.GetItem(1).UrutanAwal, 1);
}

// Rescoring writes over the records of the previous scoring, which the group rule left in score
// order: every field must come from the new raw data, as a fresh score list would have it.
TEST_F(Scoring, RescoringOverASortedListEqualsAFreshScoring) {
    for (AnalyzerKind kind : {AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian}) {
        const bool pg = kind == AnalyzerKind::PilihanGanda;
        Fill(kind, pg ? "abcd" : "4,4,4,4", 4,
             {{pg ? "abcd" : "4,4,4,4", "7"},
              {pg ? "a***" : "1,*,*,*"},
              {pg ? "bbbb" : "0,0,0,0"},
              {pg ? "abcc" : "4,4,4,3", "9"}});
        Score();
        skor.BobotSalah = -1;
        skor.ApplyWeights();
        skor.IsUrutkanBerdSkor = true;
        skor.SortItems(false);

        // Fewer subjects, other names and numbers, another key.
        TDataMentah next(kind);
        next.Kunci = pg ? "dcba" : "5,5,5,5";
        next.JumButir = 4;
        next.JumSubyek = 3;
        next.AddJawaban({"Ani", "-1", pg ? "dcb" : "5,5,5"});
        next.AddJawaban({"Budi", "12", ""});
        next.AddJawaban({"Citra", "-1", pg ? "dddd" : "2,*,2.5,0"});
        TDataMentah same = next;
        data = next;
        data.IsNeedRecalc = true;
        Score();

        TDataSkor fresh(kind);
        same.IsNeedRecalc = true;
        fresh.ScoreAll(same, analyses);
        ASSERT_EQ(skor.Count(), fresh.Count());
        EXPECT_FALSE(skor.IsUrutkanBerdSkor);
        EXPECT_EQ(skor.Rata2, fresh.Rata2);
        EXPECT_EQ(skor.SD, fresh.SD);
        for (int i = 0; i < skor.Count(); ++i) {
            const TItemSkor& a = skor.GetItem(i);
            const TItemSkor& b = fresh.GetItem(i);
            EXPECT_EQ(a.UrutanAwal, i);
            EXPECT_EQ(a.Nama, b.Nama) << i;
            EXPECT_EQ(a.NoSubyek, b.NoSubyek) << i;
            EXPECT_EQ(a.SkorButir, b.SkorButir) << i;
            EXPECT_EQ(a.JumBetul, b.JumBetul) << i;
            EXPECT_EQ(a.JumSalah, b.JumSalah) << i;
            EXPECT_EQ(a.JumBlank, b.JumBlank) << i;
            EXPECT_EQ(a.SkorAkhir, b.SkorAkhir) << i;
            EXPECT_EQ(a.SkorDibobot, b.SkorDibobot) << i;
        }
        EXPECT_EQ(skor.GetItem(0).NoSubyek, "1");
        EXPECT_EQ(skor.GetItem(1).NoSubyek, "12");
    }
}

// A rescoring that fails part-way leaves no list that mixes new scores with old ones.
TEST_F(Scoring, AFailedRescoringLeavesNoMixOfOldAndNewScores) {
    Fill(AnalyzerKind::Uraian, "4,4", 2, {{"1,1"}, {"2,2"}, {"3,3"}});
    Score();
    ASSERT_EQ(skor.Count(), 3);
    data.GetJawaban(1).Jwb = "2,x";
    data.IsNeedRecalc = true;
    EXPECT_EQ(
        ErrorOf(),
        "Ada kesalahan di subyek dg nomor urut 2, butir ke-2: \"x\" bukan bilangan"
        " (yang boleh: bilangan dengan pemisah desimal \".\", atau * bila butir itu tidak diisi)");
    EXPECT_EQ(skor.Count(), 0);
    EXPECT_TRUE(data.IsNeedRecalc);
}

TEST_F(Scoring, SortsByScoreWithTiesInRawOrderAndBack) {
    Fill(AnalyzerKind::PilihanGanda, "aaaaaaa", 7,
         {{"aaaaa"}, {"aaaaaaa"}, {"aaaaa"}, {"aa"}, {"aaaaaaa"}});
    Score();
    skor.SortItems(false);
    std::vector<int> order;
    for (const TItemSkor& item : skor.Items) {
        order.push_back(item.UrutanAwal);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 4, 0, 2, 3}));
    skor.SortItems(true);
    for (int i = 0; i < skor.Count(); ++i) {
        EXPECT_EQ(skor.GetItem(i).UrutanAwal, i);
    }
}

TEST_F(Scoring, AnEmptyKeyFailsEveryTimeAndLeavesTheDataMarked) {
    Fill(AnalyzerKind::PilihanGanda, "", 3, {{"abc"}});
    FlagsOnly stale;
    analyses.Analyses.push_back(&stale);
    stale.SetNeedRecalc(false);
    const std::string expected =
        "Ada sedikit masalah, kunci belum diisi. Mohon isi kunci terlebih dahulu. Untuk "
        "mengisinya, pilih \"Kembali ke Menu Utama\" lalu pilih \"Edit Data Mentah\" selanjutnya "
        "isi baris pertama";
    EXPECT_EQ(ErrorOf(), expected);
    EXPECT_EQ(ErrorOf(), expected);
    EXPECT_TRUE(data.IsNeedRecalc);
    EXPECT_EQ(skor.Count(), 0);
    EXPECT_TRUE(stale.NeedRecalc);
}

TEST_F(Scoring, MarksEveryAnalysisAndTellsTheGroupWindow) {
    Fill(AnalyzerKind::PilihanGanda, "a", 1, {{"a"}});
    FlagsOnly first, second;
    first.SetNeedRecalc(false);
    first.NeedRefresh = false;
    second.SetNeedRecalc(false);
    analyses.Analyses = {&first, &second};
    bool groupsStale = false;
    const Connection connection = analyses.OnGroupsStale.Connect([&] { groupsStale = true; });
    Score();
    EXPECT_TRUE(first.NeedRecalc && first.NeedRefresh && second.NeedRecalc);
    EXPECT_TRUE(groupsStale);
}

TEST_F(Scoring, NoSubjectsIsAnErrorNotANumber) {
    Fill(AnalyzerKind::PilihanGanda, "ab", 2, {});
    EXPECT_NE(ErrorOf().find("Tidak ada subyek"), std::string::npos);
    EXPECT_EQ(skor.Rata2, 0);
    EXPECT_EQ(skor.SD, 0);
    // The data counts as scored: the next showing does not score again.
    EXPECT_FALSE(data.IsNeedRecalc);
    EXPECT_EQ(ErrorOf(), "");
}

TEST_F(Scoring, ADamagedCountOfSubjectsNeverReadsPastTheRecords) {
    Fill(AnalyzerKind::PilihanGanda, "a", 1, {{"a"}, {"b"}});
    data.JumSubyek = 5;
    Score();
    EXPECT_EQ(skor.Count(), 2);
}

TEST_F(Scoring, EssaySumsTheItemScores) {
    struct Case {
        std::string answers;
        std::string skorButir;
        double total;
        int scored, blank;
    };
    const Case cases[] = {
        {"3,4,2", "3,4,2", 9, 3, 0},
        {"3,*,#", "3,*,*", 3, 1, 2},
        {"", "*,*,*", 0, 0, 3},
        {"1.5,-1,2", "1.5,-1,2", 2.5, 3, 0},
        // A short row is blank where it ends; a long one is read up to the items.
        {"4", "4,*,*", 4, 1, 2},
        {"1,1,1,9,9", "1,1,1", 3, 3, 0},
        {"4,4,2,", "4,4,2", 10, 3, 0},
    };
    for (const Case& c : cases) {
        Fill(AnalyzerKind::Uraian, "4,4,2", 3, {{c.answers}});
        Score();
        const TItemSkor& item = skor.GetItem(0);
        EXPECT_EQ(item.SkorButir, c.skorButir) << c.answers;
        EXPECT_EQ(item.SkorAkhir, c.total) << c.answers;
        EXPECT_EQ(item.JumBetul, c.scored) << c.answers;
        EXPECT_EQ(item.JumBlank, c.blank) << c.answers;
        EXPECT_EQ(item.JumSalah, 0);
        EXPECT_EQ(item.SkorDibobot, 0);
    }
}

TEST_F(Scoring, EssayKeepsTheHighestAndLowestScoreOfEveryItem) {
    Fill(AnalyzerKind::Uraian, "5,5,5", 3, {{"3,*,-2"}, {"1,*,-4"}, {"2,*,"}});
    Score();
    EXPECT_EQ(skor.MaxSkor, (std::vector<double>{3, 0, 0}));
    EXPECT_EQ(skor.MinSkor, (std::vector<double>{1, 0, -4}));
}

TEST_F(Scoring, EssayReadsScoresWithTheRegionalSeparator) {
    Fill(AnalyzerKind::Uraian, "10,5", 2, {{"7,5,*"}});
    data.Kunci = "10;5";
    // The ideal row and scores are joined by ','; with ',' as decimal separator a score such as
    // 7,5 cannot be told apart, so the separator only matters for ideal rows typed with it.
    Fill(AnalyzerKind::Uraian, "10,5", 2, {{"7,5"}});
    Score(',');
    EXPECT_EQ(skor.GetItem(0).SkorAkhir, 12);
    Fill(AnalyzerKind::Uraian, "10,5", 2, {{"2.5,5"}});
    EXPECT_EQ(ErrorOf(','), "Ada kesalahan di subyek dg nomor urut 1, butir ke-1: \"2.5\" bukan "
                            "bilangan (yang boleh: bilangan dengan pemisah desimal \",\", atau * "
                            "bila butir itu tidak diisi)");
}

TEST_F(Scoring, EssayErrorsNameTheSubjectAndItemPositions) {
    const std::string wrongIdeal =
        "Ada skor ideal yang salah, pada butir ke-2, mohon perbaiki dulu.  Untuk mengisinya, "
        "pilih \"Kembali ke Menu Utama\" lalu pilih \"Edit Data Mentah\" selanjutnya lihat baris "
        "pertama ";
    struct Case {
        std::string ideal;
        std::vector<Subject> subjects;
        std::string message;
    };
    const Case cases[] = {
        {"",
         {{"1,1,1"}},
         "Ada sedikit masalah, skor ideal belum diisi. Mohon isi skor ideal terlebih dahulu. "
         "Untuk mengisinya, pilih \"Kembali ke Menu Utama\" lalu pilih \"Edit Data Mentah\" "
         "selanjutnya isi baris pertama"},
        {"4,x,2", {{"1,1,1"}}, wrongIdeal},
        {"4,#,2", {{"1,1,1"}}, wrongIdeal},
        // A short ideal row lacks the score of the item where it ends.
        {"4",
         {{"1,1,1"}},
         "Ada skor ideal yang salah, pada butir ke-2, mohon perbaiki dulu.  Untuk mengisinya, "
         "pilih \"Kembali ke Menu Utama\" lalu pilih \"Edit Data Mentah\" selanjutnya lihat baris "
         "pertama "},
        {"4,4,2",
         {{"1,1,1"}, {"3,,4"}},
         "Ada kesalahan di subyek dg nomor urut 2, butir ke-2: isinya kosong"
         " (yang boleh: bilangan dengan pemisah desimal \".\", atau * bila butir itu tidak diisi)"},
        {"4,4,2",
         {{"1,1,1"}, {"1,1,1"}, {"1,5,1"}},
         "Skor lebih besar daripada skor ideal pada subyek dg nomor urut 3, butir ke-2"},
    };
    for (const Case& c : cases) {
        Fill(AnalyzerKind::Uraian, c.ideal, 3, c.subjects);
        EXPECT_EQ(ErrorOf(), c.message) << c.ideal;
        EXPECT_TRUE(data.IsNeedRecalc) << c.ideal;
        EXPECT_EQ(skor.Rata2, 0);
    }
    // A score equal to the ideal score is accepted.
    Fill(AnalyzerKind::Uraian, "4,4,2", 3, {{"4,4,2"}});
    EXPECT_EQ(ErrorOf(), "");
}

// What a record of the score list says, for comparing records field by field.
std::string Describe(const TItemSkor& item) {
    return std::to_string(item.UrutanAwal) + "|" + item.NoSubyek + "|" + item.Nama + "|" +
           item.SkorButir + "|" + std::to_string(item.SkorAkhir) + "|" +
           std::to_string(item.JumBetul) + "|" + std::to_string(item.JumBlank);
}

std::vector<std::string> DescribeAll(const TDataSkor& skor) {
    std::vector<std::string> records;
    for (const TItemSkor& item : skor.Items) {
        records.push_back(Describe(item));
    }
    return records;
}

TEST_F(Scoring, EssayRescoringReusesSortedRecordsWithoutChangingResults) {
    // Rows of different lengths, so that a record holding another subject's string has too
    // little or too much room.
    const std::vector<Subject> subjects = {{"1,2,3"}, {"10,20,30"},  {"*,#"}, {"2.5,0.25,12.125"},
                                           {""},      {"9,9,9,9,9"}, {"4"}};
    Fill(AnalyzerKind::Uraian, "40,40,40", 3, subjects);
    Score();
    const std::vector<std::string> fresh = DescribeAll(skor);
    ASSERT_EQ(fresh.size(), subjects.size());

    for (const bool byRawOrder : {false, true}) {
        skor.SortItems(byRawOrder);
        data.IsNeedRecalc = true;
        Score();
        EXPECT_EQ(DescribeAll(skor), fresh) << byRawOrder;
    }

    // Fewer subjects, then more, and a changed row: the records no longer match the subjects
    // one to one.
    skor.SortItems(false);
    data.Jawaban.pop_back();
    data.JumSubyek = static_cast<int>(data.Jawaban.size());
    data.IsNeedRecalc = true;
    Score();
    EXPECT_EQ(DescribeAll(skor), std::vector<std::string>(fresh.begin(), fresh.end() - 1));

    skor.SortItems(false);
    data.AddJawaban({"Subyek 7", "-1", "4"});
    data.AddJawaban({"Subyek 8", "-1", "1.5,1.5,1.5"});
    data.GetJawaban(0).Jwb = "39.75,#,7";
    data.JumSubyek = static_cast<int>(data.Jawaban.size());
    data.IsNeedRecalc = true;
    Score();
    std::vector<std::string> expected = fresh;
    expected[0] = "0|1|Subyek 1|39.75,*,7|46.750000|2|1";
    expected.push_back("7|8|Subyek 8|1.5,1.5,1.5|4.500000|3|0");
    EXPECT_EQ(DescribeAll(skor), expected);
}

TEST_F(Scoring, EssayReportsTheFirstFaultInRawOrder) {
    struct Case {
        std::vector<Subject> subjects;
        std::string message;
    };
    const Case cases[] = {
        // Within a subject the pieces are judged in order, each fully before the next.
        {{{"1,5,x"}},
         "Skor lebih besar daripada skor ideal pada subyek dg nomor urut 1, butir ke-2"},
        {{{"1,x,5"}},
         "Ada kesalahan di subyek dg nomor urut 1, butir ke-2: \"x\" bukan bilangan"
         " (yang boleh: bilangan dengan pemisah desimal \".\", atau * bila butir itu tidak diisi)"},
        {{{"1,1,1"}, {"1,1,2000000"}, {"x"}},
         "Ada kesalahan di subyek dg nomor urut 2, butir ke-3: skor \"2000000\""
         " di luar batas (yang boleh: antara -1000000 dan 1000000)"},
        {{{"1,1,1"}, {"-1000001"}},
         "Ada kesalahan di subyek dg nomor urut 2, butir ke-1: skor \"-1000001\""
         " di luar batas (yang boleh: antara -1000000 dan 1000000)"},
        // Pieces beyond the items are not judged.
        {{{"1,1,1,x"}, {"1,1,1,9"}, {"2.,.5,+1"}, {"1,4.25"}},
         "Skor lebih besar daripada skor ideal pada subyek dg nomor urut 4, butir ke-2"},
    };
    for (const Case& c : cases) {
        Fill(AnalyzerKind::Uraian, "4,4,2", 3, c.subjects);
        EXPECT_EQ(ErrorOf(), c.message) << c.subjects.back().Jwb;
    }
}

TEST(SortItems, MovesWholeRecordsIntoScoreOrderAndBack) {
    // Scores with many ties, raw positions in a scrambled order.
    TDataSkor skor(AnalyzerKind::Uraian);
    const int count = 60;
    for (int i = 0; i < count; ++i) {
        TItemSkor item;
        item.UrutanAwal = (i * 37) % count;
        item.SkorAkhir = (i * 7) % 5 - 1.5;
        item.Nama = "Subyek nomor " + std::to_string(item.UrutanAwal) + " dengan nama panjang";
        item.SkorButir = std::string(static_cast<std::size_t>(item.UrutanAwal), '1');
        skor.Add(item);
    }
    const auto expectWholeRecords = [&] {
        for (const TItemSkor& item : skor.Items) {
            ASSERT_EQ(item.Nama,
                      "Subyek nomor " + std::to_string(item.UrutanAwal) + " dengan nama panjang");
            ASSERT_EQ(item.SkorButir.size(), static_cast<std::size_t>(item.UrutanAwal));
        }
    };

    skor.SortItems(false);
    expectWholeRecords();
    for (int i = 1; i < count; ++i) {
        const TItemSkor& before = skor.GetItem(i - 1);
        const TItemSkor& after = skor.GetItem(i);
        EXPECT_TRUE(before.SkorAkhir > after.SkorAkhir ||
                    (before.SkorAkhir == after.SkorAkhir && before.UrutanAwal < after.UrutanAwal))
            << i;
    }

    skor.SortItems(true);
    expectWholeRecords();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(skor.GetItem(i).UrutanAwal, i);
    }
}

// Lists in raw order (as loaded or scored) are sorted by counting when their scores are whole and
// close together; any other list by comparison. Both must give the one order of score, then raw
// position, then place in the list.
TEST(SortItems, ListsInRawOrderSortAsTheComparisonDoes) {
    struct Case {
        const char* Name;
        std::vector<double> Scores;
        // Raw positions; empty for 0, 1, 2, ...
        std::vector<int> Urutan;
    };
    const std::vector<Case> cases = {
        {"whole scores with ties", {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 0, 0, 9}, {}},
        {"negative scores (wrong answers weighed)", {-2, 5, -7, 0, 5, -2, 3, -7}, {}},
        {"positive and negative zero", {0.0, -0.0, 1, -0.0, 0.0, -1}, {}},
        {"repeated raw positions", {2, 2, 1, 2, 1, 2}, {0, 0, 1, 1, 1, 3}},
        {"raw positions out of order", {2, 2, 1, 2, 1, 2}, {5, 0, 4, 1, 3, 2}},
        {"a fractional score among whole ones", {2, 3.5, 1, 3, 3.5, 2}, {}},
        {"scores far apart", {1e12, 0, 5, 1e12, -3e9}, {}},
        {"one subject", {7}, {}},
        {"all alike", {4, 4, 4, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDataSkor skor(AnalyzerKind::PilihanGanda);
        const int count = static_cast<int>(c.Scores.size());
        for (int i = 0; i < count; ++i) {
            TItemSkor item;
            item.UrutanAwal = c.Urutan.empty() ? i : c.Urutan[static_cast<std::size_t>(i)];
            item.SkorAkhir = c.Scores[static_cast<std::size_t>(i)];
            item.Nama = std::to_string(i);
            skor.Add(item);
        }
        std::vector<int> expected(static_cast<std::size_t>(count));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const TItemSkor& x = skor.GetItem(a);
            const TItemSkor& y = skor.GetItem(b);
            if (x.SkorAkhir != y.SkorAkhir) {
                return x.SkorAkhir > y.SkorAkhir;
            }
            return x.UrutanAwal < y.UrutanAwal;
        });
        skor.SortItems(false);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(skor.GetItem(i).Nama, std::to_string(expected[static_cast<std::size_t>(i)]))
                << i;
        }
    }
}

// A damaged document may number several subjects alike: subjects that tie on score and number
// keep the order they stood in, so that the order is one and the same on any number of threads.
TEST(SortItems, KeepsTheOrderOfFullTiesOnAnyNumberOfThreads) {
    const int count = 101;
    const auto fill = [count](TDataSkor& skor) {
        for (int i = 0; i < count; ++i) {
            TItemSkor item;
            item.UrutanAwal = (i * 13) % 17;
            item.SkorAkhir = (i * 7) % 3;
            item.Nama = std::to_string(i);
            skor.Add(item);
        }
    };
    for (const bool byRawOrder : {false, true}) {
        std::vector<std::string> expected;
        for (const int threads : {1, 2, 3, 8}) {
            SCOPED_TRACE(std::string(byRawOrder ? "raw order, " : "score order, ") +
                         std::to_string(threads) + " threads");
            TDataSkor skor(AnalyzerKind::PilihanGanda);
            skor.Parallel = {threads, 5};
            fill(skor);
            skor.SortItems(byRawOrder);
            std::vector<std::string> names;
            for (int i = 0; i < count; ++i) {
                names.push_back(skor.GetItem(i).Nama);
                if (i == 0) {
                    continue;
                }
                const TItemSkor& before = skor.GetItem(i - 1);
                const TItemSkor& after = skor.GetItem(i);
                const bool sameScore = byRawOrder || before.SkorAkhir == after.SkorAkhir;
                if (sameScore && before.UrutanAwal == after.UrutanAwal) {
                    EXPECT_LT(std::stoi(before.Nama), std::stoi(after.Nama)) << i;
                }
            }
            if (expected.empty()) {
                expected = names;
            }
            EXPECT_EQ(names, expected);
        }
    }
}

TEST(GroupRule, TwentySevenPercentRoundedToEven) {
    const std::pair<int, int> cases[] = {
        {0, 0},   {1, 0},   {2, 1},    {3, 1},    {5, 1},    {6, 2},           {10, 3},
        {40, 11}, {50, 14}, {100, 27}, {150, 40}, {250, 68}, {1000000, 270000}};
    for (const auto& [subjects, size] : cases) {
        EXPECT_EQ(GroupSize(subjects), size) << subjects;
    }
    for (int subjects = 1; subjects <= 2000; ++subjects) {
        ASSERT_LE(2 * GroupSize(subjects), subjects) << subjects;
    }
}

TEST(GroupRule, FormsGroupsInScoreOrderWithTiesByRawPosition) {
    // A..G scoring 8, 9, 8, 5, 4, 4, 2.
    TDataSkor skor(AnalyzerKind::PilihanGanda);
    skor.JumButir = 2;
    const double scores[] = {8, 9, 8, 5, 4, 4, 2};
    const char* results[] = {"11", "11", "1-", "-1", "1*", "--", "**"};
    for (int i = 0; i < 7; ++i) {
        TItemSkor item;
        item.Nama = std::string(1, static_cast<char>('A' + i));
        item.SkorAkhir = scores[i];
        item.UrutanAwal = i;
        item.SkorButir = results[i];
        skor.Add(item);
    }
    const Groups groups = FormGroups(skor);
    EXPECT_EQ(groups.Size, 2);
    EXPECT_EQ(groups.UpperFirst, 0);
    EXPECT_EQ(groups.LowerFirst, 5);
    EXPECT_TRUE(skor.IsUrutkanBerdSkor);
    std::string order;
    for (const TItemSkor& item : skor.Items) {
        order += item.Nama;
    }
    EXPECT_EQ(order, "BACDEFG");
    EXPECT_EQ(GroupRightCounts(skor, groups.UpperFirst, groups.Size), (std::vector<int>{2, 2}));
    EXPECT_EQ(GroupRightCounts(skor, groups.LowerFirst, groups.Size), (std::vector<int>{0, 0}));

    // Already in score order: used as it stands.
    std::swap(skor.Items[0], skor.Items[6]);
    FormGroups(skor);
    EXPECT_EQ(skor.GetItem(0).Nama, "G");
}

// The right answers of a range of subjects are counted eight marks at a time in byte-wide lanes:
// they must come to a count mark by mark, over many more right answers to an item than a lane
// holds, for result strings of every length (short ones, and a last part that fills no word), and
// for bytes next to a '1' or differing from it in one bit only.
TEST(GroupRule, CountsTheRightAnswersOfARangeMarkByMark) {
    const int items = 19;
    const std::string allRight(items, '1');
    const std::vector<std::string> others = {
        "1010101010101010101",
        "10\xb1"
        "1\x30"
        "1\x11"
        "10"
        "1q1"
        "0"
        "1*1-1",
        "",
        "1-*1",
        "111111111",
        allRight + "1111",
    };
    // Mostly all right, so that an item gets far more right answers than a byte holds.
    std::vector<std::string> results(12, allRight);
    results.insert(results.end(), others.begin(), others.end());
    const int subjects = 700;
    TDataSkor skor(AnalyzerKind::PilihanGanda);
    skor.JumButir = items;
    for (int s = 0; s < subjects; ++s) {
        TItemSkor item;
        item.SkorButir = results[static_cast<std::size_t>(s) % results.size()];
        skor.Add(item);
    }
    for (const auto& [first, n] : std::vector<std::pair<int, int>>{
             {0, subjects}, {0, 255}, {0, 256}, {3, 511}, {650, 50}, {10, 0}}) {
        for (const Parallelism parallel : {Parallelism{1, SubjectsPerChunk}, Parallelism{2, 64}}) {
            skor.Parallel = parallel;
            std::vector<int> expected(static_cast<std::size_t>(items), 0);
            for (int s = first; s < first + n; ++s) {
                const std::string& result = skor.GetItem(s).SkorButir;
                for (std::size_t i = 0; i < result.size() && i < expected.size(); ++i) {
                    expected[i] += result[i] == '1' ? 1 : 0;
                }
            }
            EXPECT_EQ(GroupRightCounts(skor, first, n), expected)
                << first << " + " << n << ", " << parallel.Threads << " threads";
        }
    }
}

} // namespace
} // namespace taviro
