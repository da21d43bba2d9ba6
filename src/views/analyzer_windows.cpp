#include "views/analyzer_windows.h"

#include "core/scoring/score_with_progress.h"
#include "core/taviro_error.h"

#include <algorithm>
#include <optional>

namespace taviro {

AnalyzerWindows::AnalyzerWindows(Session& s, UserInterface& u) : session(s), ui(u) {
    for (const ResultWindowInfo& info : ResultWindowTable()) {
        if (info.In(s.Kind()).Exists) {
            entries_.push_back({&info, info.Create(s, u, Preview)});
        }
    }
    scoresStale_ = s.AnalButirSoal().OnGroupsStale.Connect([this] { ScoresStale(); });
}

AnalysisWindow* AnalyzerWindows::Find(Window id) const {
    for (const Entry& entry : entries_) {
        if (entry.Info->Id == id) {
            return entry.Logic.get();
        }
    }
    return nullptr;
}

void AnalyzerWindows::DocumentOpened() {
    for (const Entry& entry : entries_) {
        entry.Logic->DocumentOpened();
    }
}

void AnalyzerWindows::ScoresStale() {
    for (const Entry& entry : entries_) {
        entry.Logic->ScoresStale();
    }
}

void AnalyzerWindows::BuildWholeReport(Progress& progress) {
    Build(nullptr, progress);
}

std::vector<std::string> AnalyzerWindows::BuildWholeReportKeepingOn() {
    std::vector<std::string> failed;
    Build(&failed, NoProgress());
    return failed;
}

std::vector<std::string>
AnalyzerWindows::WriteWholeReportKeepingOn(const std::function<void(const MemoLines&)>& write,
                                           std::size_t linesPerSlice) {
    std::vector<std::string> failed;
    Build(&failed, NoProgress(), &write, linesPerSlice);
    return failed;
}

namespace {

// An opening part empties the preview before it writes.
bool Opens(const AnalyzerWindows::Entry& entry, AnalyzerKind kind) {
    const ReportPart part = entry.Info->In(kind).Report;
    return part == ReportPart::Opening || part == ReportPart::OpeningWithoutReport;
}

// Runs one part of the whole report. Without a list of failures an error propagates; with one, the
// part's heading and the error's problem stand in its place and the report goes on.
template <typename Part>
void RunPart(std::vector<std::string>* failed, MemoLines& memo, const std::string& heading,
             Part&& part) {
    if (failed == nullptr) {
        part();
        return;
    }
    try {
        part();
    } catch (const TaviroError& error) {
        memo.push_back(heading);
        memo.push_back(std::string(heading.size(), '='));
        memo.emplace_back();
        memo.push_back(error.Problem());
        memo.emplace_back();
        failed->push_back(heading);
    }
}

// The preview's drain is the caller's writer only while the parts are built.
class DrainWhileBuilding {
public:
    DrainWhileBuilding(MemoLines& memo, const std::function<void(const MemoLines&)>* write,
                       std::size_t linesPerSlice)
        : memo_(memo) {
        if (write != nullptr) {
            memo_.SetDrain(linesPerSlice, *write);
        }
    }
    DrainWhileBuilding(const DrainWhileBuilding&) = delete;
    DrainWhileBuilding& operator=(const DrainWhileBuilding&) = delete;
    ~DrainWhileBuilding() { memo_.ClearDrain(); }

private:
    MemoLines& memo_;
};

} // namespace

void AnalyzerWindows::Build(std::vector<std::string>* failed, Progress& progress,
                            const std::function<void(const MemoLines&)>* write,
                            std::size_t linesPerSlice) {
    if (!progress.MayCancel()) {
        BuildParts(failed, progress, write, linesPerSlice);
        return;
    }
    // The opening part empties the preview before it writes, so the old lines can be moved aside
    // rather than copied; without one the report is appended to them and they are kept whole.
    const AnalyzerKind kind = session.Kind();
    const bool opens = std::any_of(entries_.begin(), entries_.end(),
                                   [kind](const Entry& entry) { return Opens(entry, kind); });
    MemoLines before = opens ? std::move(Preview.MCetak) : Preview.MCetak;
    ScoringUndo scoring(session.DataSkor(), session.DataMentah(), session.AnalButirSoal(), true);
    try {
        BuildParts(failed, progress, nullptr, linesPerSlice);
    } catch (const OperationCancelled&) {
        Preview.MCetak = std::move(before);
        scoring.Restore();
        throw;
    }
}

void AnalyzerWindows::BuildParts(std::vector<std::string>* failed, Progress& progress,
                                 const std::function<void(const MemoLines&)>* write,
                                 std::size_t linesPerSlice) {
    const AnalyzerKind kind = session.Kind();
    // The scoring that every part reads, first, where it can be cancelled; its errors are left to
    // the opening part, which reports them as it always has.
    try {
        ScoreAllWithProgress(session.DataSkor(), session.DataMentah(), session.AnalButirSoal(),
                             session.Global().EssayRowPoint(), progress);
    } catch (const TaviroError&) {
    }
    // The openings, the windows' parts, the analyses that no window shows.
    const auto parts = static_cast<std::int64_t>(2 * entries_.size() + session.Analyses().size());
    std::int64_t done = 0;
    progress.Stage("Menyusun laporan", parts);
    // An opening empties the preview of the openings before it, so only from the last one on
    // is no line taken back: from there the lines are written as they are made.
    const auto lastOpening =
        std::find_if(entries_.rbegin(), entries_.rend(),
                     [kind](const Entry& entry) { return Opens(entry, kind); });
    std::optional<DrainWhileBuilding> draining;
    if (lastOpening == entries_.rend()) {
        draining.emplace(Preview.MCetak, write, linesPerSlice);
    }
    // Nothing can follow a failed opening: it is the scoring that every part reads.
    for (const Entry& entry : entries_) {
        progress.Step(done++);
        if (&entry == &*lastOpening) {
            draining.emplace(Preview.MCetak, write, linesPerSlice);
        }
        switch (entry.Info->In(kind).Report) {
        case ReportPart::Opening:
            entry.Logic->RefreshView();
            entry.Logic->PrintReport(true);
            break;
        case ReportPart::OpeningWithoutReport:
            entry.Logic->RefreshView();
            Preview.MCetak.clear();
            break;
        case ReportPart::None:
        case ReportPart::Body:
            break;
        }
    }
    for (const Entry& entry : entries_) {
        progress.Step(done++);
        if (entry.Info->In(kind).Report == ReportPart::Body) {
            RunPart(failed, Preview.MCetak, entry.Logic->ReportHeading(), [&] {
                entry.Logic->RefreshView();
                entry.Logic->PrintReport(false);
            });
        }
    }
    // Last, the analyses that no window shows, in the session's order.
    const AnalysisContext context = session.Context();
    for (TDataHitung* analysis : session.Analyses()) {
        progress.Step(done++);
        RunPart(failed, Preview.MCetak, std::string(analysis->Name()), [&] {
            std::vector<std::string> lines;
            analysis->Report(context, lines);
            Preview.MCetak.Append(lines);
        });
    }
    Preview.MCetak.Drain();
}

void AnalyzerWindows::OlahSemuaOtomatis() {
    {
        // The progress goes before the preview comes.
        const std::unique_ptr<Progress> progress = ui.StartProgress("Olah Semua Otomatis");
        BuildWholeReport(*progress);
    }
    ui.ShowPreview();
}

} // namespace taviro
