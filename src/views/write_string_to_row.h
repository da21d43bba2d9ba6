#pragma once

#include "core/analyzer_kind.h"
#include "core/report/text_grid.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// Spreads an answer, key or score string over consecutive cells of one row from startCol on.
// Multiple choice: one character per cell. Essay: one ','-separated piece per cell, an empty
// piece between two ',' giving an empty cell and a ',' at the very end adding none. A "#" (the
// editor's empty cell) gives an empty cell in both; an empty text writes nothing, and no cell
// outside the written run or outside the grid is touched. An essay score's decimal point
// rowPoint is written as shownPoint, where both are given.
void WriteStringToRow(TextGrid& grid, std::string_view text, int startCol, int row,
                      AnalyzerKind kind, char rowPoint = '\0', char shownPoint = '\0');

// The cells that WriteStringToRow writes, at most room of them, appended to cells: views of text,
// or of scratch where the point is shown as another. A row's other cells can so be written with
// them in one go.
void AppendStringCells(std::string_view text, std::size_t room, AnalyzerKind kind, char rowPoint,
                       char shownPoint, std::string& scratch, std::vector<std::string_view>& cells);

} // namespace taviro
