#include "core/import/spreadsheet_reader.h"
#include "core/taviro_error.h"
#include "support/test_files.h"
#include "support/zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows RowsOf(const CellTable& table) {
    Rows rows;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        rows.emplace_back();
        for (std::size_t column = 0; column < table.ColumnCount(row); ++column) {
            rows.back().emplace_back(table.Cell(row, column));
        }
    }
    return rows;
}

struct CsvCase {
    const char* Name;
    std::string Bytes;
    char Delimiter;
    Rows Expected;
    bool Noted = false;
};

TEST(CsvReader, ReadsWhatSpreadsheetProgramsWrite) {
    const std::vector<CsvCase> cases = {
        {"comma", "Ani,a,b\nBudi,c,d\n", 0, {{"Ani", "a", "b"}, {"Budi", "c", "d"}}},
        {"semicolon with BOM and CRLF",
         "\xEF\xBB\xBFNama;1\r\nAni;a\r\n",
         0,
         {{"Nama", "1"}, {"Ani", "a"}}},
        {"tab", "Ani\ta\tb\n", 0, {{"Ani", "a", "b"}}},
        {"semicolon wins over commas inside decimals",
         "Ani;2,5;3\nBudi;1,5;4\n",
         0,
         {{"Ani", "2,5", "3"}, {"Budi", "1,5", "4"}}},
        {"quoted delimiter, quotes and line break",
         "\"Ani, S.Pd.\",\"say \"\"hi\"\"\",\"a\nb\"\n",
         0,
         {{"Ani, S.Pd.", "say \"hi\"", "a\nb"}}},
        {"empty cells kept, blank lines and trailing rows dropped",
         "Ani,,b\n\n\nBudi,a,\n\n",
         0,
         {{"Ani", "", "b"}, {"Budi", "a", ""}}},
        {"delimiter given", "a;b,c\n", ',', {{"a;b", "c"}}},
        {"last line without line end", "Ani,a", 0, {{"Ani", "a"}}},
        {"Windows-1252", "Jos\xE9,\x80\n", 0, {{"Jos\xC3\xA9", "\xE2\x82\xAC"}}, true},
    };
    for (const CsvCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const CellTable table = ReadCsv(test.Bytes, test.Delimiter, "kelas.csv");
        EXPECT_EQ(RowsOf(table), test.Expected);
        EXPECT_EQ(table.Notes.size(), test.Noted ? 1U : 0U);
    }
}

TEST(XlsxReader, PlacesCellsByTheirReferenceAndChoosesTheSheet) {
    test::TempFolder folder;
    const std::string path = folder.File("kelas.xlsx");
    const std::string workbook =
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Catatan\" r:id=\"rId9\"/>"
        "<sheet name=\"Lembar1\" r:id=\"rId1\"/></sheets></workbook>";
    const std::string strings = "<sst><si><t>nol</t></si><si><t>satu</t></si></sst>";
    test::ZipParts parts = test::XlsxParts(
        "<row r=\"2\"><c r=\"A2\" t=\"b\"><v>0</v></c><c r=\"C2\" t=\"s\"><v>1</v></c></row>"
        "<x:row r=\"4\"><x:c><x:v>1.5</x:v></x:c><x:c t=\"e\"><x:v>#N/A</x:v></x:c></x:row>",
        strings);
    parts[0].second = workbook;
    test::WriteZip(path, parts);
    SpreadsheetOptions options;
    options.Sheet = "Lembar1";
    EXPECT_EQ(RowsOf(ReadSpreadsheet(path, options)),
              (Rows{{}, {"SALAH", "", "satu"}, {}, {"1.5", "#N/A"}}));
    options.Sheet = "Kelas 9";
    EXPECT_THROW(ReadSpreadsheet(path, options), TaviroError);

    // Cells or rows out of order are a damaged file, not answers to shift.
    for (const std::string rows :
         {"<row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>",
          "<row r=\"3\"><c r=\"A3\"><v>1</v></c></row><row r=\"2\"><c "
          "r=\"A2\"><v>2</v></c></row>"}) {
        test::WriteZip(path, test::XlsxParts(rows));
        EXPECT_THROW(ReadSpreadsheet(path), TaviroError) << rows;
    }
}

TEST(OdsReader, ExpandsRepeatsAndParagraphs) {
    test::TempFolder folder;
    const std::string path = folder.File("kelas.ods");
    test::WriteZip(
        path,
        test::OdsParts(
            "<table:table-header-rows><table:table-row><table:table-cell "
            "office:value-type=\"string\"><text:p>a<text:s text:c=\"2\"/>b</text:p><text:p>c"
            "</text:p></table:table-cell></table:table-row></table:table-header-rows>"
            "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
            "table:number-columns-repeated=\"2\"/><table:table-cell office:value-type=\"float\" "
            "office:value=\"0.1\"><text:p>0,1</text:p></table:table-cell></table:table-row>"));
    EXPECT_EQ(RowsOf(ReadSpreadsheet(path)), (Rows{{"a  b\nc"}, {"", "", "0.1"}, {"", "", "0.1"}}));
}

} // namespace
} // namespace taviro
