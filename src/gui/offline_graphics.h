#pragma once

#include "views/graphics_output.h"

#include <memory>

class QApplication;

namespace taviro::gui {

// Charts and PDF reports without a window, for the command line: the first drawing starts Qt on
// the offscreen platform (unless the program already runs Qt), so no display is needed and the
// commands that draw nothing never start Qt at all.
class OfflineGraphics : public GraphicsOutput {
public:
    OfflineGraphics();
    ~OfflineGraphics() override;
    OfflineGraphics(const OfflineGraphics&) = delete;
    OfflineGraphics& operator=(const OfflineGraphics&) = delete;

    void SaveChart(const TFGrafik& grafik, ChartPage page, int item,
                   const std::string& path) override;
    void SavePdf(const TypesetReport& report, const TFGrafik& grafik,
                 const std::string& path) override;

private:
    void StartQt();

    // QApplication keeps a reference to the argument count and reads the arguments.
    int argc_ = 3;
    char program_[12] = "taviro-olah";
    char platformOption_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {program_, platformOption_, platform_, nullptr};
    std::unique_ptr<QApplication> application_;
};

} // namespace taviro::gui
