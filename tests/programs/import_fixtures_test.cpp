// Walks the import fixtures: every folder under import/ holds a spreadsheet written by another
// program (input.csv, input.tsv, input.xlsx or input.ods), the options of "taviro-olah import"
// for it (options, one argument a line) and the document the import must give (expected.tav or
// expected.tur), written by hand from the same rows. tests/fixtures/import/make_fixtures.py
// remakes them.
#include "core/document/other_document.h"
#include "support/olah_runner.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace taviro {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CaseFolders() {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(test::FixturesDir() / "import")) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::string CaseName(const testing::TestParamInfo<fs::path>& param) {
    std::string name = param.param.filename().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

fs::path FileStartingWith(const fs::path& folder, const std::string& stem) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().stem() == stem) {
            return entry.path();
        }
    }
    return {};
}

std::vector<std::string> Options(const fs::path& folder) {
    std::vector<std::string> options;
    const std::string text = test::ReadFile(folder / "options");
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        options.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return options;
}

AnalyzerKind KindOf(const fs::path& document) {
    return document.extension() == ".tur" ? AnalyzerKind::Uraian : AnalyzerKind::PilihanGanda;
}

void ExpectSameRawData(const fs::path& actualPath, const fs::path& expectedPath) {
    const AnalyzerKind kind = KindOf(expectedPath);
    const TDataMentah actual = ReadOtherRawData(kind, actualPath.string());
    const TDataMentah expected = ReadOtherRawData(kind, expectedPath.string());
    EXPECT_EQ(actual.Kunci, expected.Kunci);
    EXPECT_EQ(actual.JumSubyek, expected.JumSubyek);
    EXPECT_EQ(actual.JumButir, expected.JumButir);
    EXPECT_EQ(actual.JumPilihan, expected.JumPilihan);
    EXPECT_EQ(actual.NoButir, expected.NoButir);
    ASSERT_EQ(actual.JawabanCount(), expected.JawabanCount());
    for (int i = 0; i < actual.JawabanCount(); ++i) {
        EXPECT_EQ(actual.GetJawaban(i).Nama, expected.GetJawaban(i).Nama) << "subyek " << i + 1;
        EXPECT_EQ(actual.GetJawaban(i).NoSubyek, expected.GetJawaban(i).NoSubyek)
            << "subyek " << i + 1;
        EXPECT_EQ(actual.GetJawaban(i).Jwb, expected.GetJawaban(i).Jwb) << "subyek " << i + 1;
    }
}

// The import gives the expected document, and its statistics are the document's, both through
// the written document and straight from the spreadsheet.
void ExpectImportedAsExpected(const fs::path& input, const fs::path& expected,
                              const std::vector<std::string>& options) {
    test::TempFolder folder;
    const fs::path output = folder.Path() / ("hasil" + expected.extension().string());
    std::vector<std::string> arguments = {"import", input.string(), output.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const test::Outcome imported = test::RunCommand(arguments);
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    ExpectSameRawData(output, expected);

    const test::Outcome wanted = test::RunCommand({"stats", expected.string()});
    ASSERT_EQ(wanted.Status, 0) << wanted.Err;
    EXPECT_EQ(test::RunCommand({"stats", output.string()}).Out, wanted.Out);
    std::vector<std::string> direct = {"stats", input.string()};
    direct.insert(direct.end(), options.begin(), options.end());
    const test::Outcome fromSheet = test::RunCommand(direct);
    EXPECT_EQ(fromSheet.Status, 0) << fromSheet.Err;
    EXPECT_EQ(fromSheet.Out, wanted.Out);
}

class ImportFixture : public testing::TestWithParam<fs::path> {};

TEST_P(ImportFixture, ImportsToTheExpectedDocumentWithTheSameStatistics) {
    const fs::path folder = GetParam();
    ExpectImportedAsExpected(FileStartingWith(folder, "input"),
                             FileStartingWith(folder, "expected"), Options(folder));
}

INSTANTIATE_TEST_SUITE_P(Spreadsheets, ImportFixture, testing::ValuesIn(CaseFolders()), CaseName);

// The class of the README's example, as a teacher keeps it in Excel and saves it as CSV.
TEST(ImportExamples, TheExampleClassImportsToTheExampleDocument) {
    const fs::path examples = TAVIRO_EXAMPLES_DIR;
    for (const char* sheet : {"contoh.csv", "contoh.xlsx"}) {
        SCOPED_TRACE(sheet);
        ExpectImportedAsExpected(examples / sheet, examples / "contoh.tav", {});
    }
    // The README's command with every column named.
    ExpectImportedAsExpected(examples / "contoh.xlsx", examples / "contoh.tav",
                             {"--sheet", "Kelas XI IPA 1", "--number-column", "A", "--name-column",
                              "B", "--answer-columns", "C:AF"});
}

} // namespace
} // namespace taviro
