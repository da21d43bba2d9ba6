#include "views/write_string_to_row.h"

#include <algorithm>
#include <string>
#include <vector>

namespace taviro {

void AppendStringCells(std::string_view text, std::size_t room, AnalyzerKind kind, char rowPoint,
                       char shownPoint, std::string& scratch,
                       std::vector<std::string_view>& cells) {
    if (text.empty() || room == 0) {
        return;
    }
    if (kind == AnalyzerKind::PilihanGanda) {
        // One byte per cell, as scoring reads one byte per item, so a cell always stands under
        // the item that the scores counted it for.
        text = text.substr(0, room);
        for (std::size_t i = 0; i < text.size(); ++i) {
            cells.push_back(text[i] == '#' ? std::string_view() : text.substr(i, 1));
        }
        return;
    }
    // The point is shown as another only in a copy of the text, which the cells then view.
    const bool showOtherPoint = rowPoint != shownPoint && rowPoint != '\0' && shownPoint != '\0';
    if (showOtherPoint) {
        scratch.assign(text);
        text = scratch;
    }
    // The pieces between the commas, as SplitText gives them, up to the last cell.
    for (std::size_t start = 0, taken = 0; start < text.size() && taken < room; ++taken) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        if (showOtherPoint) {
            std::replace(scratch.begin() + static_cast<std::ptrdiff_t>(start),
                         scratch.begin() + static_cast<std::ptrdiff_t>(end), rowPoint, shownPoint);
        }
        cells.push_back(piece == "#" ? std::string_view() : piece);
        start = end + 1;
    }
}

void WriteStringToRow(TextGrid& grid, std::string_view text, int startCol, int row,
                      AnalyzerKind kind, char rowPoint, char shownPoint) {
    // Only the cells that the row has: a damaged document's answer string may be far longer.
    const auto room = static_cast<std::size_t>(std::max(grid.ColCount() - startCol, 0));
    std::string scratch;
    std::vector<std::string_view> cells;
    AppendStringCells(text, room, kind, rowPoint, shownPoint, scratch, cells);
    if (!cells.empty()) {
        grid.SetCells(row, startCol, std::span<const std::string_view>(cells));
    }
}

} // namespace taviro
