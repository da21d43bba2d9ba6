#include "gui/offline_graphics.h"
#include "programs/olah/olah_app.h"

#include <iostream>

// taviro-olah built with the GUI layer: chart and report --pdf draw through Qt, offscreen.
int main(int argc, char** argv) {
    // Reports of a whole district run to a million lines.
    std::ios::sync_with_stdio(false);
    taviro::gui::OfflineGraphics graphics;
    constexpr bool endsProcess = true;
    return taviro::RunOlah(argc, argv, std::cout, std::cerr, &graphics, endsProcess);
}
