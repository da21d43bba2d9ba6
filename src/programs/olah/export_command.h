#pragma once

#include "core/table/grid_export.h"
#include "views/analyzer_windows.h"
#include "views/window_export.h"

#include <string>
#include <vector>

namespace taviro {

// What `taviro-olah export` was asked for, checked before anything is computed: the format from
// the output's extension, and the one table that a CSV file needs, by a name of the analyzer's
// tables. Throws a TaviroError that names what is wrong and the tables there are.
ExportFormat CheckExportRequest(const AnalyzerWindows& windows, const std::string& output,
                                const std::string& table);

// The tables to write: every sheet of the refreshed windows, or only the named table. A table
// that was named but could not be computed throws a TaviroError.
std::vector<ExportSheet> ChooseTables(std::vector<ExportSheet> sheets,
                                      const std::vector<FailedSheet>& failed,
                                      const std::string& table);

} // namespace taviro
