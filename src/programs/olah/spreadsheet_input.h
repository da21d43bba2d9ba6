#pragma once

#include "core/analyzer_kind.h"
#include "core/import/cell_table.h"
#include "core/import/import_check.h"
#include "core/import/import_mapping.h"
#include "core/import/spreadsheet_reader.h"
#include "core/session.h"

#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace taviro {

// How the commands read a spreadsheet, as given on the command line: columns by letter or 1-based
// number, rows 1-based. What is not given is guessed from the sheet (GuessMapping).
struct SpreadsheetImportOptions {
    std::string Key;
    int KeyRow = 0;
    std::string NameColumn;
    std::string NumberColumn;
    std::string AnswerColumns;
    std::string AnswerStringColumn;
    bool Header = false;
    bool NoHeader = false;
    std::string Sheet;
    std::string Delimiter;
    int Options = 0;
    bool InvalidAsBlank = false;
};

// Adds the options above to a command (import, stats, report, ...).
void AddSpreadsheetImportOptions(CLI::App& command, SpreadsheetImportOptions& options);

// The reader's part of the options (sheet, delimiter).
SpreadsheetOptions ReadingOptions(const SpreadsheetImportOptions& options);

// What a command reads: a document, or a spreadsheet read once into its cells.
struct OlahInput {
    std::string Path;
    AnalyzerKind Kind = AnalyzerKind::PilihanGanda;
    std::optional<CellTable> Table;
};

// Reads the input named by path: a spreadsheet by its extension (.csv, .tsv, .txt, .xlsx, .ods)
// is read into its cells now, a document later by OpenInput. The kind is --kind when given, else
// a document's extension, else for a spreadsheet uraian when its key row is named "SKOR IDEAL" and
// pilihan ganda otherwise.
OlahInput ReadInput(const std::string& path, const std::string& kindOption,
                    const SpreadsheetImportOptions& options);

// The mapping of the options over the table: the guess, with every option given taking its
// place.
ImportMapping MappingFromOptions(const CellTable& table, AnalyzerKind kind,
                                 const SpreadsheetImportOptions& options);

// Opens the input in the session (of the input's kind): a document as it is, a spreadsheet as a
// new unnamed document through the import. Cells that are not valid answers refuse the import,
// listing them, unless InvalidAsBlank imports them as blanks; the reader's notes go to err.
// Returns what the import found (empty counts for a document).
ImportCheck OpenInput(Session& session, OlahInput& input, const SpreadsheetImportOptions& options,
                      std::ostream& err);

} // namespace taviro
