#pragma once

#include "core/import/cell_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace taviro {

// Fills a CellTable from a sheet that names the place of each cell (XLSX) or repeats rows and
// cells (ODS). Empty rows and cells are only written when something follows them, so the empty
// tail that spreadsheet programs store (a million repeated rows) costs nothing. Text that is not
// well-formed UTF-8 is kept with replacement characters and a note.
class SheetBuilder {
public:
    // Rows a sheet may have (as many as the spreadsheet programs allow).
    static constexpr std::uint64_t MaxRows = std::uint64_t{1} << 24;

    // maxBytes: what the table may take in memory (rows, cells, empty ones among them, and texts),
    // against sheets that repeat a row or cell without end.
    SheetBuilder(CellTable& table, const std::string& fileName, std::uint64_t maxBytes)
        : table_(table), fileName_(fileName), maxBytes_(maxBytes) {}

    // Moves to the 0-based row (never back); the rows skipped are empty.
    void GoToRow(std::uint64_t row);
    // A cell of the current row at the 0-based column (never left of a cell already given).
    void Cell(std::uint64_t column, std::string_view text);
    // Ends the current row and moves to the next.
    void NextRow();

    std::uint64_t Row() const { return row_; }
    std::uint64_t NextColumn() const { return column_; }

private:
    CellTable& table_;
    const std::string& fileName_;
    std::uint64_t maxBytes_;
    std::uint64_t row_ = 0; // the current row
    std::uint64_t rowsWritten_ = 0;
    std::uint64_t column_ = 0; // the next column of the current row
    std::uint64_t columnsWritten_ = 0;
    std::uint64_t bytes_ = 0;
    bool noted_ = false;

    void Spend(std::uint64_t bytes);
};

} // namespace taviro
