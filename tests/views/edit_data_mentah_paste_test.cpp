#include "edit_data_mentah_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro::test {
namespace {

using Grid = std::vector<std::vector<std::string>>;

const std::string OldTypingMessage =
    "Data yang dimasukkan salah!, data yang valid adalah huruf a sd d";
const std::string ChoiceRule = "Jawaban yang valid adalah satu huruf a sd d atau bintang untuk "
                               "setiap butir (sel kosong berarti tidak dijawab).";
const std::string EssayRule =
    "Skor yang valid adalah angka dan bintang (sel kosong berarti tidak dijawab).";

// Three subjects (rows 3-5), three items (columns 3-5), four options.
class PasteTest : public EditorTest {
protected:
    PasteTest() { Empty(3, 3, 4); }

    Grid AllCells() const { return GridCells(editor.SG); }

    // Pastes at the cell, counting the edits that the paste makes.
    void PasteAt(int col, int row, const std::string& text) {
        Click(col, row);
        const Connection counting = editor.Events.Edited.Connect([this] { ++edits; });
        editor.PasteClipboard(text);
    }

    int edits = 0;
};

class EssayPasteTest : public EssayEditorTest {
protected:
    EssayPasteTest() { Empty(2, 3); }
};

TEST_F(PasteTest, AValidBlockLandsFromTheCurrentCellAsOneEdit) {
    PasteAt(1, 3, "11\tAni Lestari\ta\tB\t*\r\n12\t Budi \t\tc\td\r\n");
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_TRUE(ui.Questions.empty());
    EXPECT_EQ(ui.Beeps, 0);
    EXPECT_EQ(Row(3, 1), (Cells{"11", "Ani Lestari", "a", "B", "*"}));
    EXPECT_EQ(Row(4, 1), (Cells{"12", "Budi", "", "c", "d"}));
    EXPECT_EQ(Row(5, 1), (Cells{"3", "", "", "", ""}));
    EXPECT_EQ(editor.CurrentCell(), (GridCell{1, 3}));
    EXPECT_TRUE(Changed());
    EXPECT_EQ(edits, 1);

    editor.SaveGridToData();
    EXPECT_EQ(Data().GetJawaban(0).Jwb, "aB*");
    EXPECT_EQ(Data().GetJawaban(1).Jwb, "#cd");
    EXPECT_EQ(Data().GetJawaban(1).Nama, "Budi");
}

TEST_F(PasteTest, TheKeyRowTakesAnswersAndLeavesItsLabels) {
    const std::vector<std::string> blocks = {"\tKUNCI\ta\tb\tc\n", "\t\ta\tb\tc",
                                             "\t Nama Subyek | Kunci ->\ta\tb\tc"};
    for (const std::string& block : blocks) {
        SCOPED_TRACE(block);
        Empty(3, 3, 4);
        PasteAt(1, 2, block);
        EXPECT_TRUE(ui.Messages.empty()) << ui.Messages.front();
        EXPECT_EQ(Row(2, 1), (Cells{"", " Nama Subyek | Kunci ->", "a", "b", "c"}));
    }
}

TEST_F(PasteTest, AnyInvalidCellRefusesTheWholeBlockNamingTheFirstOnes) {
    struct Case {
        GridCell At;
        std::string Block;
        std::string Message;
    };
    const std::string refused = "Blok yang ditempel tidak dimasukkan: ";
    const Case cases[] = {
        {{3, 3},
         "a\tx\tb\ne\tab\tc\n",
         refused +
             "3 sel tidak valid: subyek 1 butir 2 \"x\", subyek 2 butir 1 \"e\", subyek 2 "
             "butir 2 \"ab\". " +
             ChoiceRule},
        {{3, 2},
         "1\t2\t3\n4\t5\t6\n7\t8\t9\n",
         refused +
             "9 sel tidak valid: kunci butir 1 \"1\", kunci butir 2 \"2\", kunci butir 3 "
             "\"3\", subyek 1 butir 1 \"4\", subyek 1 butir 2 \"5\" dan 4 sel lainnya. " +
             ChoiceRule},
        {{1, 2},
         "0\tKUNCI\ta",
         refused + "1 sel tidak valid: kunci nomor \"0\". " + ChoiceRule +
             " Nomor dan nama pada baris kunci tidak bisa diedit."},
        {{2, 3},
         "\"Ani\nLestari\"\ta\nBudi\tb",
         refused + "1 sel tidak valid: subyek 1 nama \"Ani\nLestari\". " + ChoiceRule +
             " Nomor dan nama subyek tidak boleh berisi baris baru atau tab."},
        {{3, 3},
         "a\tb\tc\na\tb\n",
         refused + "barisnya tidak sama panjang (baris 1 berisi 3 sel, baris 2 berisi 2 sel)."},
        {{4, 3},
         "a\tb\tc\n",
         refused + "blok itu 3 kolom, sedangkan dari sel yang dipilih sampai kolom terakhir hanya "
                   "ada 2 kolom."},
        // Checked before any question about subjects to add.
        {{3, 5}, "a\nb\nz\n", refused + "1 sel tidak valid: subyek 5 butir 1 \"z\". " + ChoiceRule},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Block);
        Empty(3, 3, 4);
        editor.SG.SetCell(3, 2, "Ani");
        Data().IsChanged = false;
        const Grid before = AllCells();
        ui.Messages.clear();
        ui.Beeps = 0;
        PasteAt(c.At.Col, c.At.Row, c.Block);
        EXPECT_EQ(ui.Messages, (Cells{c.Message}));
        EXPECT_NE(ui.Messages.front(), OldTypingMessage);
        EXPECT_EQ(ui.Beeps, 1);
        EXPECT_TRUE(ui.Questions.empty());
        EXPECT_EQ(AllCells(), before);
        EXPECT_EQ(Data().JumSubyek, 3);
        EXPECT_FALSE(Changed());
        EXPECT_EQ(edits, 0);
        EXPECT_EQ(editor.CurrentCell(), c.At);
    }
}

TEST_F(PasteTest, ABlockPastTheLastSubjectAsksToAddTheSubjects) {
    const std::string block = "Ani\ta\nBudi\tb\nCitra\tc\nDodi\td\n";
    const std::string question = "Blok yang ditempel berisi 4 baris dan melewati subyek terakhir. "
                                 "Tambahkan 2 subyek baru? Jika tidak, tidak ada yang ditempel.";

    ui.YesNoAnswers = {false};
    const Grid before = AllCells();
    PasteAt(2, 4, block);
    EXPECT_EQ(ui.Questions, (Cells{question}));
    EXPECT_EQ(AllCells(), before);
    EXPECT_EQ(Data().JumSubyek, 3);
    EXPECT_FALSE(Changed());
    EXPECT_EQ(edits, 0);

    ui.Questions.clear();
    ui.YesNoAnswers = {true};
    PasteAt(2, 4, block);
    EXPECT_EQ(ui.Questions, (Cells{question}));
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Data().JumSubyek, 5);
    EXPECT_EQ(editor.LJumSubyek, "5");
    EXPECT_EQ(editor.SG.RowCount(), 8);
    EXPECT_EQ(Column(2), (Cells{"", "Ani", "Budi", "Citra", "Dodi"}));
    EXPECT_EQ(Column(3), (Cells{"", "a", "b", "c", "d"}));
    // The new subjects are numbered as "Tambah Subyek" numbers them.
    EXPECT_EQ(Row(6, 0), (Cells{"4", "4", "Citra", "c", "", ""}));
    EXPECT_EQ(Row(7, 0), (Cells{"5", "5", "Dodi", "d", "", ""}));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(editor.CurrentCell(), (GridCell{2, 4}));
}

TEST_F(PasteTest, TheTextOfOneCellGoesInAsACellPaste) {
    struct Case {
        std::string Text;
        std::string After;
        Cells Messages;
    };
    const Case cases[] = {
        {"b\r\n", "b", {}},
        {"x", "", {OldTypingMessage}},
        {"bc", "b", {std::string(TFEditDatamEntah::OneAnswerMessage)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Empty(3, 3, 4);
        ui.Messages.clear();
        PasteAt(4, 4, c.Text);
        EXPECT_EQ(Cell(4, 4), c.After);
        EXPECT_EQ(ui.Messages, c.Messages);
    }
}

TEST_F(EssayPasteTest, ScoresFollowTheEssayGridsRules) {
    // Under a comma region neither separator can be typed into a score (the rows join the scores
    // with commas); a point region takes "2.5", as typing does.
    session.Global().DecimalSeparator = ',';
    Click(3, 2);
    editor.PasteClipboard("10\t20\t15\n8\t*\t\n");
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Row(2, 3), (Cells{"10", "20", "15"}));
    EXPECT_EQ(Row(3, 3), (Cells{"8", "*", ""}));

    const Grid before = GridCells(editor.SG);
    editor.PasteClipboard("1,5\t2.5\tx\n");
    EXPECT_EQ(ui.Messages,
              (Cells{"Blok yang ditempel tidak dimasukkan: 3 sel tidak valid: skor ideal butir 1 "
                     "\"1,5\", skor ideal butir 2 \"2.5\", skor ideal butir 3 \"x\". " +
                     EssayRule}));
    EXPECT_EQ(GridCells(editor.SG), before);
}

} // namespace
} // namespace taviro::test
