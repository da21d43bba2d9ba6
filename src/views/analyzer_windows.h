#pragma once

#include "core/progress.h"
#include "core/session.h"
#include "core/signal.h"
#include "views/analysis_window.h"
#include "views/memo_cetak.h"
#include "views/result_window_table.h"
#include "views/user_interface.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace taviro {

// The logic of every result window of one analyzer, created once from the result window table
// for the session's kind and kept for the session's life, as the program's windows are.
class AnalyzerWindows {
public:
    // One window of this analyzer with its table entry.
    struct Entry {
        const ResultWindowInfo* Info;
        std::unique_ptr<AnalysisWindow> Logic;
    };

    AnalyzerWindows(Session& session, UserInterface& ui);
    AnalyzerWindows(const AnalyzerWindows&) = delete;
    AnalyzerWindows& operator=(const AnalyzerWindows&) = delete;

    Session& session;
    UserInterface& ui;

    TFMemoCetak Preview;

    // This analyzer's windows in the table's order.
    const std::vector<Entry>& Entries() const { return entries_; }
    // The window, null when this analyzer does not have it.
    AnalysisWindow* Find(Window id) const;
    // The window of that logic type, null when this analyzer does not have it.
    template <typename Logic> Logic* Find() const {
        for (const Entry& entry : entries_) {
            if (auto* logic = dynamic_cast<Logic*>(entry.Logic.get())) {
                return logic;
            }
        }
        return nullptr;
    }
    // The same for a window that every analyzer has.
    template <typename Logic> Logic& Get() const { return *Find<Logic>(); }

    // A document was opened: the windows that show what was read fill themselves.
    void DocumentOpened();
    // The scores are stale: what the windows formed from them is formed again.
    void ScoresStale();

    // The whole analysis into the preview, window after window in the analyzer's order; the
    // first error stops it and propagates with its message. A cancellation through the progress
    // (OperationCancelled) puts back the preview's lines and the scores as they were.
    void BuildWholeReport(Progress& progress = NoProgress());
    // The whole analysis as the command line prints it: a part that cannot be computed shows its
    // problem under its heading in its place and the others follow. Returns the headings of the
    // parts that failed; an error of the scoring, which every part reads, still propagates.
    std::vector<std::string> BuildWholeReportKeepingOn();
    // The same, handing the lines to write in slices of at most linesPerSlice as they are made
    // and keeping none: a report of a million subjects is written to a file or a pipe without
    // being held whole, not even one part of it. The lines are those of
    // BuildWholeReportKeepingOn's preview, in order; the preview is left empty.
    static constexpr std::size_t LinesPerSlice = std::size_t{1} << 16;
    std::vector<std::string>
    WriteWholeReportKeepingOn(const std::function<void(const MemoLines&)>& write,
                              std::size_t linesPerSlice = LinesPerSlice);
    // "Olah Semua Otomatis": the whole analysis with the user's progress, then the preview;
    // nothing is shown and nothing changed when the user cancels it.
    void OlahSemuaOtomatis();

private:
    // The whole report; failed collects the failed parts instead of stopping at the first.
    // When write is given, the lines made so far go to it and leave the preview whenever no
    // later part can take them back; a report that can be cancelled is never written so.
    void Build(std::vector<std::string>* failed, Progress& progress,
               const std::function<void(const MemoLines&)>* write = nullptr,
               std::size_t linesPerSlice = LinesPerSlice);
    void BuildParts(std::vector<std::string>* failed, Progress& progress,
                    const std::function<void(const MemoLines&)>* write, std::size_t linesPerSlice);

    std::vector<Entry> entries_;
    // A rescoring makes stale what the windows formed from the scores.
    Connection scoresStale_;
};

} // namespace taviro
