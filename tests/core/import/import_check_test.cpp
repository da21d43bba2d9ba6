#include "core/import/import_check.h"
#include "core/import/spreadsheet_reader.h"
#include "core/session.h"
#include "core/taviro_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

using testing::HasSubstr;

CellTable Csv(const std::string& text) {
    return ReadCsv(text, ',', "kelas.csv");
}

std::vector<std::string> AnswersOf(const TDataMentah& data) {
    std::vector<std::string> answers;
    for (const TJawaban& subject : data.Jawaban) {
        answers.push_back(subject.Jwb);
    }
    return answers;
}

TEST(ImportColumns, LettersAndNumbersNameTheSameColumns) {
    for (const auto& [text, column] :
         std::vector<std::pair<std::string, std::size_t>>{{"A", 0},
                                                          {"b", 1},
                                                          {"Z", 25},
                                                          {"AA", 26},
                                                          {"AZ", 51},
                                                          {"BA", 52},
                                                          {"1", 0},
                                                          {"27", 26}}) {
        EXPECT_EQ(ColumnNumber(text, "--name-column"), column) << text;
        if (!std::isdigit(static_cast<unsigned char>(text[0]))) {
            std::string upper = text;
            upper[0] = static_cast<char>(std::toupper(upper[0]));
            EXPECT_EQ(ColumnLetters(column), upper);
        }
    }
    for (const std::string bad : {"", "0", "-1", "A1", "?", "ZZZZZZ", "9999999"}) {
        EXPECT_THROW(ColumnNumber(bad, "--name-column"), TaviroError) << bad;
    }
}

struct GuessCase {
    const char* Name;
    std::string Csv;
    AnalyzerKind Kind;
    bool Header;
    std::optional<std::size_t> NumberColumn;
    std::size_t NameColumn;
    std::optional<std::size_t> StringColumn;
};

TEST(ImportGuess, FollowsTheLayoutsTeachersUse) {
    const std::vector<GuessCase> cases = {
        {"names then answers",
         "KUNCI,a,b\nAni,a,c\n",
         AnalyzerKind::PilihanGanda,
         false,
         {},
         0,
         {}},
        {"heading of item numbers",
         "Nama,1,2\nKUNCI,a,b\nAni,a,c\n",
         AnalyzerKind::PilihanGanda,
         true,
         {},
         0,
         {}},
        {"running numbers before the names",
         "No,Nama,1,2\n,KUNCI,a,b\n1,Ani,a,c\n2,Budi,b,b\n",
         AnalyzerKind::PilihanGanda,
         true,
         0,
         1,
         {}},
        {"answer strings", "KUNCI,abcd\nAni,ab*d\n", AnalyzerKind::PilihanGanda, false, {}, 0, 1},
        {"heading word over answer strings",
         "Nama,Jawaban\nKUNCI,abcd\n",
         AnalyzerKind::PilihanGanda,
         true,
         {},
         0,
         1},
        {"essay heading of item numbers",
         "Siswa,1,2,3\nSKOR IDEAL,5,10,5\nAni,4,8,2\n",
         AnalyzerKind::Uraian,
         true,
         {},
         0,
         {}},
        {"essay without heading",
         "SKOR IDEAL,5,10\nAni,4,8\n",
         AnalyzerKind::Uraian,
         false,
         {},
         0,
         {}},
    };
    for (const GuessCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const ImportMapping mapping = GuessMapping(Csv(test.Csv), test.Kind);
        EXPECT_EQ(mapping.HasHeader, test.Header);
        EXPECT_EQ(mapping.NumberColumn, test.NumberColumn);
        EXPECT_EQ(mapping.NameColumn, test.NameColumn);
        EXPECT_EQ(mapping.AnswerStringColumn, test.StringColumn);
    }
}

struct ImportCase {
    const char* Name;
    std::string Csv;
    AnalyzerKind Kind;
    int JumPilihan; // the mapping's; 0 found from the answers
    std::string Kunci;
    int ExpectedPilihan;
    std::vector<std::string> Answers;
    std::vector<std::string> InvalidLines;
};

TEST(ImportCheck, ListsEveryCellThatIsNoAnswerAndImportsItAsBlank) {
    const std::vector<ImportCase> cases = {
        {"letters in either case, blanks and stars",
         "KUNCI,a,b,c\nAni,A,,*\nBudi, c ,b,d\n",
         AnalyzerKind::PilihanGanda,
         0,
         "abc",
         4,
         {"A**", "cbd"},
         {}},
        {"a letter far past the others is a slip",
         "KUNCI,a,b\nAni,q,b\nBudi,c,d\n",
         AnalyzerKind::PilihanGanda,
         0,
         "ab",
         4,
         {"*b", "cd"},
         {"Baris 2, kolom B: \"q\""}},
        {"letters past the options given",
         "KUNCI,a,b\nAni,e,b\nBudi,c,?\n",
         AnalyzerKind::PilihanGanda,
         3,
         "ab",
         3,
         {"*b", "c*"},
         {"Baris 2, kolom B: \"e\"", "Baris 3, kolom C: \"?\""}},
        {"essay scores with either decimal separator",
         "SKOR IDEAL,5,2.5\nAni,\"4,5\",\nBudi,x,1.25\n",
         AnalyzerKind::Uraian,
         0,
         "5,2.5",
         0,
         {"4.5,*", "*,1.25"},
         {"Baris 3, kolom B: \"x\""}},
        {"answer strings: letters in either case, spaces and stars",
         "KUNCI,abcd\nAni,Ab d\nBudi,c*ba\n",
         AnalyzerKind::PilihanGanda,
         0,
         "abcd",
         4,
         {"Ab*d", "c*ba"},
         {}},
        {"answer strings: a letter far past the others is a slip",
         "KUNCI,ab\nAni,qb\nBudi,cd\n",
         AnalyzerKind::PilihanGanda,
         0,
         "ab",
         4,
         {"*b", "cd"},
         {"Baris 2, kolom B: \"qb\""}},
        {"answer strings: letters past the options given, other bytes, longer than the key",
         "KUNCI,ab\nAni,eb\nBudi,c?\nCici,abc\nDedi,a\xC3\xB1\n",
         AnalyzerKind::PilihanGanda,
         3,
         "ab",
         3,
         {"*b", "c*", "ab", "a*"},
         {"Baris 2, kolom B: \"eb\"", "Baris 3, kolom B: \"c?\"", "Baris 4, kolom B: \"abc\"",
          "Baris 5, kolom B: \"a\xC3\xB1\""}},
        {"empty rows are gaps, not subjects",
         "KUNCI,a\n,\nAni,a\n,,\n",
         AnalyzerKind::PilihanGanda,
         0,
         "a",
         1,
         {"a"},
         {}},
    };
    for (const ImportCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const CellTable table = Csv(test.Csv);
        ImportMapping mapping = GuessMapping(table, test.Kind);
        mapping.JumPilihan = test.JumPilihan;
        const ImportCheck check = CheckImport(table, mapping, "kelas.csv");
        EXPECT_EQ(check.InvalidLines(), test.InvalidLines);
        const TDataMentah data = BuildImportedData(table, mapping, "kelas.csv");
        EXPECT_EQ(data.Kunci, test.Kunci);
        EXPECT_EQ(data.JumPilihan, test.ExpectedPilihan);
        EXPECT_EQ(AnswersOf(data), test.Answers);
        EXPECT_EQ(data.JumSubyek, static_cast<int>(test.Answers.size()));
        EXPECT_TRUE(data.IsChanged);
    }
}

TEST(ImportCheck, ListsTheFirstFiftyAndCountsTheRest) {
    std::string csv = "KUNCI,a\n";
    for (int i = 0; i < 60; ++i) {
        csv += "S" + std::to_string(i) + ",?\n";
    }
    const CellTable table = Csv(csv);
    const ImportCheck check =
        CheckImport(table, GuessMapping(table, AnalyzerKind::PilihanGanda), "kelas.csv");
    EXPECT_EQ(check.InvalidCount, 60U);
    ASSERT_EQ(check.Invalid.size(), ImportCheck::MaxListed);
    EXPECT_EQ(check.Invalid.front().Row, 1U);
    EXPECT_EQ(check.Invalid.back().Row, 50U);
    EXPECT_EQ(check.InvalidLines().back(), "... dan 10 sel lain");
}

TEST(ImportAppend, AddsSubjectsUnderTheOpenKeyOrChangesNothing) {
    TDataMentah open = BuildImportedData(
        Csv("KUNCI,a,b\nAni,a,b\n"),
        GuessMapping(Csv("KUNCI,a,b\nAni,a,b\n"), AnalyzerKind::PilihanGanda), "kelas.csv");
    open.IsChanged = false;
    const CellTable more = Csv("Budi,b,a\nKUNCI,c,c\nCitra,a,e\n");
    AppendImportedSubjects(open, more, GuessMapping(more, AnalyzerKind::PilihanGanda),
                           "tambahan.csv");
    EXPECT_EQ(AnswersOf(open), (std::vector<std::string>{"ab", "ba", "a*"}));
    EXPECT_EQ(open.Kunci, "ab");
    EXPECT_EQ(open.JumSubyek, 3);
    EXPECT_TRUE(open.IsChanged);

    const TDataMentah before = open;
    const CellTable wider = Csv("Dedi,a,b,c\n");
    try {
        AppendImportedSubjects(open, wider, GuessMapping(wider, AnalyzerKind::PilihanGanda),
                               "lebar.csv");
        FAIL() << "three answer columns were appended to two items";
    } catch (const TaviroError& error) {
        EXPECT_THAT(error.what(), HasSubstr("lebar.csv"));
        EXPECT_THAT(error.what(), HasSubstr("2 butir"));
    }
    EXPECT_EQ(AnswersOf(open), AnswersOf(before));
    EXPECT_EQ(open.JumSubyek, before.JumSubyek);
}

TEST(ImportSession, AnImportedDocumentIsNewUnnamedAndChanged) {
    Session session(AnalyzerKind::PilihanGanda);
    const CellTable table = Csv("KUNCI,a,b\nAni,a,b\n");
    session.NewImportedDocument(
        BuildImportedData(table, GuessMapping(table, AnalyzerKind::PilihanGanda), "kelas.csv"));
    EXPECT_EQ(session.Global().FileName, "Belum_ada_nama.tav");
    EXPECT_TRUE(session.DataMentah().IsChanged);
    EXPECT_EQ(session.DataMentah().JawabanCount(), 1);

    TDataMentah essay(AnalyzerKind::Uraian);
    EXPECT_THROW(session.NewImportedDocument(essay), TaviroError);
    EXPECT_EQ(session.DataMentah().JawabanCount(), 1);
}

} // namespace
} // namespace taviro
