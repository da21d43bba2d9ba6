#pragma once

#include "core/report/text_grid.h"

#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// A block of cells as spreadsheets put it on the clipboard: cells separated by tabs, rows by line
// breaks (CR LF or LF, the last one optional), a cell that holds a tab, a line break or starts
// with a quote written in quotes with its quotes doubled.
using ClipboardBlock = std::vector<std::vector<std::string>>;

// The rows of the text; no rows for an empty text.
ClipboardBlock ParseClipboardBlock(std::string_view text);
// Whether the text holds more than one cell (a tab or a line break before its end), so that it is
// pasted as a block rather than into one cell.
bool IsClipboardBlock(std::string_view text);

// The cells of the rectangle (first and last row and column included) as a spreadsheet takes
// them from the clipboard, each as shown without the blanks that align it.
std::string ClipboardText(const TextGrid& grid, int firstRow, int firstCol, int lastRow,
                          int lastCol);

} // namespace taviro
