#include "core/session.h"
#include "core/taviro_error.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "support/test_files.h"
#include "views/analyzer_windows.h"
#include "views/window_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace taviro {
namespace {

using testing::HasSubstr;

class WindowExportTest : public testing::Test {
protected:
    WindowExportTest() : session(AnalyzerKind::PilihanGanda), windows(session, ui) {
        session.OpenDocument(test::ExampleDocument(AnalyzerKind::PilihanGanda));
        windows.DocumentOpened();
    }

    AnalysisWindow& Window(taviro::Window id) { return *windows.Find(id); }

    Session session;
    test::FakeUserInterface ui;
    AnalyzerWindows windows;
    test::TempFolder folder;
};

TEST_F(WindowExportTest, EveryWindowGivesItsGridsWithItsFiguresAbove) {
    struct Case {
        taviro::Window Id;
        std::vector<std::string> Names;
        std::vector<std::string> FirstCaptions;
    };
    const Case cases[] = {
        {Window::Skor, {"Skor"}, {"Rata2=", "Standar Deviasi"}},
        {Window::ReliabilitasTes,
         {"Reliabilitas"},
         {"Rata2=", "Simpang Baku=", "KorelasiXY=", "Reliabilitas Tes ="}},
        {Window::UnggulAsor, {"Kelompok Unggul", "Kelompok Asor"}, {}},
        {Window::KorelasiButir, {"Korelasi Butir"}, {"Jml Subyek=", "Butir Soal ="}},
    };
    for (const Case& c : cases) {
        AnalysisWindow& window = Window(c.Id);
        window.RefreshView();
        const std::vector<ExportSheet> sheets = WindowSheets(window);
        ASSERT_EQ(sheets.size(), c.Names.size());
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            EXPECT_EQ(sheets[i].Name, c.Names[i]);
            EXPECT_EQ(sheets[i].Grid, &window.Grid(static_cast<int>(i)));
            std::vector<std::string> captions;
            for (const ExportValue& value : sheets[i].Values) {
                captions.push_back(value.Caption);
            }
            EXPECT_EQ(captions, i == 0 ? c.FirstCaptions : std::vector<std::string>{});
        }
    }
    const std::vector<ExportSheet> reliabilitas = WindowSheets(Window(Window::ReliabilitasTes));
    EXPECT_EQ(reliabilitas.front().Values.back().Text, "0.67");
}

TEST_F(WindowExportTest, EksporWritesTheFileThatTheUserChooses) {
    AnalysisWindow& window = Window(Window::KorelasiButir);
    window.RefreshView();
    const std::vector<ExportSheet> sheets = WindowSheets(window);
    struct Case {
        std::string Chosen;
        std::string Written;
        bool Csv;
    };
    const Case cases[] = {
        {folder.File("korelasi.csv"), folder.File("korelasi.csv"), true},
        {folder.File("korelasi.CSV"), folder.File("korelasi.CSV"), true},
        {folder.File("korelasi.xlsx"), folder.File("korelasi.xlsx"), false},
        {folder.File("korelasi"), folder.File("korelasi.xlsx"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chosen);
        std::filesystem::remove(c.Written);
        ui.ExportFiles = {c.Chosen};
        window.Ekspor();
        ASSERT_TRUE(std::filesystem::exists(c.Written));
        const std::string written = test::ReadFile(c.Written);
        if (c.Csv) {
            EXPECT_EQ(written, SheetsCsv(sheets, '.'));
        } else {
            EXPECT_EQ(written.substr(0, 2), "PK") << "a zip archive";
        }
    }
    // The document's name and the sheet's are proposed.
    EXPECT_EQ(ui.ProposedExportNames.front(), "input - Korelasi Butir.xlsx");
    EXPECT_TRUE(ui.Errors.empty());
}

TEST_F(WindowExportTest, ACancelledOrRefusedEksporChangesNothing) {
    AnalysisWindow& window = Window(Window::Skor);
    window.RefreshView();
    const std::string old = folder.File("lama.xlsx");
    test::WriteFile(old, "isi lama");
    const std::vector<std::filesystem::path> before = {old};

    ui.ExportFiles.clear();
    window.Ekspor();
    EXPECT_EQ(ui.ProposedExportNames.size(), 1U);

    struct Case {
        std::string Chosen;
        std::string Message;
    };
    const Case cases[] = {
        {folder.File("hasil.ods"), "Berkas \"" + folder.File("hasil.ods") +
                                       "\" tidak dapat ditulis: ekspor hanya ke berkas .xlsx atau "
                                       ".csv."},
        {folder.File("tidak-ada/hasil.xlsx"),
         "Berkas \"" + folder.File("tidak-ada/hasil.xlsx") + "\" tidak dapat ditulis: "},
    };
    for (const Case& c : cases) {
        ui.ExportFiles = {c.Chosen};
        try {
            window.Ekspor();
            ADD_FAILURE() << c.Chosen << " written";
        } catch (const TaviroError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(c.Message));
        }
    }
    std::vector<std::filesystem::path> after;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        after.push_back(entry.path());
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(test::ReadFile(old), "isi lama");
}

TEST(WindowExport, AllSheetsRefreshesEveryWindowInTheMenusOrder) {
    for (const AnalyzerKind kind : test::BothKinds()) {
        SCOPED_TRACE(test::KindName(kind));
        Session session(kind);
        session.OpenDocument(std::string(TAVIRO_EXAMPLES_DIR) +
                             (kind == AnalyzerKind::PilihanGanda ? "/contoh.tav" : "/contoh.tur"));
        test::FakeUserInterface ui;
        AnalyzerWindows windows(session, ui);
        std::vector<FailedSheet> failed;
        const std::vector<ExportSheet> sheets = AllSheets(windows, failed);
        EXPECT_TRUE(failed.empty());
        std::size_t sheet = 0;
        for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
            for (int grid = 0; grid < entry.Logic->GridCount(); ++grid, ++sheet) {
                ASSERT_LT(sheet, sheets.size());
                EXPECT_EQ(sheets[sheet].Grid, &entry.Logic->Grid(grid));
                // Refreshed: the last data row is filled.
                const TextGrid& shown = *sheets[sheet].Grid;
                EXPECT_GT(shown.RowCount(), shown.FixedRows) << sheets[sheet].Name;
                EXPECT_FALSE(shown.Cell(shown.RowCount() - 1, 1).empty()) << sheets[sheet].Name;
            }
        }
        EXPECT_EQ(sheet, sheets.size());
        EXPECT_TRUE(ui.Errors.empty());
    }
}

TEST(WindowExport, MatchesSheetNamesAndFormatsAsAPersonWritesThem) {
    EXPECT_TRUE(SheetNameMatches("Daya Pembeda", "daya-pembeda"));
    EXPECT_TRUE(SheetNameMatches("Daya Pembeda", "DAYA_PEMBEDA"));
    EXPECT_TRUE(SheetNameMatches("Kel. Unggul & Asor", "kelunggulasor"));
    EXPECT_FALSE(SheetNameMatches("Daya Pembeda", "pembeda"));
    const std::vector<std::pair<std::string, std::optional<ExportFormat>>> formats = {
        {"a.xlsx", ExportFormat::Xlsx}, {"A.XLSX", ExportFormat::Xlsx},
        {"a.csv", ExportFormat::Csv},   {"a.Csv", ExportFormat::Csv},
        {"a.xls", std::nullopt},        {"csv", std::nullopt},
        {"a.xlsx.bak", std::nullopt},   {"", std::nullopt},
    };
    for (const auto& [path, format] : formats) {
        EXPECT_EQ(ExportFormatOf(path), format) << path;
    }
}

} // namespace
} // namespace taviro
