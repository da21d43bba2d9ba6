#pragma once

#include "views/grafik.h"

#include <string>

class QPrinter;

namespace taviro::gui {

// Saves the chart of the page (the trace plot of the item for the trace page) as a PNG picture
// or an SVG drawing, chosen by the file's extension, drawn without a window. Throws a
// TaviroError naming the file when the extension is another or the file cannot be written; a
// failed save leaves no partial file behind.
void SaveChartFile(const TFGrafik& grafik, ChartPage page, int item, const std::string& path);

// Prints the chart on one page, as large as the page allows.
void PrintChart(const TFGrafik& grafik, ChartPage page, int item, QPrinter& printer);

} // namespace taviro::gui
