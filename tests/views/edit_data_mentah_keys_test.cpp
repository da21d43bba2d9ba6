/*
 * Drives the raw-data grid editor through the fixture's Click, PressKey, TypeText, Paste and
 * SaveGridToData helpers. Each test checks what a key, paste or arrow does to the cell text, the
 * cursor, the fake UI's message and beep records, and the document's change and recalc flags. The
 * tests show this grid layout: column 1 holds subject numbers, column 2 holds names and columns
 * 3-5 hold items. Row 2 is the key row and rows 3-5 are subjects. Multiple-choice cells take one
 * option letter or '*' and move on at once. Essay cells take digits, '*' and one regional decimal
 * point, and only Enter moves on.
 */
#include "edit_data_mentah_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro::test {
namespace {

// Refusal message for a choice cell when the document has four options; the last letter in it
// follows the option count, as TheMessageNamesTheLastOptionLetter checks with 1, 2 and 5 options.
const std::string ChoiceMessageD =
    "Data yang dimasukkan salah!, data yang valid adalah huruf a sd d";
const std::string EssayMessage =
    "Data yang dimasukkan salah!, data yang valid adalah angka dan bintang";
const std::string NotEditable = "Tidak bisa diedit";
// Shown when a choice cell would hold more than one letter; the cell is then cut back to its first
// letter.
const std::string OneAnswer = "Data masukan salah, hanya boleh satu jawaban untuk setiap soal";

// Three subjects (rows 3-5), three items (columns 3-5).
class KeysTest : public EditorTest {
protected:
    // The third argument is the option count, so a to d are answers and ChoiceMessageD is the
    // matching refusal.
    KeysTest() { Empty(3, 3, 4); }
};

class EssayKeysTest : public EssayEditorTest {
protected:
    // Essay documents take no option count, because scores are not letters; rows 2-5 and columns
    // 1-5 are laid out as in KeysTest.
    EssayKeysTest() { Empty(3, 3); }
};

TEST_F(KeysTest, RefusesCharactersOutsideTheOptionsWithBeepAndMessage) {
    // With 4 options the last letter is d; a blank, a digit, '#' and a letter with an accent are
    // no answers either.
    const std::vector<std::string> refused = {"e", "E", "z", "Z", " ", "1", "#", "-", "\xC3\xA9"};
    // Covers the key row, a middle answer cell and the last corner, so the refusal must hold for
    // key and answers alike.
    const GridCell cells[] = {{3, 2}, {4, 3}, {5, 5}};
    for (const GridCell& cell : cells) {
        for (const std::string& typed : refused) {
            SCOPED_TRACE(testing::Message()
                         << "'" << typed << "' at (" << cell.Col << ", " << cell.Row << ")");
            // Clearing the message and beep records each round lets every expectation count this
            // one keypress only.
            ui.Messages.clear();
            ui.Beeps = 0;
            Click(cell.Col, cell.Row);
            editor.PressKey(EditorKey::Char(typed));
            EXPECT_EQ(ui.Messages, (Cells{ChoiceMessageD}));
            EXPECT_EQ(ui.Beeps, 1);
            EXPECT_EQ(Cell(cell.Col, cell.Row), "");
            EXPECT_EQ(editor.CurrentCell(), cell);
            // A refused key must leave no pending move behind, or the next key release would step
            // the cursor away.
            EXPECT_FALSE(editor.AdvancePending);
            EXPECT_FALSE(Changed()) << "a refused key changes nothing";
            EXPECT_FALSE(Data().IsNeedRecalc);
        }
    }
}

TEST_F(KeysTest, TheMessageNamesTheLastOptionLetter) {
    // Pairs an option count with the letter the message must end on: one option allows only "a",
    // five allow up to "e".
    const std::pair<int, std::string> cases[] = {{1, "a"}, {2, "b"}, {5, "e"}};
    for (const auto& [options, letter] : cases) {
        Data().JumPilihan = options;
        ui.Messages.clear();
        Click(3, 3);
        editor.PressKey(EditorKey::Char("x"));
        EXPECT_EQ(
            ui.Messages,
            (Cells{"Data yang dimasukkan salah!, data yang valid adalah huruf a sd " + letter}));
    }
    // With five options the same 'E' that four options refused is now written.
    Data().JumPilihan = 5;
    editor.PressKey(EditorKey::Char("E"));
    EXPECT_EQ(Cell(3, 3), "E");
}

TEST_F(KeysTest, AcceptsOptionLettersInEitherCaseAndTheStarAndMovesOn) {
    // Upper and lower case are both kept as typed, not folded. Each accepted key moves one column
    // right, e.g. (4, 3) to (5, 3).
    for (const std::string typed : {"a", "d", "D", "A", "*"}) {
        SCOPED_TRACE(typed);
        // Resetting the grid gives each letter a blank cell and a cleared change flag.
        Empty(3, 3, 4);
        Click(4, 3);
        editor.PressKey(EditorKey::Char(typed));
        EXPECT_EQ(Cell(4, 3), typed);
        EXPECT_EQ(editor.CurrentCell(), (GridCell{5, 3}));
        EXPECT_FALSE(editor.AdvancePending);
        EXPECT_TRUE(ui.Messages.empty());
        EXPECT_EQ(ui.Beeps, 0);
        EXPECT_TRUE(Changed());
        EXPECT_TRUE(Data().IsNeedRecalc);
    }
}

// SGKeyPress only accepts the key (returns true) and notes AdvancePending. The move happens in
// SGKeyUp, after the cell editor has written the letter; PressKey does both steps in one call.
TEST_F(KeysTest, PressAloneNotesThePendingMoveAndReleaseMakesIt) {
    Click(3, 4);
    EXPECT_TRUE(editor.SGKeyPress(EditorKey::Char("b")));
    EXPECT_TRUE(editor.AdvancePending);
    EXPECT_EQ(editor.CurrentCell(), (GridCell{3, 4}));
    // The write the cell editor makes between key press and key release.
    editor.SetCellText({3, 4}, "b");
    editor.SGKeyUp();
    EXPECT_FALSE(editor.AdvancePending);
    EXPECT_EQ(editor.CurrentCell(), (GridCell{4, 4}));
    // 'q' lies outside a-d, so SGKeyPress refuses it and returns false.
    EXPECT_FALSE(editor.SGKeyPress(EditorKey::Char("q")));
}

TEST_F(KeysTest, TypingARowOfAnswersWrapsToTheNextSubjectsName) {
    Click(3, 3);
    // "abc" fills columns 3-5, and after the last item the cursor wraps to the name column of the
    // next row, (2, 4).
    editor.TypeText("abc");
    EXPECT_EQ(Row(3, 3), (Cells{"a", "b", "c"}));
    EXPECT_EQ(editor.CurrentCell(), (GridCell{2, 4}));
    // In the last row the cursor wraps to the name cell of the same row.
    Click(5, 5);
    editor.PressKey(EditorKey::Char("b"));
    EXPECT_EQ(editor.CurrentCell(), (GridCell{2, 5}));
    // The key row wraps to the first subject's name.
    Click(5, 2);
    editor.PressKey(EditorKey::Char("d"));
    EXPECT_EQ(editor.CurrentCell(), (GridCell{2, 3}));
    // Empty key cells are stored as '#', so only the third key "d" gives "##d". Jawaban index 0 is
    // grid row 3 and index 2 is row 5, whose only answer sits in the last item.
    editor.SaveGridToData();
    EXPECT_EQ(Data().Kunci, "##d");
    EXPECT_EQ(Data().GetJawaban(0).Jwb, "abc");
    EXPECT_EQ(Data().GetJawaban(2).Jwb, "##b");
}

struct EnterCase {
    GridCell From;
    GridCell To;
};

// Enter steps right only from the number and name columns and stays in key and answer cells. In
// every case it writes nothing yet still sets the change flag.
TEST_F(KeysTest, EnterMovesOnlyInTheNumberAndNameColumns) {
    const EnterCase cases[] = {
        {{1, 3}, {2, 3}}, {{2, 3}, {3, 3}}, {{2, 5}, {3, 5}}, // number and name: onwards
        {{3, 3}, {3, 3}}, {{5, 4}, {5, 4}}, {{4, 2}, {4, 2}}, // answers and key: stays
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.From.Col << ", " << c.From.Row << ")");
        // Cleared before each case so that Changed() reports this one Enter.
        Data().IsChanged = false;
        Click(c.From.Col, c.From.Row);
        const std::string before = Cell(c.From.Col, c.From.Row);
        editor.PressKey(KeyCode::Enter);
        EXPECT_EQ(editor.CurrentCell(), c.To);
        EXPECT_TRUE(Changed());
        EXPECT_EQ(Cell(c.From.Col, c.From.Row), before) << "Enter goes into no cell";
    }
    EXPECT_TRUE(ui.Messages.empty());
}

TEST_F(KeysTest, EnterInTheNameColumnWithoutItemsGoesToTheNextName) {
    // Two subjects and no items: no column follows the name, so Enter goes down a row, and on the
    // last row it stays.
    Empty(2, 0);
    Click(2, 3);
    editor.PressKey(KeyCode::Enter);
    EXPECT_EQ(editor.CurrentCell(), (GridCell{2, 4}));
    editor.PressKey(KeyCode::Enter);
    EXPECT_EQ(editor.CurrentCell(), (GridCell{2, 4}));
}

// Multi-digit scores do not move on by themselves, so Enter moves in every column. After the last
// item it wraps to the next name, e.g. (5, 3) to (2, 4); the key row's end goes to (2, 3) and the
// last row wraps to its own name.
TEST_F(EssayKeysTest, EnterMovesInEveryColumn) {
    const EnterCase cases[] = {
        {{1, 3}, {2, 3}}, {{2, 3}, {3, 3}}, {{3, 3}, {4, 3}}, {{5, 3}, {2, 4}},
        {{5, 5}, {2, 5}}, {{3, 2}, {4, 2}}, {{5, 2}, {2, 3}},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.From.Col << ", " << c.From.Row << ")");
        Data().IsChanged = false;
        Click(c.From.Col, c.From.Row);
        editor.PressKey(KeyCode::Enter);
        EXPECT_EQ(editor.CurrentCell(), c.To);
        EXPECT_TRUE(Changed());
    }
}

// Columns 1 and 2 of the key row are labels: each key gets NotEditable and a beep and leaves the
// cursor put, yet the change flag is still set.
TEST_F(KeysTest, TheKeyRowsLabelsRefuseEveryKeyButStillMarkTheDocument) {
    const std::string heading = Cell(2, 2);
    const EditorKey keys[] = {EditorKey::Char("x"), EditorKey::Char("a"), KeyCode::Enter,
                              KeyCode::Backspace, KeyCode::Delete};
    for (const GridCell cell : {GridCell{1, 2}, GridCell{2, 2}}) {
        for (const EditorKey& key : keys) {
            ui.Messages.clear();
            ui.Beeps = 0;
            Data().IsChanged = false;
            Click(cell.Col, cell.Row);
            editor.PressKey(key);
            EXPECT_EQ(ui.Messages, (Cells{NotEditable}));
            EXPECT_EQ(ui.Beeps, 1);
            EXPECT_TRUE(Changed());
            EXPECT_EQ(editor.CurrentCell(), cell);
        }
    }
    EXPECT_EQ(Cell(2, 2), heading);
    EXPECT_EQ(Cell(1, 2), "");
    // Nor does the cell editor write into them.
    editor.SetCellText({2, 2}, "x");
    EXPECT_EQ(Cell(2, 2), heading);
}

TEST_F(KeysTest, ASecondLetterInOneCellIsCutBackToTheFirst) {
    // Empty key, three items, four options, and one subject whose first answer is "a"; Open loads
    // it into the grid.
    Raw("", 3, 4, {{"Ani", "1", "a"}});
    Open();
    Click(3, 3);
    // Typing 'b' after 'a' would leave two letters in one cell, so the cell is cut back to "a" and
    // the cursor does not advance.
    editor.PressKey(EditorKey::Char("b"));
    EXPECT_EQ(ui.Messages, (Cells{OneAnswer}));
    EXPECT_EQ(ui.Beeps, 1);
    EXPECT_EQ(Cell(3, 3), "a");
    EXPECT_EQ(editor.CurrentCell(), (GridCell{3, 3})) << "stays on the corrected cell";
    EXPECT_FALSE(editor.AdvancePending);
    EXPECT_TRUE(Changed());
    // Backspace now takes the answer away without moving on.
    editor.PressKey(KeyCode::Backspace);
    EXPECT_EQ(Cell(3, 3), "");
    EXPECT_EQ(editor.CurrentCell(), (GridCell{3, 3}));
    EXPECT_EQ(ui.Messages.size(), 1U);
    editor.SaveGridToData();
    EXPECT_EQ(Data().GetJawaban(0).Jwb, "");
}

// Blanks around the letter are trimmed before the rule counts letters: " b " passes, while " cd "
// is cut to "c".
TEST_F(KeysTest, TheOneAnswerRuleReadsTheCellWithoutSurroundingBlanks) {
    Click(3, 3);
    editor.SetCellText({3, 3}, " b ");
    // SGKeyUp runs the one-answer check on whatever the cell editor wrote.
    editor.SGKeyUp();
    EXPECT_TRUE(ui.Messages.empty());
    editor.SetCellText({3, 3}, " cd ");
    editor.SGKeyUp();
    EXPECT_EQ(ui.Messages, (Cells{OneAnswer}));
    EXPECT_EQ(Cell(3, 3), "c");
}

// A single letter is taken and extra valid letters keep the first. Line ends and blanks are
// trimmed, and a filled cell keeps its old letter. Any invalid character rejects the whole paste,
// and an empty paste does nothing.
TEST_F(KeysTest, PastingChecksTheCharactersAndKeepsOneAnswer) {
    struct PasteCase {
        std::string Before;
        std::string Pasted;
        std::string After;
        Cells Messages;
    };
    const PasteCase cases[] = {
        {"", "b", "b", {}},
        {"", "bcd", "b", {OneAnswer}},
        {"", " c\r\n", "c", {}},
        {"a", "bc", "a", {OneAnswer}},
        {"", "x", "", {ChoiceMessageD}},
        {"", "ab1", "", {ChoiceMessageD}},
        {"", "", "", {}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE("\"" + c.Pasted + "\" into \"" + c.Before + "\"");
        Empty(3, 3, 4);
        // SG.SetCell writes straight into the grid, bypassing the editor's checks, to prepare the
        // Before content.
        editor.SG.SetCell(4, 4, c.Before);
        ui.Messages.clear();
        Click(1, 3);
        // Pasting moves the cursor from (1, 3) to the target cell and never beyond it.
        editor.Paste(c.Pasted, {4, 4});
        EXPECT_EQ(Cell(4, 4), c.After);
        EXPECT_EQ(ui.Messages, c.Messages);
        EXPECT_EQ(editor.CurrentCell(), (GridCell{4, 4})) << "a paste never moves on";
    }
}

TEST_F(KeysTest, PastingANameTakesAnyTextAndMarksTheDocument) {
    // Name cells trim surrounding blanks and the line end but check no characters.
    editor.Paste("  Siti Aminah\n", {2, 4});
    EXPECT_EQ(Cell(2, 4), "Siti Aminah");
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(ui.Messages.empty());
    editor.Paste("x", {2, 2});
    EXPECT_EQ(ui.Messages, (Cells{NotEditable}));
    EXPECT_EQ(Cell(2, 2), " Nama Subyek | Kunci ->");
}

TEST_F(KeysTest, NamesAndNumbersTakeAnyCharacter) {
    Click(2, 4);
    // Number and name columns take any character, including a two-byte accented letter, '#' and
    // digits. They are stored as Nama and NoSubyek of Jawaban 1, which is grid row 4.
    editor.TypeText("Siti 2-\xC3\xA9");
    Click(1, 4);
    editor.PressKey(KeyCode::Backspace);
    editor.TypeText("B#7");
    EXPECT_EQ(Cell(2, 4), "Siti 2-\xC3\xA9");
    EXPECT_EQ(Cell(1, 4), "B#7");
    EXPECT_TRUE(ui.Messages.empty());
    editor.SaveGridToData();
    EXPECT_EQ(Data().GetJawaban(1).Nama, "Siti 2-\xC3\xA9");
    EXPECT_EQ(Data().GetJawaban(1).NoSubyek, "B#7");
}

TEST_F(KeysTest, BackspaceTakesAWholeCharacterAway) {
    Click(2, 3);
    editor.TypeText("Jos\xC3\xA9");
    // The accented letter is two bytes, and Backspace takes both, leaving "Jos" rather than a
    // broken byte.
    editor.PressKey(KeyCode::Backspace);
    EXPECT_EQ(Cell(2, 3), "Jos");
}

TEST_F(KeysTest, DeleteEmptiesACellAndAlwaysCountsAsAChange) {
    Raw("", 2, 4, {{"Ani", "1", "ab"}});
    Open();
    Click(2, 3);
    // Delete sets the change flag without any typing, so FormClose writes the wiped name back into
    // the raw data.
    editor.PressKey(KeyCode::Delete);
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_TRUE(Changed()) << "a name wiped without typing must reach the raw data";
    editor.FormClose();
    EXPECT_EQ(Data().GetJawaban(0).Nama, "");

    Click(4, 3);
    // In an answer column, Delete empties the cell but does not advance.
    editor.PressKey(KeyCode::Delete);
    EXPECT_EQ(Cell(4, 3), "");
    EXPECT_EQ(editor.CurrentCell(), (GridCell{4, 3}));
}

struct ArrowCase {
    GridCell From;
    KeyCode Key;
    GridCell To;
    bool Marks;
};

// Moves stop at the grid edges: Up from the key row and Right or Down from (5, 5) stay put. The
// change and recalc flags follow the cell the cursor ends on. Ending in a key or answer column
// sets both, even when blocked; ending in columns 1-2 sets neither, e.g. Left from (3, 3) to (2,
// 3).
TEST_F(KeysTest, ArrowKeysMoveAndMarkTheDocumentInAnswerColumns) {
    const ArrowCase cases[] = {
        {{3, 3}, KeyCode::Right, {4, 3}, true},  {{4, 3}, KeyCode::Left, {3, 3}, true},
        {{3, 3}, KeyCode::Down, {3, 4}, true},   {{3, 3}, KeyCode::Up, {3, 2}, true},
        {{3, 2}, KeyCode::Up, {3, 2}, true},     {{5, 5}, KeyCode::Right, {5, 5}, true},
        {{5, 5}, KeyCode::Down, {5, 5}, true},   {{3, 3}, KeyCode::Left, {2, 3}, false},
        {{1, 3}, KeyCode::Right, {2, 3}, false}, {{1, 3}, KeyCode::Left, {1, 3}, false},
        {{2, 4}, KeyCode::Up, {2, 3}, false},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.From.Col << ", " << c.From.Row << ") key "
                                        << static_cast<int>(c.Key));
        Data().IsChanged = false;
        Data().IsNeedRecalc = false;
        Click(c.From.Col, c.From.Row);
        editor.PressKey(c.Key);
        EXPECT_EQ(editor.CurrentCell(), c.To);
        EXPECT_EQ(Changed(), c.Marks);
        EXPECT_EQ(Data().IsNeedRecalc, c.Marks);
    }
}

TEST_F(KeysTest, TabLeavesTheGridWithoutEffect) {
    Click(3, 3);
    // Tab neither moves the cursor nor marks the document.
    editor.PressKey(KeyCode::Tab);
    EXPECT_EQ(editor.CurrentCell(), (GridCell{3, 3}));
    EXPECT_FALSE(Changed());
}

TEST_F(KeysTest, AClickOutsideTheDataCellsLeavesTheCursor) {
    Click(4, 4);
    // Column 0, row 1, column 6 and row 6 lie outside the editable cells, so SetCurrentCell keeps
    // (4, 4).
    for (const GridCell cell : {GridCell{0, 3}, GridCell{3, 1}, GridCell{6, 3}, GridCell{3, 6}}) {
        editor.SetCurrentCell(cell);
        EXPECT_EQ(editor.CurrentCell(), (GridCell{4, 4}));
    }
}

TEST_F(EssayKeysTest, RefusesEverythingButDigitsAndTheStar) {
    // A region that writes decimals with ',': no decimal point can be typed (see below for '.').
    session.Global().DecimalSeparator = ',';
    for (const std::string typed : {"a", "A", ".", ",", " ", "-", "#"}) {
        SCOPED_TRACE(typed);
        ui.Messages.clear();
        ui.Beeps = 0;
        Click(4, 3);
        editor.PressKey(EditorKey::Char(typed));
        EXPECT_EQ(ui.Messages, (Cells{EssayMessage}));
        EXPECT_EQ(ui.Beeps, 1);
        EXPECT_EQ(Cell(4, 3), "");
        EXPECT_FALSE(Changed());
    }
}

// Scores with a decimal part are typed with the regional decimal point, one to a score; the
// other point stays refused, and the row reads back as the scoring reads it.
TEST_F(EssayKeysTest, ADecimalScoreTakesTheRegionalPointOnce) {
    // Region point, text typed, expected cell and expected message (empty for none).
    struct Case {
        char Point;
        std::string Typed;
        std::string Cell;
        std::string Message;
    };
    const std::string invalid(TFEditDatamEntah::EssayInvalidMessage);
    const std::string second(TFEditDatamEntah::SecondDecimalPointMessage);
    // With '.', a second point is refused with SecondDecimalPointMessage and "2,5" keeps only its
    // digits, giving "25". A ';' region accepts ';'. A ',' set without EssayPoint refuses ','.
    const std::vector<Case> cases = {
        {'.', "2.5", "2.5", ""},   {'.', "2.5.", "2.5", second}, {'.', "2,5", "25", invalid},
        {';', "7;25", "7;25", ""}, {';', "7.5", "75", invalid},  {',', "2,5", "25", invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed + " with " + std::string(1, c.Point));
        Empty(3, 3);
        session.Global().DecimalSeparator = c.Point;
        ui.Messages.clear();
        Click(3, 3);
        // TypeText feeds one character at a time, so a refused character drops out while the
        // digits after it still land.
        editor.TypeText(c.Typed);
        EXPECT_EQ(Cell(3, 3), c.Cell);
        EXPECT_EQ(ui.Messages, c.Message.empty() ? Cells{} : Cells{c.Message});
    }

    // Pasting follows the same rule.
    Empty(3, 3);
    session.Global().DecimalSeparator = '.';
    ui.Messages.clear();
    // Two points in one pasted score reject the whole paste, and the cell stays empty.
    editor.Paste("1.2.3", GridCell{3, 3});
    EXPECT_EQ(Cell(3, 3), "");
    EXPECT_EQ(ui.Messages, Cells{second});
    editor.Paste("1.25", GridCell{3, 3});
    EXPECT_EQ(Cell(3, 3), "1.25");

    // What was typed is scored as a decimal.
    Click(3, 2);
    // '\r' acts as Enter: ideal scores of 5 are typed into the three key cells, leaving subject
    // row 3 with 1.25 in item 1 only.
    editor.TypeText("5\r5\r5");
    editor.SaveGridToData();
    // Marks the data as needing recalculation before ScoreAll scores it with '.'.
    Data().IsNeedRecalc = true;
    session.DataSkor().ScoreAll(Data(), session.AnalButirSoal(), '.');
    EXPECT_DOUBLE_EQ(session.DataSkor().GetItem(0).SkorAkhir, 1.25);
}

// What the program sets up for a region: its decimal separator, and the point the essay rows keep.
void UseRegion(Session& session, char separator) {
    session.Global().DecimalSeparator = separator;
    // The region's separator and the point the essay rows keep are set together, unlike the tests
    // above that set only the separator.
    session.Global().EssayPoint = EssayPointFor(separator);
}

// As the program sets it up, a region that writes decimals with ',' types them with ',' and with
// '.', which cannot mean anything else inside one score; the cell shows ',', the row keeps '.',
// as a document from a '.' region holds it. A '.' region keeps refusing ',', which is the rows'
// own separator there.
TEST_F(EssayKeysTest, TheProgramsRegionTypesDecimalsWithItsOwnPoint) {
    struct Case {
        char Region;
        std::string Typed;
        std::string Cell;
        std::string Message;
        // The first item as GridRowToString writes it for row 3.
        std::string Stored;
    };
    const std::string invalid(TFEditDatamEntah::EssayInvalidMessage);
    const std::string second(TFEditDatamEntah::SecondDecimalPointMessage);
    // In a ',' region, both "2,5" and "2.5" show "2,5" and store "2.5". A second point of either
    // kind is refused. A '.' region still refuses ','.
    const std::vector<Case> cases = {
        {',', "2,5", "2,5", "", "2.5"},      {',', "2.5", "2,5", "", "2.5"},
        {',', "2,5,", "2,5", second, "2.5"}, {',', "2,5.", "2,5", second, "2.5"},
        {',', "12", "12", "", "12"},         {'.', "2.5", "2.5", "", "2.5"},
        {'.', "2,5", "25", invalid, "25"},   {'.', "2.5.", "2.5", second, "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed + " in a region of " + std::string(1, c.Region));
        UseRegion(session, c.Region);
        Empty(3, 3);
        ui.Messages.clear();
        Click(3, 3);
        editor.TypeText(c.Typed);
        EXPECT_EQ(Cell(3, 3), c.Cell);
        EXPECT_EQ(ui.Messages, c.Message.empty() ? Cells{} : Cells{c.Message});
        // Row 3 is written from the first item column with ',' between items and '#' for the two
        // empty ones, e.g. "2.5,#,#".
        EXPECT_EQ(editor.GridRowToString(3, TFEditDatamEntah::FirstItemCol), c.Stored + ",#,#");
    }
}

// The whole way of a decimal score in a ',' region: typed and pasted in the grid, saved into the
// raw data with '.', scored, and shown again with ',' when the document is opened.
TEST_F(EssayKeysTest, DecimalScoresOfACommaRegionAreStoredScoredAndShownAgain) {
    UseRegion(session, ',');
    Empty(2, 3);
    Click(3, 2);
    // Fills the key row with 10, 7,5 and 5, using '\r' to move on.
    editor.TypeText("10\r7,5\r5");
    // A '.' pasted in a ',' region is shown as ','.
    editor.Paste("2.25", GridCell{3, 3});
    editor.Paste("1,5", GridCell{4, 3});
    Click(5, 3);
    // Clipboard lines go down the column from (5, 3): "4,5" lands on row 3 and "*" on row 4.
    editor.PasteClipboard("4,5\n*\n");
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Row(3, 3), (Cells{"2,25", "1,5", "4,5"}));
    EXPECT_EQ(Row(4, 3), (Cells{"", "", "*"}));

    editor.SaveGridToData();
    // Scores keep '.' inside an item and ',' between items, and empty cells become '#'.
    EXPECT_EQ(Data().Kunci, "10,7.5,5");
    EXPECT_EQ(Data().GetJawaban(0).Jwb, "2.25,1.5,4.5");
    EXPECT_EQ(Data().GetJawaban(1).Jwb, "#,#,*");
    Data().IsNeedRecalc = true;
    session.DataSkor().ScoreAll(Data(), session.AnalButirSoal(), session.Global().EssayRowPoint());
    // Subject 1 scores 2.25 + 1.5 + 4.5 = 8.25.
    EXPECT_DOUBLE_EQ(session.DataSkor().GetItem(0).SkorAkhir, 8.25);

    // Reopening converts the stored '.' back to the region's ',' for display.
    Open();
    EXPECT_EQ(Row(2, 3), (Cells{"10", "7,5", "5"}));
    EXPECT_EQ(Row(3, 3), (Cells{"2,25", "1,5", "4,5"}));

    // A pasted block follows the typing rules: one point to a score.
    const std::vector<Cells> before = GridCells(editor.SG);
    Click(3, 3);
    editor.PasteClipboard("1,5.5\t2\n");
    EXPECT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(GridCells(editor.SG), before);
}

TEST_F(EssayKeysTest, ScoresOfSeveralDigitsStayWithoutMovingOn) {
    Click(3, 2);
    // Digits do not advance in essay cells, so a second digit extends the score to "15".
    editor.TypeText("15");
    EXPECT_EQ(Cell(3, 2), "15");
    EXPECT_EQ(editor.CurrentCell(), (GridCell{3, 2}));
    EXPECT_FALSE(editor.AdvancePending);
    // Each '\r' moves on to the next item, and '*' is kept as a score.
    editor.TypeText("\r20\r*");
    EXPECT_EQ(Row(2, 3), (Cells{"15", "20", "*"}));
    EXPECT_TRUE(ui.Messages.empty());
    editor.SaveGridToData();
    EXPECT_EQ(Data().Kunci, "15,20,*");
}

TEST_F(EssayKeysTest, ArrowsMarkTheDocumentInScoreColumnsOnly) {
    Click(3, 3);
    // Ending in a score column marks the document; ending in the name column does not.
    editor.PressKey(KeyCode::Right);
    EXPECT_TRUE(Changed());
    Data().IsChanged = false;
    Click(1, 3);
    editor.PressKey(KeyCode::Right);
    EXPECT_FALSE(Changed());
}

TEST_F(EssayKeysTest, PastingAScoreChecksEveryCharacter) {
    // A region that writes decimals with ',': no decimal point can be pasted either.
    session.Global().DecimalSeparator = ',';
    // A plain integer passes the character check.
    editor.Paste("15", {3, 3});
    EXPECT_EQ(Cell(3, 3), "15");
    EXPECT_TRUE(ui.Messages.empty());
    // A ',' would split the cell into two items when the row is stored.
    editor.Paste("1,5", {4, 3});
    editor.Paste("2.5", {5, 3});
    EXPECT_EQ(ui.Messages, (Cells{EssayMessage, EssayMessage}));
    EXPECT_EQ(Row(3, 3), (Cells{"15", "", ""}));
}

TEST_F(EssayKeysTest, TheKeyRowsLabelsAreNotEditable) {
    Click(2, 2);
    editor.PressKey(EditorKey::Char("5"));
    // The essay key row's label refuses keys just like the multiple-choice one.
    EXPECT_EQ(ui.Messages, (Cells{NotEditable}));
    EXPECT_EQ(Cell(2, 2), " Nama|Skor Ideal ->");
}

} // namespace
} // namespace taviro::test
