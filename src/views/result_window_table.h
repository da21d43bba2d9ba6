#pragma once

#include "core/analyzer_kind.h"
#include "views/window_id.h"

#include <memory>
#include <span>
#include <string_view>

namespace taviro {

class AnalysisWindow;
class Session;
class TFMemoCetak;
class UserInterface;

// How a window takes part in the whole report of "Olah Semua Otomatis".
enum class ReportPart {
    None,
    // Opens the report: refreshed, then its report into the emptied preview.
    Opening,
    // Opens the report without a report of its own: refreshed, then the preview emptied.
    OpeningWithoutReport,
    // Refreshed, then its report appended after the opening, in the table's order.
    Body,
};

// Whether a window exists in one analyzer kind, and its part in the whole report there.
struct KindPresence {
    bool Exists = false;
    ReportPart Report = ReportPart::None;
};

// One result window: everything the menu, the whole report and the GUI need to know of it.
struct ResultWindowInfo {
    Window Id;
    // Its link in the main menu.
    MenuLink Link;
    MenuColumn Column;
    std::string_view LinkCaption;
    // The link's component name, which tests and style sheets find it by.
    std::string_view ComponentName;
    // The object name of the window.
    std::string_view WindowName;
    KindPresence PilihanGanda;
    KindPresence Uraian;
    // Creates the window's logic.
    std::unique_ptr<AnalysisWindow> (*Create)(Session& session, UserInterface& ui,
                                              TFMemoCetak& preview);

    const KindPresence& In(AnalyzerKind kind) const {
        return kind == AnalyzerKind::PilihanGanda ? PilihanGanda : Uraian;
    }
};

// Every result window, in the order of the menu and of the whole report.
std::span<const ResultWindowInfo> ResultWindowTable();
// The window behind a menu link; null for a link that opens no result window.
const ResultWindowInfo* FindResultWindow(MenuLink link);

} // namespace taviro
