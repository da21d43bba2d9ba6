#include "views/analysis_window.h"

#include "core/scoring/score_with_progress.h"
#include "core/session.h"
#include "views/user_interface.h"
#include "views/window_export.h"

#include <cctype>

namespace taviro {

AnalysisWindow::AnalysisWindow(Session& session, UserInterface& ui, TFMemoCetak& preview)
    : session_(session), ui_(ui), preview_(preview) {}

std::string AnalysisWindow::ReportHeading() {
    std::string heading = Layout().Title;
    for (char& c : heading) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return heading;
}

void AnalysisWindow::ScoreWithProgress(Session& session, UserInterface& ui) {
    // No progress at all when nothing is to be scored: "Olah Semua Otomatis" scored already.
    if (!session.DataMentah().IsNeedRecalc) {
        return;
    }
    const std::unique_ptr<Progress> progress = ui.StartProgress("Penyekoran Data");
    ScoreAllWithProgress(session.DataSkor(), session.DataMentah(), session.AnalButirSoal(),
                         session.Global().EssayRowPoint(), *progress);
}

void AnalysisWindow::Cetak() {
    PrintReport(true);
    ui_.ShowPreview();
}

void AnalysisWindow::Ekspor() {
    EksporWindow(*this, session_.Global().FileName, ui_, session_.Global().DecimalSeparator);
}

bool AnalysisWindow::IsEssay() const {
    return session_.Kind() == AnalyzerKind::Uraian;
}

void AnalysisWindow::SetUpHeadingGrid(TextGrid& grid, std::span<const std::string> headings) {
    grid.FixedRows = 1;
    grid.FixedCols = 1;
    grid.SetSize(2, static_cast<int>(headings.size()));
    grid.SetCells(0, 0, headings);
}

void AnalysisWindow::EmptyDataRows(TextGrid& grid) {
    grid.ClearCells();
    grid.SetRowCount(grid.FixedRows);
    grid.SetRowCount(grid.FixedRows + 1);
}

WindowLayout::CheckBox AnalysisWindow::UrutSkor(bool& state, std::function<void()> click) {
    return {.Caption = "Urutkan berdasarkan skor (tinggi ke rendah)",
            .Get = [&state] { return state; },
            .Set =
                [&state, click = std::move(click)](bool on) {
                    state = on;
                    click();
                },
            .Name = "CBUrutSkor"};
}

WindowLayout::Value AnalysisWindow::Value(std::string caption, const std::string& text,
                                          std::string name) {
    return {.Caption = std::move(caption), .Text = &text, .Name = std::move(name)};
}

} // namespace taviro
