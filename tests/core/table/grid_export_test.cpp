#include "core/table/grid_export.h"

#include "core/taviro_error.h"
#include "support/test_files.h"
#include "support/workbook_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace taviro {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;

// A grid as a result window fills it: one heading row, the fixed column of sequence numbers.
TextGrid Grid(const std::vector<std::vector<std::string>>& rows) {
    TextGrid grid;
    grid.FixedRows = 1;
    grid.FixedCols = 1;
    grid.SetSize(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        grid.SetCells(static_cast<int>(r), 0, rows[r]);
    }
    return grid;
}

const TextGrid Pembeda = Grid({
    {"No", "Nama", "Indeks DP (%)", "Skor"},
    {"1", "Siregar, Lukman", "  72,73", "25"},
    {"2", "Ani \"Ana\"", "   NAN", "1,5E-7"},
    {"3", "007", "    0,00", ""},
});

TEST(GridExport, WritesCsvWithDotDecimalsQuotingAndTheSheetNamesOfSeveralTables) {
    const std::array<ExportSheet, 1> one = {{{"Daya Pembeda", {{"Rata2=", "1"}}, &Pembeda}}};
    EXPECT_EQ(SheetsCsv(one, ','), "No,Nama,Indeks DP (%),Skor\r\n"
                                   "1,\"Siregar, Lukman\",72.73,25\r\n"
                                   "2,\"Ani \"\"Ana\"\"\",NAN,1.5E-7\r\n"
                                   "3,007,0.00,\r\n");

    const TextGrid small = Grid({{"No", "Nama"}, {"1", "Budi"}});
    const std::array<ExportSheet, 2> two = {
        {{"Kelompok Unggul", {}, &small}, {"Kelompok Asor", {}, &small}}};
    EXPECT_EQ(SheetsCsv(two, '.'), "Kelompok Unggul\r\nNo,Nama\r\n1,Budi\r\n"
                                   "\r\n"
                                   "Kelompok Asor\r\nNo,Nama\r\n1,Budi\r\n");

    test::TempFolder folder;
    WriteCsv(folder.File("hasil.csv"), one, ',');
    EXPECT_EQ(test::ReadFile(folder.File("hasil.csv")), SheetsCsv(one, ','));
}

TEST(GridExport, WritesAWorkbookThatAnotherReaderReadsAsShown) {
    test::TempFolder folder;
    const std::string path = folder.File("hasil.xlsx");
    const std::array<ExportSheet, 1> sheets = {
        {{"Daya Pembeda", {{"Jml Subyek=", "3"}, {"Butir Soal =", "30"}}, &Pembeda}}};
    WriteXlsx(path, sheets, ',');

    const Json book = test::ReadWorkbook(path);
    ASSERT_TRUE(book.is_array()) << book;
    ASSERT_EQ(book.size(), 1U);
    const Json& sheet = book[0];
    EXPECT_EQ(sheet["name"], "Daya Pembeda");
    // Two figures and an empty row above the grid; the heading row and the fixed column stay in
    // view.
    EXPECT_EQ(sheet["freeze"], "B5");
    const Json& rows = sheet["rows"];
    EXPECT_EQ(rows[0][0]["v"], "Jml Subyek");
    EXPECT_EQ(rows[0][1]["v"], 3);
    EXPECT_EQ(rows[1][0]["v"], "Butir Soal");
    EXPECT_TRUE(rows[2][0].is_null());

    struct Cell {
        int Row;
        int Col;
        Json Value;
        std::string Type;
        std::string Format;
        bool Bold;
    };
    const Cell cells[] = {
        {3, 0, "No", "str", "General", true},
        {3, 2, "Indeks DP (%)", "str", "General", true},
        {4, 0, 1, "int", "0", true},
        {4, 1, "Siregar, Lukman", "str", "General", false},
        {4, 2, 72.73, "float", "0.00", false},
        {4, 3, 25, "int", "0", false},
        {5, 2, "NAN", "str", "General", false},
        {5, 3, 1.5e-7, "float", "0.00E+00", false},
        {6, 1, "007", "str", "General", false},
        {6, 2, 0, "int", "0.00", false},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "row " << c.Row << ", column " << c.Col);
        const Json& cell = rows[static_cast<std::size_t>(c.Row)][static_cast<std::size_t>(c.Col)];
        ASSERT_TRUE(cell.is_object()) << cell;
        if (c.Value.is_number()) {
            EXPECT_DOUBLE_EQ(cell["v"].get<double>(), c.Value.get<double>());
        } else {
            EXPECT_EQ(cell["v"], c.Value);
        }
        EXPECT_EQ(cell["t"], c.Type);
        EXPECT_EQ(cell["f"], c.Format);
        EXPECT_EQ(cell["b"], c.Bold);
    }
    EXPECT_TRUE(rows[6][3].is_null());
}

TEST(GridExport, KeepsEveryTextAndSheetNameWithinWhatXlsxAllows) {
    const std::string longName(40000, 'x');
    const TextGrid names = Grid({
        {"No", "Nama"},
        {"1", "Ren\xE9"},        // a byte of another code page
        {"2", "tab\x01kontrol"}, // a control character, which XML cannot hold
        {"3", "N\xC3\xA9ng \xF0\x9F\x98\x80"},
        {"4", longName},
    });
    const std::array<ExportSheet, 3> sheets = {{{"Skor/Nilai [akhir]: *?", {}, &names},
                                                {"Korelasi Skor Butir dg Skor Total", {}, &names},
                                                {"Korelasi Skor Butir dg Skor Total", {}, &names}}};
    test::TempFolder folder;
    const std::string path = folder.File("nama.xlsx");
    WriteXlsx(path, sheets, '.');

    const Json book = test::ReadWorkbook(path);
    ASSERT_TRUE(book.is_array()) << book;
    std::vector<std::string> sheetNames;
    for (const Json& sheet : book) {
        sheetNames.push_back(sheet["name"]);
    }
    EXPECT_EQ(sheetNames,
              (std::vector<std::string>{"Skor-Nilai -akhir-- --", "Korelasi Skor Butir dg Skor Tot",
                                        "Korelasi Skor Butir dg Skor (2)"}));
    const Json& rows = book[0]["rows"];
    EXPECT_EQ(rows[1][1]["v"], "Ren\xEF\xBF\xBD");
    EXPECT_EQ(rows[2][1]["v"], "tab\xEF\xBF\xBDkontrol");
    EXPECT_EQ(rows[3][1]["v"], "N\xC3\xA9ng \xF0\x9F\x98\x80");
    EXPECT_EQ(rows[4][1]["v"].get<std::string>(), std::string(32767, 'x'));
}

TEST(GridExport, RefusesWhatDoesNotFitOrCannotBeWrittenAndKeepsTheOldFile) {
    TextGrid wide;
    wide.SetSize(2, static_cast<int>(XlsxMaxCols) + 1);
    const std::array<ExportSheet, 1> tooWide = {{{"Skor", {}, &wide}}};
    const std::array<ExportSheet, 1> fine = {{{"Skor", {}, &Pembeda}}};

    test::TempFolder folder;
    const std::string old = folder.File("lama.xlsx");
    test::WriteFile(old, "isi lama");
    struct Case {
        std::string Path;
        std::span<const ExportSheet> Sheets;
        std::string Message;
    };
    const Case cases[] = {
        {old, tooWide,
         "Lembar \"Skor\" berisi 16385 kolom, lebih dari 16384 kolom yang dapat dimuat satu "
         "lembar XLSX. Ekspor tabel itu ke CSV."},
        {folder.File("tidak-ada/hasil.xlsx"), fine, "tidak dapat ditulis"},
        {folder.Path().string(), fine, "tidak dapat ditulis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        try {
            WriteXlsx(c.Path, c.Sheets, '.');
            ADD_FAILURE() << "written";
        } catch (const TaviroError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.Message));
        }
        if (c.Path != old) {
            try {
                WriteCsv(c.Path, c.Sheets, '.');
                ADD_FAILURE() << "written as CSV";
            } catch (const TaviroError& error) {
                EXPECT_THAT(error.what(), HasSubstr(c.Message));
            }
        }
        EXPECT_EQ(test::ReadFile(old), "isi lama");
    }
}

} // namespace
} // namespace taviro
