#include "views/analisis_lanjut.h"

#include "core/analysis/data_analisis_lanjut.h"
#include "core/session.h"
#include "support/fake_user_interface.h"
#include "support/grid_cells.h"
#include "support/test_files.h"
#include "views/batas_keputusan.h"
#include "views/memo_cetak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace taviro {
namespace {

// Eight subjects, six items labelled 1, 2, 3, 5, 6, 7, four options, key "cadbba". Item 1 is
// right for everybody; item 3's key "d" draws one of the weakest while "b" draws the best.
// Discrimination: 0, 100, -50, 100, 100, 50.
class TFAnalisisLanjutTest : public ::testing::Test {
protected:
    Session session{AnalyzerKind::PilihanGanda};
    test::FakeUserInterface ui;
    TFMemoCetak preview;
    TFAnalisisLanjut window{session, ui, preview};

    void SetUp() override {
        session.OpenDocument(
            (test::FixturesDir() / "reports" / "pilihan-ganda-titik" / "input.tav").string());
        session.DataSkor().ScoreAll(session.DataMentah(), session.AnalButirSoal());
    }
    std::vector<std::string> Verdicts() const {
        std::vector<std::string> verdicts;
        for (int row = 1; row < window.SG.RowCount(); ++row) {
            verdicts.emplace_back(window.SG.Cell(row, 9));
        }
        return verdicts;
    }
};

TEST_F(TFAnalisisLanjutTest, ShowsTheTestFiguresAndARowPerItem) {
    window.RefreshView();
    EXPECT_EQ(window.LJumSubyek, "8");
    EXPECT_EQ(window.LButirSoal, "6");
    EXPECT_EQ(window.LAlpha, "0.489");
    EXPECT_EQ(window.LKR20, "0.489");
    EXPECT_EQ(window.LKR21, "0.223");
    EXPECT_EQ(window.LSEM, "0.97");
    EXPECT_EQ(window.LBatasDiterima, "40");
    EXPECT_EQ(window.LBatasDitolak, "20");
    EXPECT_EQ(test::RowCells(window.SG, 0),
              (std::vector<std::string>{"Btr Baru", "Btr Asli", "P", "r pbis", "r it-sisa", "r bis",
                                        "Alpha jk dihapus", "p-nilai", "D(%)", "Keputusan",
                                        "Periksa Kunci", "r a", "r b", "r c", "r d", "r *"}));
    ASSERT_EQ(window.SG.RowCount(), 7);
    EXPECT_EQ(
        test::RowCells(window.SG, 1),
        (std::vector<std::string>{"1", "1", "1.000", " NAN", " NAN", " NAN", "0.510", "   NAN",
                                  "0.00", "Ditolak", "-", " NAN", " NAN", " NAN", " NAN", " NAN"}));
    EXPECT_EQ(test::RowCells(window.SG, 3),
              (std::vector<std::string>{"3", "3", "0.125", "-0.335", "-0.535", "-0.538", "0.723",
                                        "0.4170", "-50.00", "Ditolak", "YA", "0.127", "0.398",
                                        "0.261", "-0.335", " NAN"}));
    EXPECT_EQ(Verdicts(), (std::vector<std::string>{"Ditolak", "Diterima", "Ditolak", "Diterima",
                                                    "Diterima", "Diterima"}));
}

TEST_F(TFAnalisisLanjutTest, RowsToRejectOrReviseAndKeysToCheckStandOut) {
    window.RefreshView();
    // Item 3 is rejected and its key must be checked; item 2 is accepted.
    EXPECT_EQ(window.Role(0, 3, 9), CellRole::Red);
    EXPECT_EQ(window.Role(0, 3, 10), CellRole::Red);
    EXPECT_EQ(window.Role(0, 3, 2), CellRole::Emphasised);
    EXPECT_EQ(window.Role(0, 2, 2), CellRole::Normal);
    EXPECT_EQ(window.Role(0, 2, 10), CellRole::Normal);
    EXPECT_EQ(window.Role(0, 0, 3), CellRole::Heading);
    EXPECT_EQ(window.Role(0, 2, 0), CellRole::Heading);
    // Bands 60/50 put item 7 (D = 50) to revise.
    TDataAnalisisLanjut& lanjut = *session.Find<TDataAnalisisLanjut>();
    lanjut.BatasDiterima = 60;
    lanjut.BatasDitolak = 50;
    lanjut.SetNeedRecalc(true);
    window.RefreshView();
    EXPECT_EQ(window.SG.Cell(6, 9), "Direvisi");
    EXPECT_EQ(window.Role(0, 6, 9), CellRole::Yellow);
    EXPECT_EQ(window.Role(0, 6, 4), CellRole::Yellow);
}

struct BandCase {
    const char* Name;
    char Separator;
    // The texts typed, each pair followed by OK; "Batal" after the last refused pair.
    std::vector<std::pair<std::string, std::string>> Typed;
    std::string Diterima;
    std::string Ditolak;
    std::vector<std::string> Verdicts;
    std::vector<std::string> Messages;
};

void PrintTo(const BandCase& c, std::ostream* out) {
    *out << c.Name;
}

const std::vector<std::string> DefaultVerdicts = {"Ditolak",  "Diterima", "Ditolak",
                                                  "Diterima", "Diterima", "Diterima"};

std::vector<BandCase> BandCases() {
    return {
        {"NewBandsChangeTheVerdicts",
         '.',
         {{"60", "50"}},
         "60",
         "50",
         {"Ditolak", "Diterima", "Ditolak", "Diterima", "Diterima", "Direvisi"},
         {}},
        {"NotANumberKeepsTheDialogOpenThenBatalChangesNothing",
         '.',
         {{"abc", "20"}},
         "40",
         "20",
         DefaultVerdicts,
         {std::string(TFBatasKeputusan::DiterimaErrorMessage)}},
        {"BothWrongTellBoth",
         '.',
         {{"", "x"}},
         "40",
         "20",
         DefaultVerdicts,
         {std::string(TFBatasKeputusan::DiterimaErrorMessage),
          std::string(TFBatasKeputusan::DitolakErrorMessage)}},
        {"RejectionAboveAcceptanceIsRefusedThenCorrected",
         '.',
         {{"30", "35"}, {"30", "0"}},
         "30",
         "0",
         {"Direvisi", "Diterima", "Ditolak", "Diterima", "Diterima", "Diterima"},
         {"Batas ditolak tidak boleh lebih besar daripada batas diterima"}},
        {"OutsideZeroToHundredIsRefused",
         '.',
         {{"101", "20"}, {"40", "-1"}},
         "40",
         "20",
         DefaultVerdicts,
         {"Batas diterima harus bilangan dari 0 sampai 100 (persen daya pembeda)",
          "Batas ditolak harus bilangan dari 0 sampai 100 (persen daya pembeda)"}},
        {"DecimalCommaOfTheRegion",
         ',',
         {{"50,5", "0"}},
         "50,5",
         "0",
         {"Direvisi", "Diterima", "Ditolak", "Diterima", "Diterima", "Direvisi"},
         {}},
    };
}

class BandDialogCases : public TFAnalisisLanjutTest,
                        public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandDialogCases, ChangeTheBandsOnlyWhenAcceptedWithUsableNumbers) {
    const BandCase& c = GetParam();
    session.Global().DecimalSeparator = c.Separator;
    window.RefreshView();
    ui.OnBatasKeputusanDialog = [&](TFBatasKeputusan& dialog) {
        // The current bands are shown first.
        EXPECT_EQ(dialog.EBatasDiterima, "40");
        EXPECT_EQ(dialog.EBatasDitolak, "20");
        for (const auto& [diterima, ditolak] : c.Typed) {
            dialog.EBatasDiterima = diterima;
            dialog.EBatasDitolak = ditolak;
            if (dialog.FormClose()) {
                return true;
            }
        }
        dialog.BatalClick();
        EXPECT_TRUE(dialog.FormClose());
        return false;
    };
    window.UbahBatasClick();
    EXPECT_EQ(ui.BatasKeputusanDialogsShown, 1);
    EXPECT_EQ(window.LBatasDiterima, c.Diterima);
    EXPECT_EQ(window.LBatasDitolak, c.Ditolak);
    EXPECT_EQ(Verdicts(), c.Verdicts);
    EXPECT_EQ(ui.Messages, c.Messages);
    // The report and the stats read the same bands.
    window.PrintReport(true);
    const auto line = std::find(preview.MCetak.begin(), preview.MCetak.end(),
                                "Batas Diterima= " + c.Diterima + " %");
    EXPECT_NE(line, preview.MCetak.end());
}

INSTANTIATE_TEST_SUITE_P(TFAnalisisLanjut, BandDialogCases, ::testing::ValuesIn(BandCases()),
                         [](const ::testing::TestParamInfo<BandCase>& test) {
                             return std::string(test.param.Name);
                         });

TEST(TFAnalisisLanjutEssayTest, HasNoBiserialNorOptionsAndReportsItsConventions) {
    Session session{AnalyzerKind::Uraian};
    test::FakeUserInterface ui;
    TFMemoCetak preview;
    TFAnalisisLanjut window{session, ui, preview};
    session.Global().DecimalSeparator = ',';
    session.OpenDocument((test::FixturesDir() / "reports" / "uraian-koma" / "input.tur").string());
    session.DataSkor().ScoreAll(session.DataMentah(), session.AnalButirSoal(), ',');
    window.RefreshView();
    EXPECT_EQ(test::RowCells(window.SG, 0),
              (std::vector<std::string>{"Btr Baru", "Btr Asli", "P", "r pbis", "r it-sisa",
                                        "Alpha jk dihapus", "p-nilai", "D(%)", "Keputusan"}));
    std::vector<std::string> names;
    for (const WindowLayout::Value& value : window.Layout().Values) {
        names.push_back(value.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LJumSubyek", "LButirSoal", "LAlpha", "LSEM",
                                               "LBatasDiterima", "LBatasDitolak"}));
    EXPECT_NE(window.LAlpha.find(','), std::string::npos) << window.LAlpha;
    window.PrintReport(true);
    const MemoLines& report = preview.MCetak;
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.front(), "ANALISIS LANJUT");
    for (const char* convention :
         {"- Skor butir = skor yang diberikan (butir kosong = 0); skor total = SkorAkhir.",
          "- Semua varians dan simpangan baku dibagi N - 1 (N = jumlah subyek).",
          "- D = daya pembeda (%) antara kelompok atas dan bawah, masing-masing 27 % subyek.",
          "- Diterima bila D >= 40, Direvisi bila 20 <= D < 40, Ditolak bila D < 20."}) {
        EXPECT_NE(std::find(report.begin(), report.end(), convention), report.end()) << convention;
    }
}

} // namespace
} // namespace taviro
