#pragma once

#include "core/report/text_arena.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// The cells of a window's grid as text, row by row. A row keeps its cells as one record in a
// text arena shared by the whole grid: the end of every cell, in the fewest bytes that hold the
// row's length (one for an ordinary row of answers), then the cells' text. A grid of a whole
// district's answers so costs about two bytes per one-letter cell; a row that was never written
// costs its place only.
class TextGrid {
public:
    // One row's cells, read without finding the row again for each; valid until the grid
    // changes.
    class RowCells {
    public:
        // An empty text for a column outside the grid.
        std::string_view operator[](int col) const {
            if (ends_ == nullptr || col < 0 || col >= cols_) {
                return {};
            }
            const auto c = static_cast<std::size_t>(col);
            const std::size_t start = c == 0 ? 0 : EndAt(c - 1);
            return {text_ + start, EndAt(c) - start};
        }

    private:
        friend class TextGrid;
        std::size_t EndAt(std::size_t col) const { return ReadEnd(ends_, shift_, col); }
        const char* ends_ = nullptr;
        const char* text_ = nullptr;
        std::uint32_t shift_ = 0;
        int cols_ = 0;
    };

    int FixedRows = 1;
    int FixedCols = 1;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColCount() const { return cols_; }

    // Every cell empty.
    void SetSize(int rows, int cols);
    // Rows beyond the new count are dropped, new rows are empty; the others keep their cells.
    void SetRowCount(int rows);

    // An empty text for a cell outside the grid.
    std::string_view Cell(int row, int col) const;
    // A row outside the grid has no cells.
    RowCells Row(int row) const;
    // Cells outside the grid are ignored.
    void SetCell(int row, int col, std::string_view text);
    // Sets the cells from firstCol on, left to right, in one pass over the row.
    void SetCells(int row, int firstCol, std::span<const std::string> texts);
    void SetCells(int row, int firstCol, std::span<const std::string_view> texts);
    // Empties every cell that is not fixed; the fixed cells and the size stay.
    void ClearCells();

private:
    // The end of cell col among a record's cell ends, each 1 << shift bytes wide.
    static std::size_t ReadEnd(const char* ends, std::uint32_t shift, std::size_t col) {
        switch (shift) {
        case 0:
            return static_cast<std::uint8_t>(ends[col]);
        case 1: {
            std::uint16_t value = 0;
            std::memcpy(&value, ends + 2 * col, sizeof value);
            return value;
        }
        default: {
            std::uint32_t value = 0;
            std::memcpy(&value, ends + 4 * col, sizeof value);
            return value;
        }
        }
    }

    // Where a row's record is; a rewritten row gets a new record and its old one is left behind
    // until there is as much left behind as in use, when every record is copied afresh.
    struct RowPlace {
        std::uint32_t Block = NoBlock;
        std::uint32_t Offset : 30 = 0;
        // The width of the cells' ends: 1 << WidthShift bytes.
        std::uint32_t WidthShift : 2 = 0;
    };
    static constexpr std::uint32_t NoBlock = UINT32_MAX;

    std::size_t EndOf(const RowPlace& place, std::size_t col) const;
    std::size_t RecordSize(const RowPlace& place) const;
    // Writes a row whose cell col is cellAt(col).
    template <typename CellAt> void WriteRow(int row, const CellAt& cellAt);
    template <typename Text> void WriteCells(int row, int firstCol, std::span<const Text> texts);
    void Forget(const RowPlace& place);
    void CompactIfWasteful();

    std::vector<RowPlace> rows_;
    TextArena text_;
    // Bytes of records that no row uses any more.
    std::size_t unused_ = 0;
    int cols_ = 0;
};

} // namespace taviro
