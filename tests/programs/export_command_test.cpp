#include "support/olah_runner.h"
#include "support/test_files.h"
#include "support/workbook_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace taviro {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;

const std::string Examples = TAVIRO_EXAMPLES_DIR;
const std::string Reports = (test::FixturesDir() / "reports").string();

// The largest difference between a shown number and the value it was rounded from: half a unit
// of the last decimal that the cell's number format shows.
double Tolerance(const Json& cell) {
    const std::string format = cell["f"];
    const std::size_t point = format.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    return 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

void ExpectShows(const Json& cell, const Json& value) {
    if (value.is_null()) {
        ASSERT_TRUE(cell.is_object());
        EXPECT_EQ(cell["v"], "NAN");
        return;
    }
    ASSERT_TRUE(cell.is_object()) << "empty where " << value << " was computed";
    ASSERT_TRUE(cell["v"].is_number()) << cell << " is not a number";
    EXPECT_NEAR(cell["v"].get<double>(), value.get<double>(), Tolerance(cell)) << cell;
}

// The row and column of the bold cell holding the heading; {-1, -1} when there is none.
std::pair<int, int> FindHeading(const Json& rows, const std::string& heading) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Json& cell = rows[r][c];
            if (cell.is_object() && cell["v"] == heading && cell["b"] == true) {
                return {static_cast<int>(r), static_cast<int>(c)};
            }
        }
    }
    return {-1, -1};
}

const std::vector<std::string> PilihanGandaSheets = {"Skor",
                                                     "Skor Dibobot",
                                                     "Reliabilitas",
                                                     "Kelompok Unggul",
                                                     "Kelompok Asor",
                                                     "Daya Pembeda",
                                                     "Tingkat Kesukaran",
                                                     "Korelasi Butir",
                                                     "Kualitas Pengecoh",
                                                     "Rekap Analisis Butir",
                                                     "Analisis Lanjut"};
const std::vector<std::string> UraianSheets = {
    "Skor",           "Reliabilitas",         "Kelompok Unggul",
    "Kelompok Asor",  "Daya Pembeda",         "Tingkat Kesukaran",
    "Korelasi Butir", "Rekap Analisis Butir", "Analisis Lanjut"};

struct ExportCase {
    std::string Document;
    std::string Separator;
    std::vector<std::string> Sheets;
};

class OlahExportWorkbook : public testing::TestWithParam<ExportCase> {};

// Exports the document and computes its stats, then checks that every sheet shows the numbers of
// the stats as the window shows them.
TEST_P(OlahExportWorkbook, HoldsTheNumbersOfStatsInSheetsNamedInIndonesian) {
    const std::string& document = GetParam().Document;
    const std::string& separator = GetParam().Separator;
    test::TempFolder folder;
    const std::string path = folder.File("hasil.xlsx");
    const test::Outcome exported =
        test::RunCommand({"export", document, path, "--decimal-separator", separator});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    const test::Outcome stats = test::RunCommand({"stats", document});
    ASSERT_EQ(stats.Status, 0) << stats.Err;
    const Json json = Json::parse(stats.Out);
    const bool essay = json["kind"] == "uraian";
    const Json book = test::ReadWorkbook(path);
    ASSERT_TRUE(book.is_array()) << book;
    std::vector<std::string> names;
    for (const Json& sheet : book) {
        names.push_back(sheet["name"]);
    }
    EXPECT_EQ(names, GetParam().Sheets);
    // Two figures, an empty row, two heading rows; the fixed column.
    EXPECT_EQ(test::Sheet(book, "Skor")["freeze"], "B6");
    EXPECT_EQ(test::Sheet(book, "Kelompok Unggul")["freeze"], "B3");

    // Every subject's score, found by the subject number.
    const Json skor = test::Sheet(book, "Skor");
    ASSERT_TRUE(skor.is_object());
    std::map<std::string, Json> scoreCells;
    for (const Json& row : skor["rows"]) {
        if (row.size() > 3 && row[0].is_object() && row[0]["t"] == "int") {
            const Json& number = row[1]["v"];
            scoreCells[number.is_string() ? number.get<std::string>() : number.dump()] = row[3];
        }
    }
    const Json& subjects = json["TDataSkor"]["Items"];
    ASSERT_EQ(scoreCells.size(), subjects.size());
    for (const Json& subject : subjects) {
        SCOPED_TRACE(subject["Nama"].get<std::string>());
        ExpectShows(scoreCells[subject["NoSubyek"].get<std::string>()], subject["SkorAkhir"]);
    }

    // The figures above the reliability grid.
    const Json reliabilitas = test::Sheet(book, "Reliabilitas");
    ASSERT_TRUE(reliabilitas.is_object());
    const Json& figures = reliabilitas["rows"];
    ASSERT_EQ(figures[2][0]["v"], "KorelasiXY");
    ExpectShows(figures[2][1], json["TDataReliabilitas"]["KorelasiXY"]);
    ASSERT_EQ(figures[3][0]["v"], "Reliabilitas Tes");
    ExpectShows(figures[3][1], json["TDataReliabilitas"]["Reliabilitas"]);

    // One row per item under the column's heading, in the items' order.
    struct ItemColumn {
        std::string Sheet;
        std::string Heading;
        std::string Class;
        std::string Field;
    };
    std::vector<ItemColumn> columns = {
        {"Tingkat Kesukaran", "Tkt. Kesukaran(%)", "TDataKesukaran", "TingkatKesukaran"},
        {"Korelasi Butir", "Korelasi", "TDataKorelasiButir", "Korelasi"}};
    if (essay) {
        columns.push_back({"Daya Pembeda", "Rata2Un", "TDataUnggulAsor", "Rata2Un"});
        columns.push_back({"Daya Pembeda", "SB Gab", "TDataUnggulAsor", "SBGab"});
    } else {
        columns.push_back({"Daya Pembeda", "Indeks DP (%)", "TDataPembeda", "IndeksDP"});
    }
    for (const ItemColumn& column : columns) {
        SCOPED_TRACE(column.Sheet + ": " + column.Heading);
        const Json sheet = test::Sheet(book, column.Sheet);
        ASSERT_TRUE(sheet.is_object());
        const auto [headingRow, col] = FindHeading(sheet["rows"], column.Heading);
        ASSERT_GE(headingRow, 0);
        const Json& items = json[column.Class]["Items"];
        ASSERT_EQ(sheet["rows"].size(), headingRow + 1 + items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "item " << i + 1);
            ExpectShows(sheet["rows"][headingRow + 1 + i][static_cast<std::size_t>(col)],
                        items[i][column.Field]);
        }
    }
}

// Numbers shown with a decimal comma are numbers all the same.
INSTANTIATE_TEST_SUITE_P(
    Documents, OlahExportWorkbook,
    testing::Values(ExportCase{Examples + "/contoh.tav", ".", PilihanGandaSheets},
                    ExportCase{Examples + "/contoh.tur", ".", UraianSheets},
                    ExportCase{Reports + "/pilihan-ganda-koma/input.tav", ",", PilihanGandaSheets},
                    ExportCase{Reports + "/uraian-koma/input.tur", ",", UraianSheets}));

TEST(OlahExport, WritesOneTableAsCsv) {
    test::TempFolder folder;
    const std::string path = folder.File("dp.csv");
    const test::Outcome outcome =
        test::RunCommand({"export", Examples + "/contoh.tav", path, "--table", "daya-pembeda"});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
    const std::string csv = test::ReadFile(path);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "No Butir Baru,No Butir Asli,Kel. Atas,Kel. Bawah,Beda,Indeks DP (%)");
    EXPECT_THAT(csv, HasSubstr("\r\n1,1,9,1,8,72.73\r\n"));
    // A heading and one row per item.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 31);
}

// Four essay subjects who all left item 2 blank: the groups cannot be described.
const char* const BlankItemTur = R"(<?xml version="1.0"?>
<TAVIRO file_version="2.0.1">
  <Data_Mentah>
    <Kunci>10,10</Kunci><JumSubyek>4</JumSubyek><JumButir>2</JumButir><JumPilihan>0</JumPilihan>
    <IsNeedRecalc>-1</IsNeedRecalc><NoButir><NOBTR>1</NOBTR><NOBTR>2</NOBTR></NoButir>
    <Jawaban>
      <JumItem>4</JumItem>
      <Subyek><Nama>Ani</Nama><NoSubyek>1</NoSubyek><Jwb>8,#</Jwb></Subyek>
      <Subyek><Nama>Budi</Nama><NoSubyek>2</NoSubyek><Jwb>6,#</Jwb></Subyek>
      <Subyek><Nama>Citra</Nama><NoSubyek>3</NoSubyek><Jwb>4,#</Jwb></Subyek>
      <Subyek><Nama>Dodi</Nama><NoSubyek>4</NoSubyek><Jwb>2,#</Jwb></Subyek>
    </Jawaban>
  </Data_Mentah>
  <Data_Skor>
    <Rata2>0</Rata2><SD>0</SD><IsUrutkanBerdSkor>0</IsUrutkanBerdSkor><JumButir>0</JumButir>
    <BobotBetul>1</BobotBetul><BobotSalah>0</BobotSalah><Kunci></Kunci><MaxSkor></MaxSkor>
    <MinSkor></MinSkor><NoButir></NoButir><Skor><JumItem>0</JumItem></Skor>
  </Data_Skor>
</TAVIRO>
)";

TEST(OlahExport, LeavesOutTheTablesThatCannotBeComputedAndSaysSo) {
    test::TempFolder folder;
    const std::string document = folder.File("kosong.tur");
    test::WriteFile(document, BlankItemTur);
    const std::string path = folder.File("hasil.xlsx");
    const test::Outcome outcome = test::RunCommand({"export", document, path});
    EXPECT_EQ(outcome.Status, 3);
    EXPECT_EQ(outcome.Err,
              "Berkas \"" + path +
                  "\" ditulis tanpa tabel yang tidak dapat dihitung: Kelompok "
                  "Unggul, Kelompok Asor, Daya Pembeda, Rekap Analisis Butir, Analisis Lanjut.\n");
    const Json book = test::ReadWorkbook(path);
    ASSERT_TRUE(book.is_array()) << book;
    EXPECT_EQ(book.size(), 4U);

    const test::Outcome table =
        test::RunCommand({"export", document, folder.File("ku.csv"), "--table", "Kelompok Unggul"});
    EXPECT_EQ(table.Status, 1);
    EXPECT_THAT(table.Err,
                HasSubstr("Tabel \"Kelompok Unggul\" tidak dapat dihitung: Rata-rata dan "
                          "simpang baku butir ke-2"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("ku.csv")));
}

TEST(OlahExport, RefusesAWrongRequestWithOneMessageAndWritesNothing) {
    test::TempFolder folder;
    const std::string old = folder.File("lama.csv");
    test::WriteFile(old, "isi lama");
    const std::string names =
        "Tabel yang ada: Skor, Skor Dibobot, Reliabilitas, Kelompok Unggul, Kelompok Asor, Daya "
        "Pembeda, Tingkat Kesukaran, Korelasi Butir, Kualitas Pengecoh, Rekap Analisis Butir, "
        "Analisis Lanjut.\n";
    struct Case {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const std::string tav = Examples + "/contoh.tav";
    const Case cases[] = {
        {{tav, folder.File("hasil.ods")},
         "Berkas tujuan \"" + folder.File("hasil.ods") + "\" harus berakhiran .xlsx atau .csv.\n"},
        {{tav, old},
         "Berkas CSV memuat satu tabel: sebutkan tabelnya dengan --table, misalnya --table "
         "\"Analisis Lanjut\". " +
             names},
        {{tav, old, "--table", "Nilai Akhir"}, "Tabel \"Nilai Akhir\" tidak ada. " + names},
        {{tav, folder.File("tidak-ada/hasil.xlsx")},
         "Berkas \"" + folder.File("tidak-ada/hasil.xlsx") + "\" tidak dapat ditulis: "},
        {{folder.File("tidak-ada.tav"), old, "--table", "skor"},
         "Berkas \"" + folder.File("tidak-ada.tav") + "\" tidak dapat dibaca"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.Arguments;
        arguments.insert(arguments.begin(), "export");
        const test::Outcome outcome = test::RunCommand(arguments);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_THAT(outcome.Err, testing::StartsWith(c.Message));
        EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1) << outcome.Err;
        EXPECT_EQ(outcome.Out, "");
    }
    EXPECT_EQ(test::ReadFile(old), "isi lama");
    EXPECT_FALSE(std::filesystem::exists(folder.File("hasil.ods")));
}

} // namespace
} // namespace taviro
