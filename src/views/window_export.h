#pragma once

#include "core/table/grid_export.h"
#include "views/analysis_window.h"

#include <optional>
#include <string>
#include <vector>

namespace taviro {

class AnalyzerWindows;
class UserInterface;

// The sheets of a result window as it stands: one per grid, named in Indonesian after the window
// (or the grid's own title), the window's figures above its first grid.
std::vector<ExportSheet> WindowSheets(AnalysisWindow& window);

// A sheet that could not be computed, with the problem.
struct FailedSheet {
    std::string Name;
    std::string Problem;
};

// The sheets of every result window of the analyzer, in the order of the menu, each window
// refreshed first. A window that cannot be refreshed is left out and its sheets added to failed;
// an error of the scoring, which every window reads, propagates.
std::vector<ExportSheet> AllSheets(AnalyzerWindows& windows, std::vector<FailedSheet>& failed);

// The sheet's name as the command line takes it: any letter case, blanks, '-', '_', '.' and '&'
// ignored ("daya-pembeda" is "Daya Pembeda").
bool SheetNameMatches(const std::string& sheetName, const std::string& wanted);

// What an export writes, told by the file's extension (any letter case).
enum class ExportFormat { Xlsx, Csv };
// ".xlsx" or ".csv"; nothing for any other name.
std::optional<ExportFormat> ExportFormatOf(const std::string& path);

// "Ekspor" of a result window: asks for the file (proposing the document's name and the sheet's),
// then writes the window's sheets as XLSX or CSV by the chosen name's extension; a name without
// one gets ".xlsx". A file that cannot be written throws a TaviroError naming it; any old file at
// the path is left as it was.
void EksporWindow(AnalysisWindow& window, const std::string& documentPath, UserInterface& ui,
                  char decimalSeparator);

} // namespace taviro
