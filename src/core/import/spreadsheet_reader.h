#pragma once

#include "core/import/cell_table.h"

#include <string>
#include <string_view>

namespace taviro {

// How a spreadsheet file is read. Empty or zero values are found out from the file.
struct SpreadsheetOptions {
    // XLSX and ODS: the sheet by its name; empty: the first sheet.
    std::string Sheet;
    // CSV: ',', ';' or '\t'; 0: detected from the first lines.
    char Delimiter = 0;
};

enum class SpreadsheetFormat { Csv, Xlsx, Ods };

// Whether the path names a spreadsheet rather than a document, by its extension (.csv, .tsv,
// .txt, .xlsx, .ods, any letter case).
bool IsSpreadsheetPath(const std::string& path);

// Reads the first sheet (or the named one) of a CSV/TSV, XLSX or ODS file; the format is told by
// the file's content (a zip archive holding a workbook or a spreadsheet document; anything else is
// read as CSV). Throws a TaviroError naming the file and the place for a file that cannot be read
// or is no spreadsheet.
CellTable ReadSpreadsheet(const std::string& path, const SpreadsheetOptions& options = {});

// The readers on bytes in memory; fileName only names the file in messages.
CellTable ReadCsv(std::string_view bytes, char delimiter, const std::string& fileName);
CellTable ReadXlsx(std::string_view bytes, const std::string& sheet, const std::string& fileName);
CellTable ReadOds(std::string_view bytes, const std::string& sheet, const std::string& fileName);

} // namespace taviro
