// The menu's long operations (opening, "Olah Semua Otomatis", the score windows) cancelled by the
// user at any of their cancellation points: no message, no window, and the document, its name, the
// preview's lines and the menu as they were.
#include "core/session.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "support/grid_cells.h"
#include "support/test_files.h"
#include "views/analyzer_windows.h"
#include "views/edit_data_mentah.h"
#include "views/utama.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace taviro {
namespace {

using test::BothKinds;

// The fake user, who clicks "Batal" at the CancelAt-th step reported through any progress the
// logic starts (0: never); a shown window refreshes itself as the GUI's does.
class CancellingUser : public test::FakeUserInterface {
public:
    int CancelAt = 0;
    int Steps = 0;
    std::vector<std::string> Titles;
    // Progresses started and not yet ended: an operation ends its progress before what follows.
    int Running = 0;

    int RunningAtPreview = -1;
    void ShowPreview() override {
        RunningAtPreview = Running;
        FakeUserInterface::ShowPreview();
    }

    std::unique_ptr<Progress> StartProgress(const std::string& title) override {
        Titles.push_back(title);
        return std::make_unique<Reporter>(*this);
    }

private:
    class Reporter : public Progress {
    public:
        explicit Reporter(CancellingUser& user) : user_(user) { ++user_.Running; }
        ~Reporter() override { --user_.Running; }
        Reporter(const Reporter&) = delete;
        Reporter& operator=(const Reporter&) = delete;
        void Stage(std::string_view, std::int64_t) override {}
        void Step(std::int64_t) override {
            if (++user_.Steps == user_.CancelAt) {
                throw OperationCancelled();
            }
        }
        bool MayCancel() const override { return true; }

    private:
        CancellingUser& user_;
    };
};

struct Analyzer {
    explicit Analyzer(AnalyzerKind kind)
        : session(kind), windows(session, ui), utama(session, ui, windows),
          editor(session, ui, windows.Preview) {
        hooks.push_back(utama.OnSetUpGrid.Connect([this] { editor.SetUpGrid(); }));
        hooks.push_back(utama.OnLoadGridFromData.Connect(
            [this](Progress& progress) { editor.LoadGridFromData(progress); }));
        ui.OnShowWindow = [this](Window window) {
            if (AnalysisWindow* logic = windows.Find(window)) {
                logic->RefreshView();
            }
            if (window == Window::EditDataMentah) {
                ++editorShown;
            }
        };
    }
    CancellingUser ui;
    Session session;
    AnalyzerWindows windows;
    TFUtama utama;
    TFEditDatamEntah editor;
    std::vector<Connection> hooks;
    test::TempFolder folder;
    int editorShown = 0;

    std::string Document() {
        session.dmSave().Engine.WriteCopy(folder.File("salinan"));
        return test::ReadFile(folder.File("salinan"));
    }
};

struct MenuOperation {
    const char* Name;
    std::function<void(Analyzer&)> Prepare;
    std::function<void(Analyzer&)> Run;
};

// The bundled example document of the analyzer's kind, whose whole analysis has no part that
// fails, under the name (the kind's extension added).
std::string Copy(Analyzer& analyzer, const std::string& name) {
    const std::filesystem::path example =
        std::filesystem::path(TAVIRO_EXAMPLES_DIR) /
        (analyzer.session.Kind() == AnalyzerKind::PilihanGanda ? "contoh.tav" : "contoh.tur");
    const std::filesystem::path target =
        analyzer.folder.Path() / (name + example.extension().string());
    std::filesystem::copy_file(example, target);
    return target.string();
}

const std::vector<MenuOperation>& Operations() {
    static const std::vector<MenuOperation> operations = {
        {"Baca File over a new document",
         [](Analyzer& a) {
             a.session.NewDocument(2, 3, 4);
             a.utama.UpdateMenu();
         },
         [](Analyzer& a) { a.utama.OpenDocument(Copy(a, "lain")); }},
        // The editor's grid of the open document is filled anew within the open's progress.
        {"Baca File over an open document",
         [](Analyzer& a) {
             a.utama.OpenDocument(Copy(a, "kelas"));
             a.session.DataMentah().GetJawaban(0).Nama = "Zed";
             a.editor.LoadGridFromData();
             a.editor.GoToAnswer(1, 1);
         },
         [](Analyzer& a) { a.utama.OpenDocument(Copy(a, "lain")); }},
        {"Olah Semua Otomatis",
         [](Analyzer& a) {
             a.utama.OpenDocument(Copy(a, "kelas"));
             a.windows.Preview.MCetak = {"LAPORAN SEBELUMNYA", "baris kedua"};
         },
         [](Analyzer& a) { a.utama.LinkClick(MenuLink::LOlahSemua); }},
        {"Penyekoran Data",
         [](Analyzer& a) {
             a.utama.OpenDocument(Copy(a, "kelas"));
             a.session.DataMentah().IsNeedRecalc = true;
             a.utama.UpdateMenu();
         },
         [](Analyzer& a) { a.utama.LinkClick(MenuLink::LPenyekoran); }},
    };
    return operations;
}

TEST(CancelledMenuOperations, LeaveEverythingAsItWas) {
    for (const AnalyzerKind kind : BothKinds()) {
        for (const MenuOperation& operation : Operations()) {
            SCOPED_TRACE(std::string(test::KindName(kind)) + ", " + operation.Name);
            int points = 0;
            {
                Analyzer analyzer(kind);
                operation.Prepare(analyzer);
                analyzer.ui.Steps = 0;
                operation.Run(analyzer);
                points = analyzer.ui.Steps;
                EXPECT_TRUE(analyzer.ui.Errors.empty()) << analyzer.ui.Errors.front();
            }
            ASSERT_GT(points, 0);
            for (int cancelAt = 1; cancelAt <= points; ++cancelAt) {
                SCOPED_TRACE("cancelled at step " + std::to_string(cancelAt));
                Analyzer analyzer(kind);
                operation.Prepare(analyzer);
                const std::string document = analyzer.Document();
                const std::string name = analyzer.session.Global().FileName;
                const MemoLines preview = analyzer.windows.Preview.MCetak;
                const auto links = analyzer.utama.LinkStates();
                const int editorShown = analyzer.editorShown;
                const bool needRescoring = analyzer.session.DataMentah().IsNeedRecalc;
                const auto grid = test::GridCells(analyzer.editor.SG);
                const GridCell cursor = analyzer.editor.CurrentCell();
                const std::string subjects = analyzer.editor.LJumSubyek;

                analyzer.ui.Steps = 0;
                analyzer.ui.CancelAt = cancelAt;
                operation.Run(analyzer);

                EXPECT_EQ(analyzer.Document(), document);
                EXPECT_EQ(analyzer.session.Global().FileName, name);
                EXPECT_EQ(analyzer.utama.LNamaFile, name);
                EXPECT_EQ(analyzer.windows.Preview.MCetak, preview);
                EXPECT_EQ(analyzer.utama.LinkStates(), links);
                EXPECT_EQ(analyzer.session.DataMentah().IsNeedRecalc, needRescoring);
                EXPECT_EQ(analyzer.editorShown, editorShown);
                EXPECT_EQ(test::GridCells(analyzer.editor.SG), grid);
                EXPECT_EQ(analyzer.editor.CurrentCell(), cursor);
                EXPECT_EQ(analyzer.editor.LJumSubyek, subjects);
                EXPECT_TRUE(analyzer.ui.Errors.empty()) << analyzer.ui.Errors.front();
                EXPECT_TRUE(analyzer.ui.Messages.empty());
                EXPECT_EQ(analyzer.ui.PreviewsShown, 0);
                EXPECT_EQ(analyzer.ui.Running, 0);
            }
        }
    }
}

// The preview comes only after the operation's progress has gone, and each operation tells the
// user what it does.
TEST(CancelledMenuOperations, EachOperationTitlesItsProgressAndEndsItBeforeThePreview) {
    Analyzer analyzer(AnalyzerKind::PilihanGanda);
    analyzer.utama.OpenDocument(Copy(analyzer, "kelas"));
    analyzer.session.DataMentah().IsNeedRecalc = true;
    analyzer.ui.Titles.clear();
    analyzer.utama.LinkClick(MenuLink::LOlahSemua);
    EXPECT_EQ(analyzer.ui.RunningAtPreview, 0);
    EXPECT_EQ(analyzer.ui.PreviewsShown, 1);
    ASSERT_FALSE(analyzer.ui.Titles.empty());
    EXPECT_EQ(analyzer.ui.Titles.front(), "Olah Semua Otomatis");
    EXPECT_FALSE(analyzer.windows.Preview.MCetak.empty());
}

} // namespace
} // namespace taviro
