#include "core/session.h"
#include "gui/editor_window.h"
#include "gui/grid_view.h"
#include "result_windows_fixture.h"
#include "support/fake_user_interface.h"
#include "support/grid_cells.h"
#include "views/memo_cetak.h"
#include "views/window_export.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro::gui {
namespace {

using test::FakeUserInterface;
using Cells = std::vector<std::vector<std::string>>;

// The editor window of an empty multiple-choice document of three subjects and three items, four
// options, shown, with a scripted user interface.
class PasteWindowTest : public testing::Test {
protected:
    PasteWindowTest()
        : session(AnalyzerKind::PilihanGanda), logic(session, ui, preview),
          window(logic, ui, session.Global()) {
        session.Global().FileName = "/data/ujian.tav";
        session.Global().FileVersion = "4.0.2";
        TDataMentah& data = session.DataMentah();
        data.Clear();
        data.JumSubyek = 3;
        data.JumButir = 3;
        data.JumPilihan = 4;
        logic.SetUpGrid();
        data.IsChanged = false;
        window.show();
    }

    const GridModel& Model() { return window.Grid().Model(); }
    QString Shown(int col, int row) { return Model().data(Model().IndexOf(row, col)).toString(); }
    void Click(int col, int row) {
        const QModelIndex index = Model().IndexOf(row, col);
        window.Grid().scrollTo(index);
        QTest::mouseClick(window.Grid().viewport(), Qt::LeftButton, {},
                          window.Grid().visualRect(index).center());
    }
    void PasteWithCtrlV(int col, int row, const QString& text) {
        Click(col, row);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&window.Grid(), Qt::Key_V, Qt::ControlModifier);
    }

    Session session;
    FakeUserInterface ui;
    TFMemoCetak preview;
    TFEditDatamEntah logic;
    EditorWindow window;
};

TEST_F(PasteWindowTest, AValidBlockLandsAndAnInvalidOneChangesNothing) {
    // As a spreadsheet copies two rows of number, name and three answers.
    PasteWithCtrlV(1, 3, "11\tAni Lestari\ta\tb\tc\r\n12\tBudi\td\t*\t\r\n");
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Shown(1, 3), "11");
    EXPECT_EQ(Shown(2, 3), "Ani Lestari");
    EXPECT_EQ(Shown(5, 3), "c");
    EXPECT_EQ(Shown(2, 4), "Budi");
    EXPECT_EQ(Shown(4, 4), "*");
    EXPECT_EQ(Shown(5, 4), "");
    EXPECT_TRUE(session.DataMentah().IsChanged);

    const Cells before = test::GridCells(logic.SG);
    session.DataMentah().IsChanged = false;
    PasteWithCtrlV(3, 3, "a\te\tb\nc\td\tx\n");
    ASSERT_EQ(ui.Messages.size(), 1U);
    EXPECT_EQ(ui.Beeps, 1);
    EXPECT_NE(ui.Messages.front(),
              "Data yang dimasukkan salah!, data yang valid adalah huruf a sd d");
    EXPECT_EQ(ui.Messages.front().rfind("Blok yang ditempel tidak dimasukkan: 2 sel tidak valid: "
                                        "subyek 1 butir 2 \"e\", subyek 2 butir 3 \"x\".",
                                        0),
              0U)
        << ui.Messages.front();
    EXPECT_EQ(test::GridCells(logic.SG), before);
    EXPECT_EQ(Shown(4, 3), "b");
    EXPECT_FALSE(session.DataMentah().IsChanged);
}

TEST_F(PasteWindowTest, ABlockPastTheLastSubjectAddsTheSubjectsWhenTheUserAgrees) {
    ui.YesNoAnswers = {true};
    PasteWithCtrlV(2, 5, "Citra\ta\nDodi\tb\n");
    EXPECT_EQ(ui.Questions.size(), 1U);
    EXPECT_EQ(window.LJumSubyek->text(), "4");
    EXPECT_EQ(Model().rowCount(), 5);
    EXPECT_EQ(Shown(2, 6), "Dodi");
    EXPECT_EQ(Shown(3, 6), "b");
}

TEST_F(PasteWindowTest, CtrlCCopiesTheSelectedBlockAsShown) {
    PasteWithCtrlV(2, 3, "Ani\ta\tb\nBudi\tc\td\n");
    GridView& grid = window.Grid();
    const QModelIndex from = Model().IndexOf(3, 2);
    const QModelIndex to = Model().IndexOf(4, 4);
    grid.selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
    QApplication::clipboard()->clear();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Ani\ta\tb\nBudi\tc\td");
    // Copying changes nothing.
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Shown(2, 3), "Ani");
}

TEST(ResultWindowClipboard, CtrlCCopiesWithTheHeadingsWhenWholeColumnsAreSelected) {
    test::WindowsUnderTest under(AnalyzerKind::PilihanGanda, test::KelasTav);
    // Scored first, as the menu asks.
    under.Show(Window::Skor);
    under.Show(Window::TingkatKesukaran, [](ResultWindow& window) {
        GridView& grid = window.Grid();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        const QString all = QApplication::clipboard()->text();
        const QStringList lines = all.split('\n');
        ASSERT_EQ(lines.size(), 5) << all.toStdString();
        EXPECT_EQ(lines[0], "No Butir Baru\tNo Butir Asli\tJml Betul\tTkt. Kesukaran(%)\tTafsiran");
        EXPECT_TRUE(lines[1].startsWith("1\t1\t")) << lines[1].toStdString();

        const GridModel& model = grid.Model();
        grid.selectionModel()->select(QItemSelection(model.index(1, 1), model.index(2, 2)),
                                      QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(),
                  lines[2].section('\t', 2, 3) + "\n" + lines[3].section('\t', 2, 3));
    });
}

TEST(ResultWindowEkspor, TheButtonWritesTheWindowsGridToTheChosenFile) {
    test::WindowsUnderTest under(AnalyzerKind::PilihanGanda, test::KelasTav);
    const std::string csv = under.folder.File("kesukaran.csv");
    under.fake.ExportFiles = {csv, under.folder.File("kesukaran.pdf")};
    std::string expected;
    under.Show(Window::Skor);
    under.Show(Window::TingkatKesukaran, [&](ResultWindow& window) {
        auto* button = window.ExportButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Ekspor");
        QTest::mouseClick(button, Qt::LeftButton);
        expected = SheetsCsv(WindowSheets(*under.windows.Find(Window::TingkatKesukaran)), '.');
        // A refused name: its message, and the window stays.
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(under.fake.ProposedExportNames,
              (std::vector<std::string>{"kelas - Tingkat Kesukaran.xlsx",
                                        "kelas - Tingkat Kesukaran.xlsx"}));
    EXPECT_EQ(test::ReadFile(csv), expected);
    EXPECT_EQ(expected.substr(0, expected.find('\r')),
              "No Butir Baru,No Butir Asli,Jml Betul,Tkt. Kesukaran(%),Tafsiran");
    ASSERT_EQ(under.fake.Errors.size(), 1U) << under.fake.Errors.front();
    EXPECT_NE(under.fake.Errors.front().find("ekspor hanya ke berkas .xlsx atau .csv"),
              std::string::npos);
}

} // namespace
} // namespace taviro::gui
