#include "core/report/text_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace taviro {
namespace {

TEST(TextGrid, CellsCanBeSetInAnyOrderAndReadBack) {
    TextGrid grid;
    grid.SetSize(3, 4);
    grid.SetCell(1, 2, "tengah");
    grid.SetCell(1, 0, "awal");
    grid.SetCell(1, 3, "akhir");
    grid.SetCell(1, 2, "");
    grid.SetCell(1, 1, "dua");
    EXPECT_EQ(grid.Cell(1, 0), "awal");
    EXPECT_EQ(grid.Cell(1, 1), "dua");
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(grid.Cell(1, 3), "akhir");
    EXPECT_EQ(grid.Cell(0, 0), "");
    // Outside the grid: nothing is read or written.
    grid.SetCell(5, 1, "x");
    grid.SetCell(1, 9, "x");
    EXPECT_EQ(grid.Cell(5, 1), "");
    EXPECT_EQ(grid.Cell(-1, 0), "");
}

TEST(TextGrid, SetCellsWritesARunAndKeepsTheRest) {
    TextGrid grid;
    grid.SetSize(2, 6);
    grid.SetCell(0, 5, "z");
    grid.SetCell(0, 0, "a");
    const std::vector<std::string> run = {"1", "", "333"};
    grid.SetCells(0, 1, run);
    EXPECT_EQ(grid.Cell(0, 0), "a");
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(0, 2), "");
    EXPECT_EQ(grid.Cell(0, 3), "333");
    EXPECT_EQ(grid.Cell(0, 4), "");
    EXPECT_EQ(grid.Cell(0, 5), "z");
    // A run longer than the row stops at its end.
    const std::vector<std::string> longRun = {"p", "q", "r"};
    grid.SetCells(1, 4, longRun);
    EXPECT_EQ(grid.Cell(1, 4), "p");
    EXPECT_EQ(grid.Cell(1, 5), "q");
}

TEST(TextGrid, ClearCellsEmptiesOnlyTheCellsThatAreNotFixed) {
    TextGrid grid;
    grid.SetSize(3, 3);
    grid.FixedRows = 1;
    grid.FixedCols = 1;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            grid.SetCell(row, col, std::to_string(row) + std::to_string(col));
        }
    }
    grid.ClearCells();
    EXPECT_EQ(grid.Cell(0, 1), "01");
    EXPECT_EQ(grid.Cell(2, 0), "20");
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.Cell(2, 2), "");
    EXPECT_EQ(grid.RowCount(), 3);
    // Cells written after clearing land where they belong.
    grid.SetCell(2, 1, "baru");
    EXPECT_EQ(grid.Cell(2, 1), "baru");
    EXPECT_EQ(grid.Cell(2, 2), "");
}

TEST(TextGrid, RowCountChangesKeepTheRowsThatStay) {
    TextGrid grid;
    grid.SetSize(2, 2);
    grid.SetCell(1, 1, "x");
    grid.SetRowCount(4);
    EXPECT_EQ(grid.Cell(1, 1), "x");
    EXPECT_EQ(grid.Cell(3, 1), "");
    grid.SetRowCount(1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(1, 1), "");
}

// A row keeps its cells' ends in one, two or four bytes by the length of its text: the cells must
// read back whole on either side of each step, whichever cell is written last.
TEST(TextGrid, RowsOfAnyLengthReadBackWhole) {
    const std::vector<std::size_t> lengths = {0, 1, 254, 255, 256, 65535, 65536, 200000};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        TextGrid grid;
        grid.SetSize(2, 4);
        const std::string big(length, 'x');
        grid.SetCell(1, 0, "a");
        grid.SetCell(1, 3, "z");
        grid.SetCell(1, 1, big);
        EXPECT_EQ(grid.Cell(1, 0), "a");
        EXPECT_EQ(grid.Cell(1, 1), big);
        EXPECT_EQ(grid.Cell(1, 2), "");
        EXPECT_EQ(grid.Cell(1, 3), "z");
        // Back to a short row.
        grid.SetCell(1, 1, "b");
        EXPECT_EQ(grid.Cell(1, 1), "b");
        EXPECT_EQ(grid.Cell(1, 3), "z");
        // A run that makes the row long at once.
        const std::vector<std::string> run = {big, "c", big};
        grid.SetCells(1, 1, run);
        EXPECT_EQ(grid.Cell(1, 0), "a");
        EXPECT_EQ(grid.Cell(1, 1), big);
        EXPECT_EQ(grid.Cell(1, 2), "c");
        EXPECT_EQ(grid.Cell(1, 3), big);
        // A row read at once gives the same cells as one by one, whatever width its ends have;
        // views of the cells write the same row as strings do.
        const TextGrid::RowCells cells = grid.Row(1);
        for (int col = -1; col <= 4; ++col) {
            EXPECT_EQ(cells[col], grid.Cell(1, col)) << col;
        }
        const std::vector<std::string_view> views = {"v", big, ""};
        grid.SetCells(0, 1, views);
        EXPECT_EQ(grid.Cell(0, 0), "");
        EXPECT_EQ(grid.Cell(0, 1), "v");
        EXPECT_EQ(grid.Cell(0, 2), big);
        EXPECT_EQ(grid.Cell(0, 3), "");
        EXPECT_EQ(grid.Row(0)[2], big);
    }
    // A row never written and a row outside the grid have only empty cells.
    TextGrid grid;
    grid.SetSize(2, 3);
    EXPECT_EQ(grid.Row(1)[0], "");
    EXPECT_EQ(grid.Row(2)[0], "");
    EXPECT_EQ(grid.Row(-1)[0], "");
}

// Rewriting rows over and over (typing in the editor, moving rows) leaves old copies behind that
// the grid gives back now and then; every cell must survive that, in every row.
TEST(TextGrid, ManyRewritesKeepEveryRow) {
    constexpr int Rows = 50;
    constexpr int Cols = 6;
    TextGrid grid;
    grid.SetSize(Rows, Cols);
    const auto text = [](int round, int row, int col) {
        return std::to_string(round) + "/" + std::to_string(row) + "/" + std::to_string(col) +
               std::string(static_cast<std::size_t>((row * 7 + round) % 300), '.');
    };
    int round = 0;
    for (; round < 400; ++round) {
        const int row = round % Rows;
        grid.SetCell(row, round % Cols, text(round, row, round % Cols));
    }
    // Every row was last written in one of the last Rows rounds; its other cells remain from
    // earlier rounds of the same row.
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            int last = -1;
            for (int r = 0; r < round; ++r) {
                if (r % Rows == row && r % Cols == col) {
                    last = r;
                }
            }
            EXPECT_EQ(grid.Cell(row, col), last < 0 ? "" : text(last, row, col))
                << row << "," << col;
        }
    }
    // Dropping most rows and adding them again leaves the new rows empty.
    grid.SetRowCount(3);
    grid.SetRowCount(Rows);
    EXPECT_EQ(grid.Cell(Rows - 1, 0), "");
    EXPECT_FALSE(grid.Cell(2, 2).empty());
}

TEST(TextGrid, LargeRewritesAreGivenBackAndKeepTheCells) {
    // Each rewrite leaves a copy of a long row behind: far more than is kept, so the grid must
    // copy its rows afresh several times on the way.
    TextGrid grid;
    grid.SetSize(3, 2);
    grid.SetCell(0, 0, "tetap");
    for (int round = 0; round < 100; ++round) {
        grid.SetCell(2, 1, std::string(50000, static_cast<char>('a' + round % 26)));
        grid.SetCell(1, 0, std::to_string(round));
    }
    EXPECT_EQ(grid.Cell(0, 0), "tetap");
    EXPECT_EQ(grid.Cell(1, 0), "99");
    EXPECT_EQ(grid.Cell(2, 1), std::string(50000, static_cast<char>('a' + 99 % 26)));
    // A copy is a grid of its own.
    TextGrid copy = grid;
    grid.SetCell(0, 0, "lain");
    EXPECT_EQ(copy.Cell(0, 0), "tetap");
    EXPECT_EQ(copy.Cell(2, 1), grid.Cell(2, 1));
}

} // namespace
} // namespace taviro
