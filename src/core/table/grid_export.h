#pragma once

#include "core/report/text_grid.h"

#include <span>
#include <string>
#include <vector>

namespace taviro {

// A figure that a window shows beside its grid ("Rata2=", "Reliabilitas Tes ="), as shown.
struct ExportValue {
    std::string Caption;
    std::string Text;
};

// One sheet of an exported workbook: a window's figures above its grid. The grid's fixed rows and
// columns are its headings: bold and frozen, so that they stay in view while the data scrolls.
struct ExportSheet {
    std::string Name;
    std::vector<ExportValue> Values;
    const TextGrid* Grid = nullptr;
};

// The most rows and columns that one XLSX sheet holds.
constexpr long long XlsxMaxRows = 1048576;
constexpr long long XlsxMaxCols = 16384;

// Writes the sheets as an XLSX workbook: numbers as numbers with the number of decimals they were
// shown with, every other cell as text. The file at path is replaced only when the workbook is
// complete. Throws a TaviroError naming the file (or the sheet too large for XLSX).
void WriteXlsx(const std::string& path, std::span<const ExportSheet> sheets, char decimalSeparator);

// The sheets' grids as CSV, headings included, one table after another: numbers with '.' as the
// decimal separator and the decimals shown, texts as shown without the blanks that align them.
// With more than one sheet each table comes after a line with its sheet's name, an empty line
// between two. The figures above the grids stay out: a CSV is one table for another program.
std::string SheetsCsv(std::span<const ExportSheet> sheets, char decimalSeparator);
// The same written to path, which is replaced only when the file is complete. Throws a TaviroError
// naming the file.
void WriteCsv(const std::string& path, std::span<const ExportSheet> sheets, char decimalSeparator);

} // namespace taviro
