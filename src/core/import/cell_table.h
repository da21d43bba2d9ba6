#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// The cells of one sheet as rows of texts (UTF-8), whatever file they came from. An exam office's
// sheet has a hundred million cells, so the texts share one buffer and each cell keeps only where
// it ends within its row: four bytes a cell besides its text.
class CellTable {
public:
    // A cell longer than this is refused by every reader.
    static constexpr std::size_t MaxCellBytes = 1 << 20;
    // Wider rows are refused by every reader (no sheet of answers is that wide).
    static constexpr std::size_t MaxColumns = 100000 + 16;

    std::size_t RowCount() const { return rowStarts_.size(); }
    // The cells of the row as read; cells past them are empty.
    std::size_t ColumnCount(std::size_t row) const;
    // The most cells of any row.
    std::size_t MaxColumnCount() const { return maxColumns_; }
    // What the table holds in memory, about: its texts and what it keeps per cell and row.
    std::size_t Bytes() const {
        return text_.size() + cellEnds_.size() * sizeof(std::uint32_t) +
               rowStarts_.size() * sizeof(RowStart);
    }
    // The text of a cell; empty for a cell beyond its row or beyond the table.
    std::string_view Cell(std::size_t row, std::size_t column) const;

    // The cells of one row, for walking a big table without a lookup per cell.
    class RowView {
    public:
        std::size_t Size() const { return count_; }
        // Empty beyond the row's cells.
        std::string_view operator[](std::size_t column) const {
            if (column >= count_) {
                return {};
            }
            const std::uint32_t begin = column == 0 ? 0 : ends_[column - 1];
            return {text_ + begin, ends_[column] - begin};
        }

    private:
        friend class CellTable;
        const char* text_ = nullptr;
        const std::uint32_t* ends_ = nullptr;
        std::size_t count_ = 0;
    };
    // Empty for a row beyond the table.
    RowView Row(std::size_t row) const;

    // Makes room for about this many cells and text bytes, so that a big sheet is not copied
    // while it grows.
    void Reserve(std::size_t cells, std::size_t textBytes);
    // Building: cells go into the open row, left to right; EndRow closes it (an open row is
    // closed by the next EndRow only). Throws a TaviroError for a cell over MaxCellBytes, a row
    // over MaxColumns cells or a row whose texts pass 4 GB.
    void AddCell(std::string_view text);
    // Appends to the text of the last cell added (a reader that gets a cell in pieces).
    void AppendToCell(std::string_view text);
    void EndRow();
    // Leaves out trailing rows whose cells are all empty.
    void DropTrailingEmptyRows();

    // What a reader changed on the way and the user should know (for example bytes that were not
    // text, shown as replacement characters), one Indonesian sentence each.
    std::vector<std::string> Notes;

private:
    struct RowStart {
        std::uint64_t Text = 0; // offset of the row's first text byte in text_
        std::uint64_t Cell = 0; // index of the row's first cell in cellEnds_
    };
    std::string text_;
    std::vector<std::uint32_t> cellEnds_; // end of each cell's text, from its row's start
    std::vector<RowStart> rowStarts_;
    std::size_t maxColumns_ = 0;
    std::uint64_t openRowText_ = 0;
    std::uint64_t openRowCell_ = 0;
    bool rowOpen_ = false;

    void OpenRow();
};

} // namespace taviro
