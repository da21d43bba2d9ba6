#include "views/write_string_to_row.h"

#include <algorithm>
#include <string>
#include <vector>

namespace taviro {

void WriteStringToRow(TextGrid& grid, std::string_view text, int startCol, int row,
                      AnalyzerKind kind, char rowPoint, char shownPoint) {
    // Only the cells that the row has: a damaged document's answer string may be far longer.
    const auto room = static_cast<std::size_t>(std::max(grid.ColCount() - startCol, 0));
    if (text.empty() || room == 0) {
        return;
    }
    std::vector<std::string> cells;
    if (kind == AnalyzerKind::PilihanGanda) {
        // One byte per cell, as scoring reads one byte per item, so a cell always stands under
        // the item that the scores counted it for.
        text = text.substr(0, room);
        cells.reserve(text.size());
        for (const char c : text) {
            cells.push_back(c == '#' ? std::string() : std::string(1, c));
        }
    } else {
        // The pieces between the commas, as SplitText gives them, up to the last cell.
        for (std::size_t start = 0; start < text.size() && cells.size() < room;) {
            const std::size_t end = std::min(text.find(',', start), text.size());
            const std::string_view piece = text.substr(start, end - start);
            cells.emplace_back(piece == "#" ? std::string_view() : piece);
            if (rowPoint != shownPoint && rowPoint != '\0' && shownPoint != '\0') {
                std::replace(cells.back().begin(), cells.back().end(), rowPoint, shownPoint);
            }
            start = end + 1;
        }
    }
    grid.SetCells(row, startCol, cells);
}

} // namespace taviro
