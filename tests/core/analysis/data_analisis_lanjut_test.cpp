#include "core/analysis/data_analisis_lanjut.h"

#include "core/analysis/lanjut_sums.h"
#include "support/analisis_lanjut_documents.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace taviro {
namespace {

namespace fs = std::filesystem;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void ExpectRelative(double actual, double expected, const std::string& what) {
    SCOPED_TRACE(what);
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
        return;
    }
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(std::fabs(expected), 1e-300)) << what;
}

AnalyzerKind KindOf(const fs::path& path) {
    return path.extension() == ".tur" ? AnalyzerKind::Uraian : AnalyzerKind::PilihanGanda;
}

std::unique_ptr<Session> OpenedAndScored(const fs::path& path) {
    auto session = std::make_unique<Session>(KindOf(path));
    session->OpenDocument(path.string());
    session->DataSkor().ScoreAll(session->DataMentah(), session->AnalButirSoal(), '.');
    return session;
}

// A statistic of the analysis by the name the reference file gives it; item 0 is the test.
double Field(const TDataAnalisisLanjut& lanjut, const std::string& field, int item) {
    if (item == 0) {
        const std::map<std::string, double> test = {
            {"Alpha", lanjut.Alpha}, {"KR21", lanjut.KR21}, {"SEM", lanjut.SEM}};
        return test.at(field);
    }
    const TItemAnalisisLanjut& i = lanjut.GetItem(item - 1);
    if (field.rfind("RPBisOpsi", 0) == 0) {
        return i.RPBisOpsi.at(std::stoul(field.substr(9)));
    }
    const std::map<std::string, double> items = {{"P", i.P},
                                                 {"RPBis", i.RPBis},
                                                 {"RItemSisa", i.RItemSisa},
                                                 {"RBis", i.RBis},
                                                 {"AlphaJikaDihapus", i.AlphaJikaDihapus},
                                                 {"PNilai", i.PNilai}};
    return items.at(field);
}

// The documents that make_reference.R reads, by the name it writes.
fs::path ReferenceDocument(const std::string& name) {
    const std::map<std::string, fs::path> documents = {
        {"kr20_worked_example.tav", test::FixturesDir() / "analisis_lanjut" / name},
        {"bfi.tur", test::FixturesDir() / "analisis_lanjut" / name},
        {"contoh.tav", fs::path(TAVIRO_EXAMPLES_DIR) / name},
        {"contoh.tur", fs::path(TAVIRO_EXAMPLES_DIR) / name},
        {"input.tav", test::FixturesDir() / "reports" / "pilihan-ganda-titik" / name},
        {"input.tur", test::FixturesDir() / "reports" / "uraian-titik" / name},
    };
    return documents.at(name);
}

// The reference values that R (psych::alpha, cor, pt, qnorm) computed from the same documents:
// the worked example, the program's two example documents, the two report fixtures (one with an
// item everybody got right) and 250 real questionnaire answers scored as an essay test.
TEST(DataAnalisisLanjutTest, AgreesWithTheIndependentReferenceOfR) {
    std::ifstream in(test::FixturesDir() / "analisis_lanjut" / "reference.csv");
    ASSERT_TRUE(in) << "reference.csv";
    std::string line;
    std::getline(in, line);
    std::map<std::string, std::unique_ptr<Session>> sessions;
    int compared = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string document, field, item, value;
        std::getline(fields, document, ',');
        std::getline(fields, field, ',');
        std::getline(fields, item, ',');
        std::getline(fields, value, ',');
        auto& session = sessions[document];
        if (!session) {
            session = OpenedAndScored(ReferenceDocument(document));
            test::ComputedLanjut(*session);
        }
        const TDataAnalisisLanjut& lanjut = *session->Find<TDataAnalisisLanjut>();
        const double expected = value == "NAN" ? NaN : std::stod(value);
        ExpectRelative(Field(lanjut, field, std::stoi(item)), expected,
                       document + " " + field + " " + item);
        ++compared;
    }
    EXPECT_EQ(sessions.size(), 6U);
    EXPECT_GT(compared, 0);
}

// The worked example printed with its data by K. Wuensch, "The Kuder-Richardson 20" (KR20.txt,
// East Carolina University, core.ecu.edu/wuenschk/StatHelp/KR20.txt): ten students, ten items,
// printed p per item and the total variance 5.84 (divided by N, like the printed pq). KR-20 from
// the printed figures is 10/9 (1 - 2.18/5.84); the variance over N - 1 is 5.84 * 10/9.
TEST(DataAnalisisLanjutTest, ReproducesThePrintedWorkedExample) {
    auto session = OpenedAndScored(ReferenceDocument("kr20_worked_example.tav"));
    const TDataAnalisisLanjut& lanjut = test::ComputedLanjut(*session);
    const std::vector<double> printedP = {.7, .7, .6, .7, .6, .8, .7, .7, .5, .6};
    ASSERT_EQ(lanjut.Count(), 10);
    double sumPQ = 0;
    for (int i = 0; i < 10; ++i) {
        const double p = printedP[static_cast<std::size_t>(i)];
        ExpectRelative(lanjut.GetItem(i).P, p, "P of item " + std::to_string(i + 1));
        sumPQ += p * (1 - p);
    }
    ExpectRelative(sumPQ, 2.18, "sum of pq");
    const double kr20 = 10.0 / 9.0 * (1 - 2.18 / 5.84);
    ExpectRelative(lanjut.KR20, kr20, "KR20");
    ExpectRelative(lanjut.Alpha, kr20, "Alpha");
    ExpectRelative(lanjut.SEM, std::sqrt(5.84 * 10 / 9) * std::sqrt(1 - kr20), "SEM");
    // KR-21 from the printed mean 6.6 and the same variance.
    ExpectRelative(lanjut.KR21, 10.0 / 9.0 * (1 - 6.6 * (10 - 6.6) / (10 * 5.84 * 10 / 9)), "KR21");
}

struct UndefinedCase {
    const char* Name;
    AnalyzerKind Kind;
    std::string Kunci;
    int JumButir;
    std::vector<std::string> Answers;
    // "Alpha", "KR21", "SEM", or "<field> <item>" (1-based) that must be NaN.
    std::vector<std::string> Undefined;
    // Those that must be defined.
    std::vector<std::string> Defined;
};

void PrintTo(const UndefinedCase& c, std::ostream* out) {
    *out << c.Name;
}

double Named(const TDataAnalisisLanjut& lanjut, const std::string& name) {
    const std::size_t space = name.find(' ');
    if (space == std::string::npos) {
        return Field(lanjut, name, 0);
    }
    return Field(lanjut, name.substr(0, space), std::stoi(name.substr(space + 1)));
}

std::vector<UndefinedCase> AllUndefinedCases() {
    using enum AnalyzerKind;
    return {
        {"EverySubjectTheSameScoreHasNoReliability",
         PilihanGanda,
         "ab",
         2,
         {"ac", "cb", "ac", "cb"},
         {"Alpha", "KR21", "SEM", "RPBis 1"},
         {"P 1"}},
        {"OneItemHasNoAlphaNorAlphaIfDeleted",
         PilihanGanda,
         "a",
         1,
         {"a", "b", "a", "c"},
         {"Alpha", "KR21", "SEM", "AlphaJikaDihapus 1", "RItemSisa 1"},
         {"RPBis 1", "P 1", "PNilai 1", "RBis 1"}},
        {"TwoItemsHaveNoAlphaIfDeleted",
         PilihanGanda,
         "ab",
         2,
         {"ab", "aa", "bb", "cb"},
         {"AlphaJikaDihapus 1", "AlphaJikaDihapus 2"},
         {"Alpha", "KR21", "SEM"}},
        {"AnItemEverybodyGotRightHasNoCorrelationNorBiserial",
         PilihanGanda,
         "abc",
         3,
         {"abc", "aba", "aaa", "acc"},
         {"RPBis 1", "RItemSisa 1", "RBis 1", "PNilai 1", "RPBisOpsi1 1", "RPBisOpsi3 1"},
         {"P 1", "Alpha", "AlphaJikaDihapus 1", "RPBis 2"}},
        {"AnItemNobodyGotRightHasNoBiserial",
         PilihanGanda,
         "dbc",
         3,
         {"abc", "aba", "aaa", "acc"},
         {"RBis 1", "RPBis 1", "RPBisOpsi3 1"},
         {"P 1", "RBis 2"}},
        {"TwoSubjectsHaveNoPValue",
         PilihanGanda,
         "ab",
         2,
         {"ab", "cc"},
         {"PNilai 1", "PNilai 2"},
         {"RPBis 1", "Alpha"}},
        {"EssayItemWithOneScoreForAllHasNoCorrelation",
         Uraian,
         "10,10,10",
         3,
         {"5,1,2", "5,7,9", "5,3,1", "5,10,8"},
         {"RPBis 1", "RItemSisa 1", "PNilai 1"},
         {"P 1", "Alpha", "AlphaJikaDihapus 1", "RPBis 2"}},
        {"EssayWithOneItemHasNoAlpha",
         Uraian,
         "10",
         1,
         {"5", "7", "2"},
         {"Alpha", "SEM", "AlphaJikaDihapus 1", "RItemSisa 1"},
         {"RPBis 1", "PNilai 1"}},
        {"EssayFractionalScoresWithOneScoreForAll",
         Uraian,
         "10,10",
         2,
         {"0.1,1", "0.1,2", "0.1,4", "0.1,3.5"},
         {"RPBis 1", "RItemSisa 1"},
         {"RPBis 2", "P 1"}},
    };
}

class UndefinedCases : public ::testing::TestWithParam<UndefinedCase> {};

TEST_P(UndefinedCases, AreQuietNaNNeverAnError) {
    const UndefinedCase& c = GetParam();
    auto session = test::ScoredSession(
        c.Kind, test::AnswersDocument(c.Kind, c.Kunci, c.JumButir,
                                      c.Kind == AnalyzerKind::PilihanGanda ? 3 : 0, c.Answers));
    const TDataAnalisisLanjut& lanjut = test::ComputedLanjut(*session);
    for (const std::string& name : c.Undefined) {
        EXPECT_TRUE(std::isnan(Named(lanjut, name))) << name << " = " << Named(lanjut, name);
    }
    for (const std::string& name : c.Defined) {
        EXPECT_FALSE(std::isnan(Named(lanjut, name))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(DataAnalisisLanjut, UndefinedCases,
                         ::testing::ValuesIn(AllUndefinedCases()),
                         [](const ::testing::TestParamInfo<UndefinedCase>& test) {
                             return std::string(test.param.Name);
                         });

TEST(DataAnalisisLanjutTest, JsonLeavesOutWhatAKindLacksAndWritesNaNAsNull) {
    auto pilihanGanda = test::ScoredSession(
        AnalyzerKind::PilihanGanda,
        test::AnswersDocument(AnalyzerKind::PilihanGanda, "ab", 2, 3, {"ab", "ab", "ab"}));
    const std::string mc = test::ComputedLanjut(*pilihanGanda).Json().dump();
    EXPECT_EQ(mc.substr(0, mc.find("\"Items\"")),
              "{\"Alpha\":null,\"KR20\":null,\"KR21\":null,\"SEM\":null,\"BatasDiterima\":40.0,"
              "\"BatasDitolak\":20.0,");
    EXPECT_NE(mc.find("{\"NoButirAsli\":1,\"P\":1.0,\"RPBis\":null,\"RItemSisa\":null,\"RBis\":"
                      "null,\"AlphaJikaDihapus\":null,\"PNilai\":null,\"Keputusan\":\"Ditolak\","
                      "\"PeriksaKunci\":false,\"RPBisOpsi\":[null,null,null,null]}"),
              std::string::npos)
        << mc;

    auto uraian = test::ScoredSession(
        AnalyzerKind::Uraian,
        test::AnswersDocument(AnalyzerKind::Uraian, "4,4", 2, 0, {"1,2", "3,4", "2,2"}));
    const nlohmann::ordered_json essay = test::ComputedLanjut(*uraian).Json();
    std::vector<std::string> keys;
    for (const auto& [key, value] : essay.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Alpha", "SEM", "BatasDiterima", "BatasDitolak", "Items"}));
    keys.clear();
    for (const auto& [key, value] : essay["Items"][0].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"NoButirAsli", "P", "RPBis", "RItemSisa",
                                              "AlphaJikaDihapus", "PNilai", "Keputusan"}));
}

TEST(DataAnalisisLanjutTest, KeputusanFollowsTheBandsAndAKeyToCheckIsNeverAccepted) {
    struct Case {
        double D;
        bool PeriksaKunci;
        double Diterima;
        double Ditolak;
        const char* Keputusan;
    };
    const std::vector<Case> cases = {
        {40, false, 40, 20, "Diterima"}, {39.999, false, 40, 20, "Direvisi"},
        {20, false, 40, 20, "Direvisi"}, {19.99, false, 40, 20, "Ditolak"},
        {-50, false, 40, 20, "Ditolak"}, {100, true, 40, 20, "Direvisi"},
        {10, true, 40, 20, "Ditolak"},   {30, false, 30, 30, "Diterima"},
        {29, false, 30, 30, "Ditolak"},  {0, false, 0, 0, "Diterima"},
        {NaN, false, 40, 20, "Ditolak"}, {50, false, 60, 50, "Direvisi"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeputusanButir(c.D, c.PeriksaKunci, c.Diterima, c.Ditolak), c.Keputusan)
            << "D " << c.D << " periksa " << c.PeriksaKunci << " bands " << c.Diterima << "/"
            << c.Ditolak;
    }
}

TEST(DataAnalisisLanjutTest, BatasErrorRefusesImpossibleBands) {
    struct Case {
        double Diterima;
        double Ditolak;
        bool Usable;
    };
    const std::vector<Case> cases = {
        {40, 20, true},   {100, 0, true},  {50, 50, true},   {0, 0, true},     {20, 40, false},
        {101, 20, false}, {40, -1, false}, {-5, -10, false}, {NaN, 20, false}, {40, NaN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDataAnalisisLanjut::BatasError(c.Diterima, c.Ditolak).empty(), c.Usable)
            << c.Diterima << "/" << c.Ditolak;
    }
}

TEST(DataAnalisisLanjutTest, AWrongOptionAboveTheKeyAsksToCheckTheKey) {
    // Key "a"; the three best subjects chose "b": the key is probably wrong, and an item with a
    // high discrimination is still only "Direvisi".
    auto session = test::ScoredSession(
        AnalyzerKind::PilihanGanda,
        test::AnswersDocument(AnalyzerKind::PilihanGanda, "abbb", 4, 3,
                              {"bbbb", "bbbb", "bbbc", "abcc", "accc", "cccc", "cccc"}));
    const TDataAnalisisLanjut& lanjut = test::ComputedLanjut(*session);
    EXPECT_TRUE(lanjut.GetItem(0).PeriksaKunci);
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(lanjut.GetItem(i).PeriksaKunci) << i;
        EXPECT_EQ(lanjut.GetItem(i).Keputusan, "Diterima") << i;
    }
    EXPECT_NE(lanjut.GetItem(0).Keputusan, "Diterima");
}

// 97 subjects of 7 items of both kinds: answers right, wrong, blank, no option and short
// (multiple choice), whole scores and blank rows (essay).
std::vector<std::pair<AnalyzerKind, std::string>> NinetySevenSubjects() {
    std::vector<std::string> mc;
    std::vector<std::string> essay;
    for (int s = 0; s < 97; ++s) {
        std::string answers;
        std::string scores;
        for (int i = 0; i < 7; ++i) {
            answers += "abcd*X"[(s * 7 + i * 3 + s / 5) % 6];
            scores += (i ? "," : "") + std::to_string((s * 13 + i * 5) % 11);
        }
        mc.push_back(s % 9 == 0 ? answers.substr(0, 4) : answers);
        essay.push_back(s % 10 == 0 ? "*" : scores);
    }
    return {{AnalyzerKind::PilihanGanda,
             test::AnswersDocument(AnalyzerKind::PilihanGanda, "abcdabc", 7, 4, mc)},
            {AnalyzerKind::Uraian,
             test::AnswersDocument(AnalyzerKind::Uraian, "10,10,10,10,10,10,10", 7, 0, essay)}};
}

// Whole-number sums are exact: any split of the subjects must give them to the last bit.
void ExpectSameWholeSums(const LanjutSums& merged, const LanjutSums& whole) {
    EXPECT_EQ(merged.N, whole.N);
    EXPECT_EQ(merged.FloatSubjects, whole.FloatSubjects);
    EXPECT_TRUE(merged.Whole.Y == whole.Whole.Y && merged.Whole.YY == whole.Whole.YY);
    EXPECT_TRUE(merged.Whole.X == whole.Whole.X);
    EXPECT_TRUE(merged.Whole.XX == whole.Whole.XX);
    EXPECT_TRUE(merged.Whole.XY == whole.Whole.XY);
    EXPECT_TRUE(merged.Whole.Chosen == whole.Whole.Chosen);
    EXPECT_TRUE(merged.Whole.ChosenY == whole.Whole.ChosenY);
    EXPECT_EQ(merged.MinX, whole.MinX);
    EXPECT_EQ(merged.MaxX, whole.MaxX);
    EXPECT_EQ(merged.MinY, whole.MinY);
    EXPECT_EQ(merged.MaxY, whole.MaxY);
}

// The sums of any split of the subjects merge to the sums of all of them: the integer part
// bit for bit whatever the split, which lets the subjects be summed in ranges side by side.
TEST(LanjutSumsTest, MergedRangesGiveTheSumsOfTheWhole) {
    for (const auto& [kind, document] : NinetySevenSubjects()) {
        auto session = test::ScoredSession(kind, document);
        const LanjutInput input{session->DataSkor(), &session->DataMentah(), 4, '.'};
        const LanjutSums whole = SumSubjects(input, 0, 97);
        for (const std::vector<int>& cuts : std::vector<std::vector<int>>{
                 {0, 97}, {0, 1, 97}, {0, 50, 51, 97}, {0, 30, 60, 96, 97}}) {
            LanjutSums merged = SumSubjects(input, cuts[0], cuts[1]);
            for (std::size_t c = 2; c < cuts.size(); ++c) {
                merged.Merge(SumSubjects(input, cuts[c - 1], cuts[c]));
            }
            ExpectSameWholeSums(merged, whole);
        }
        // Every subject chose exactly one slot or a character that is no option.
        if (kind == AnalyzerKind::PilihanGanda) {
            for (std::size_t i = 0; i < 7; ++i) {
                Int128 chosen = 0;
                for (std::size_t slot = 0; slot < whole.Slots(); ++slot) {
                    chosen += whole.Whole.Chosen[i * whole.Slots() + slot];
                }
                EXPECT_LE(static_cast<long long>(chosen), 97) << i;
            }
        }
    }
}

// The sums over every subject, chunk by chunk on the threads: a chunk boundary that drops or
// repeats a subject, or a chunk summed twice, shows against one pass.
TEST(LanjutSumsTest, SumsOfAllSubjectsAreThoseOfOnePassOnAnyChunksAndThreads) {
    for (const auto& [kind, document] : NinetySevenSubjects()) {
        auto session = test::ScoredSession(kind, document);
        const LanjutInput input{session->DataSkor(), &session->DataMentah(), 4, '.'};
        const LanjutSums whole = SumSubjects(input, 0, 97);
        for (const std::size_t chunk :
             {std::size_t{1}, std::size_t{7}, std::size_t{96}, std::size_t{97}, SubjectsPerChunk}) {
            for (const int threads : {1, 2, 3}) {
                SCOPED_TRACE("chunks of " + std::to_string(chunk) + ", " + std::to_string(threads) +
                             " threads");
                session->DataSkor().Parallel = {threads, chunk};
                ExpectSameWholeSums(SumAllSubjects(input), whole);
            }
        }
    }
}

// Whole scores are summed in the order of the raw records, other scores in score order: whatever
// the order of the score list, repeated or missing raw positions, and fractional scores among
// whole ones, the sums are those of the score list's chunks merged in order, to the last bit.
TEST(LanjutSumsTest, SumsInRawOrderAreThoseInScoreOrder) {
    struct Case {
        const char* Name;
        bool ScoreOrder;
        // Changes the score list: position -> new UrutanAwal, and every how many positions a
        // score gets a fraction (0 for none), one whose sums round differently in another order.
        std::vector<std::pair<int, int>> Urutan;
        int FractionEvery;
    };
    const std::vector<Case> cases = {
        {"raw order", false, {}, 0},
        {"score order", true, {}, 0},
        {"repeated and missing raw records", true, {{3, 5}, {10, 5}, {20, -1}, {30, 500}}, 0},
        {"fractional scores", true, {}, 2},
        {"one fractional score", true, {}, 97},
        {"fractional scores, raw order", false, {{7, 7}}, 3},
    };
    for (const Case& c : cases) {
        auto session =
            test::ScoredSession(AnalyzerKind::PilihanGanda, NinetySevenSubjects().front().second);
        TDataSkor& skor = session->DataSkor();
        if (c.ScoreOrder) {
            skor.SortItems(false);
        }
        for (const auto& [position, urutan] : c.Urutan) {
            skor.GetItem(position).UrutanAwal = urutan;
        }
        for (int position = 0; c.FractionEvery > 0 && position < 97; position += c.FractionEvery) {
            skor.GetItem(position).SkorAkhir += 1.0 / (3 + position % 7);
        }
        const LanjutInput input{skor, &session->DataMentah(), 4, '.'};
        for (const std::size_t chunk : {std::size_t{10}, SubjectsPerChunk}) {
            for (const int threads : {1, 2}) {
                SCOPED_TRACE(std::string(c.Name) + ", chunks of " + std::to_string(chunk) + ", " +
                             std::to_string(threads) + " threads");
                skor.Parallel = {threads, chunk};
                LanjutSums expected =
                    SumSubjects(input, 0, static_cast<int>(std::min<std::size_t>(97, chunk)));
                for (std::size_t first = chunk; first < 97; first += chunk) {
                    expected.Merge(
                        SumSubjects(input, static_cast<int>(first),
                                    static_cast<int>(std::min<std::size_t>(97, first + chunk))));
                }
                const LanjutSums sums = SumAllSubjects(input);
                ExpectSameWholeSums(sums, expected);
                EXPECT_TRUE(sums.Fraction.Y == expected.Fraction.Y &&
                            sums.Fraction.YY == expected.Fraction.YY);
                for (const auto part : {&LanjutSums::FloatPart::X, &LanjutSums::FloatPart::XX,
                                        &LanjutSums::FloatPart::XY, &LanjutSums::FloatPart::Chosen,
                                        &LanjutSums::FloatPart::ChosenY}) {
                    EXPECT_TRUE(sums.Fraction.*part == expected.Fraction.*part);
                }
            }
        }
    }
}

} // namespace
} // namespace taviro
