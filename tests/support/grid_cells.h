#pragma once

#include "core/report/text_grid.h"

#include <string>
#include <vector>

namespace taviro::test {

// The texts of one grid row from firstCol to the last column.
inline std::vector<std::string> RowCells(const TextGrid& grid, int row, int firstCol = 0) {
    std::vector<std::string> cells;
    for (int col = firstCol; col < grid.ColCount(); ++col) {
        cells.emplace_back(grid.Cell(row, col));
    }
    return cells;
}

// The texts of every row, the heading rows included.
inline std::vector<std::vector<std::string>> GridCells(const TextGrid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        rows.push_back(RowCells(grid, row));
    }
    return rows;
}

} // namespace taviro::test
