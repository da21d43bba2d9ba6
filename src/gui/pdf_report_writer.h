#pragma once

#include "views/typeset_report.h"

#include <string>

namespace taviro {
class TFGrafik;
}

namespace taviro::gui {

// Typesets the report into a PDF file: A4 pages with real, searchable text in embedded fonts,
// tables whose heading rows repeat on every page they run over, numbers right-aligned, the
// windows' emphasis, the charts, and "Halaman X dari Y" at each foot. The file is written beside
// the target and renamed over it only when complete; a TaviroError names the file when it cannot
// be written. Returns the number of pages.
int WritePdfReport(const TypesetReport& report, const TFGrafik& grafik, const std::string& path);

} // namespace taviro::gui
