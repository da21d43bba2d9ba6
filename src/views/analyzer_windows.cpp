#include "views/analyzer_windows.h"

#include "core/scoring/score_with_progress.h"
#include "core/taviro_error.h"

#include <algorithm>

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
AnalyzerWindows::WriteWholeReportKeepingOn(const std::function<void(const MemoLines&)>& write) {
    std::vector<std::string> failed;
    Build(&failed, NoProgress(), &write);
    return failed;
}

namespace {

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

} // namespace

void AnalyzerWindows::Build(std::vector<std::string>* failed, Progress& progress,
                            const std::function<void(const MemoLines&)>* write) {
    if (!progress.MayCancel()) {
        BuildParts(failed, progress, write);
        return;
    }
    // The opening part empties the preview before it writes, so the old lines can be moved aside
    // rather than copied; without one the report is appended to them and they are kept whole.
    const AnalyzerKind kind = session.Kind();
    const bool opens = std::any_of(entries_.begin(), entries_.end(), [kind](const Entry& entry) {
        const ReportPart part = entry.Info->In(kind).Report;
        return part == ReportPart::Opening || part == ReportPart::OpeningWithoutReport;
    });
    MemoLines before = opens ? std::move(Preview.MCetak) : Preview.MCetak;
    ScoringUndo scoring(session.DataSkor(), session.DataMentah(), session.AnalButirSoal(), true);
    try {
        BuildParts(failed, progress, nullptr);
    } catch (const OperationCancelled&) {
        Preview.MCetak = std::move(before);
        scoring.Restore();
        throw;
    }
}

void AnalyzerWindows::BuildParts(std::vector<std::string>* failed, Progress& progress,
                                 const std::function<void(const MemoLines&)>* write) {
    const auto spill = [this, write] {
        if (write != nullptr) {
            (*write)(Preview.MCetak);
            MemoLines().swap(Preview.MCetak);
        }
    };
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
    // Nothing can follow a failed opening: it is the scoring that every part reads.
    for (const Entry& entry : entries_) {
        progress.Step(done++);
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
    // An opening may empty the preview of the openings before it, so they are written together.
    spill();
    for (const Entry& entry : entries_) {
        progress.Step(done++);
        if (entry.Info->In(kind).Report == ReportPart::Body) {
            RunPart(failed, Preview.MCetak, entry.Logic->ReportHeading(), [&] {
                entry.Logic->RefreshView();
                entry.Logic->PrintReport(false);
            });
            spill();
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
        spill();
    }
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
