#pragma once

#include "views/grafik.h"
#include "views/typeset_report.h"

#include <string>

namespace taviro {

// Drawing charts into files and typesetting the report as a PDF, which only the GUI layer can
// do: the command line reaches them through this interface when it is built with the GUI, and
// runs no drawing code for any other command.
class GraphicsOutput {
public:
    virtual ~GraphicsOutput() = default;
    // The chart of the page (the trace plot of the item on the trace page) as a PNG or SVG file.
    virtual void SaveChart(const TFGrafik& grafik, ChartPage page, int item,
                           const std::string& path) = 0;
    // The typeset report as a PDF file.
    virtual void SavePdf(const TypesetReport& report, const TFGrafik& grafik,
                         const std::string& path) = 0;
};

} // namespace taviro
