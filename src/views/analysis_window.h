#pragma once

#include "core/report/text_grid.h"
#include "views/grid_window.h"
#include "views/window_layout.h"

#include <functional>
#include <span>
#include <string>

namespace taviro {

class Session;
class UserInterface;
class TFMemoCetak;

// What the score and analysis windows share: the session whose results they show, the user
// interface and the preview they report through, and "Cetak".
class AnalysisWindow : public GridWindow {
public:
    // Rescores the raw data when it is marked for it, with the user's progress; cancelled
    // (OperationCancelled), the scores stay as they were. The menu scores so before it opens a
    // score window.
    static void ScoreWithProgress(Session& session, UserInterface& ui);
    // "Cetak": the report into an emptied preview, then the preview.
    void Cetak();
    // "Ekspor": the window's grids into an XLSX or CSV file that the user chooses.
    void Ekspor();

    // How the window looks: the GUI builds it from this description.
    virtual WindowLayout Layout() = 0;
    // The heading of the window's report: its title in capitals.
    virtual std::string ReportHeading();
    // A document was opened: a window that shows what was read fills itself from it.
    virtual void DocumentOpened() {}
    // The scores are stale (a rescoring is due or has just happened): a window that keeps
    // something formed from them forms it again when next refreshed.
    virtual void ScoresStale() {}

protected:
    AnalysisWindow(Session& session, UserInterface& ui, TFMemoCetak& preview);

    bool IsEssay() const;

    // A grid with one heading row holding the headings, the first column fixed, and one empty
    // data row.
    static void SetUpHeadingGrid(TextGrid& grid, std::span<const std::string> headings);
    // Empties the cells and leaves one empty data row. Dropping the data rows also drops their
    // numbers in the fixed column, so that a failed computation leaves no row of the previous
    // results behind.
    static void EmptyDataRows(TextGrid& grid);
    // "Urutkan berdasarkan skor (tinggi ke rendah)" of the two score windows: the window's state
    // is set, then click runs.
    static WindowLayout::CheckBox UrutSkor(bool& state, std::function<void()> click);
    static WindowLayout::Value Value(std::string caption, const std::string& text,
                                     std::string name);

    Session& session_;
    UserInterface& ui_;
    TFMemoCetak& preview_;
};

} // namespace taviro
