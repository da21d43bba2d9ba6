#include "gui/offline_graphics.h"

#include "gui/chart_export.h"
#include "gui/pdf_report_writer.h"

#include <QApplication>

namespace taviro::gui {

OfflineGraphics::OfflineGraphics() = default;

OfflineGraphics::~OfflineGraphics() = default;

void OfflineGraphics::StartQt() {
    if (QApplication::instance() == nullptr) {
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
}

void OfflineGraphics::SaveChart(const TFGrafik& grafik, ChartPage page, int item,
                                const std::string& path) {
    StartQt();
    SaveChartFile(grafik, page, item, path);
}

void OfflineGraphics::SavePdf(const TypesetReport& report, const TFGrafik& grafik,
                              const std::string& path) {
    StartQt();
    WritePdfReport(report, grafik, path);
}

} // namespace taviro::gui
