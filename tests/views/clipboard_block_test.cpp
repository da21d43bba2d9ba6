#include "views/clipboard_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

TEST(ClipboardBlock, ReadsTheBlocksThatSpreadsheetsCopy) {
    struct Case {
        std::string Text;
        ClipboardBlock Block;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {}},
        {"a", {{"a"}}},
        // Excel: CR LF after every row; LibreOffice: LF; Google Sheets: nothing after the last.
        {"1\tAni\ta\r\n2\tBudi\tb\r\n", {{"1", "Ani", "a"}, {"2", "Budi", "b"}}},
        {"1\tAni\ta\n2\tBudi\tb\n", {{"1", "Ani", "a"}, {"2", "Budi", "b"}}},
        {"1\tAni\ta\n2\tBudi\tb", {{"1", "Ani", "a"}, {"2", "Budi", "b"}}},
        {"\ta\t\n\t\t", {{"", "a", ""}, {"", "", ""}}},
        {"a\n\nb", {{"a"}, {""}, {"b"}}},
        // A cell with a line break, a tab or a quote at its start comes in quotes.
        {"\"Ani\nSiregar\"\tb\n\"x\ty\"\t\"\"\"kutip\"\"\"",
         {{"Ani\nSiregar", "b"}, {"x\ty", "\"kutip\""}}},
        // A quote inside a cell, or one that does not close a cell, is a character.
        {"Ani \"Ana\"\t\"terbuka\ta", {{"Ani \"Ana\"", "\"terbuka", "a"}}},
        {"\"a\"b\tc", {{"\"a\"b", "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.Text + "\"");
        EXPECT_EQ(ParseClipboardBlock(c.Text), c.Block);
    }
}

TEST(ClipboardBlock, TellsABlockFromTheTextOfOneCell) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a", false},  {"a\r\n", false},     {" Budi Santoso \n", false},
        {"", false},   {"a\tb", true},       {"a\nb", true},
        {"a\t", true}, {"a\r\nb\r\n", true}, {"\n\n", true},
    };
    for (const auto& [text, block] : cases) {
        EXPECT_EQ(IsClipboardBlock(text), block) << "\"" << text << "\"";
    }
}

TEST(ClipboardBlock, CopiesTheCellsAsShownSoThatTheyReadBackTheSame) {
    TextGrid grid;
    grid.SetSize(3, 4);
    const std::vector<std::vector<std::string>> rows = {
        {"No", "Nama", " Indeks ", "Tafsiran"},
        {"1", "Ani\tdan\nBudi", "  0,75", "Sedang"},
        {"2", "\"Ana\"", "   NAN", ""},
    };
    for (int r = 0; r < 3; ++r) {
        grid.SetCells(r, 0, rows[static_cast<std::size_t>(r)]);
    }
    const std::string text = ClipboardText(grid, 0, 0, 2, 3);
    EXPECT_EQ(text, "No\tNama\tIndeks\tTafsiran\n"
                    "1\t\"Ani\tdan\nBudi\"\t0,75\tSedang\n"
                    "2\t\"\"\"Ana\"\"\"\tNAN\t");
    EXPECT_EQ(ParseClipboardBlock(text), (ClipboardBlock{{"No", "Nama", "Indeks", "Tafsiran"},
                                                         {"1", "Ani\tdan\nBudi", "0,75", "Sedang"},
                                                         {"2", "\"Ana\"", "NAN", ""}}));
    EXPECT_EQ(ClipboardText(grid, 1, 2, 2, 3), "0,75\tSedang\nNAN\t");
    EXPECT_EQ(ClipboardText(grid, 2, 0, 2, 0), "2");
}

} // namespace
} // namespace taviro
