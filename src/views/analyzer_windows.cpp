#include "views/analyzer_windows.h"

#include "core/taviro_error.h"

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

void AnalyzerWindows::BuildWholeReport() {
    Build(nullptr);
}

std::vector<std::string> AnalyzerWindows::BuildWholeReportKeepingOn() {
    std::vector<std::string> failed;
    Build(&failed);
    return failed;
}

std::vector<std::string>
AnalyzerWindows::WriteWholeReportKeepingOn(const std::function<void(const MemoLines&)>& write) {
    std::vector<std::string> failed;
    Build(&failed, &write);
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
        memo.push_back("");
        memo.push_back(error.Problem());
        memo.push_back("");
        failed->push_back(heading);
    }
}

} // namespace

void AnalyzerWindows::Build(std::vector<std::string>* failed,
                            const std::function<void(const MemoLines&)>* write) {
    const auto spill = [this, write] {
        if (write != nullptr) {
            (*write)(Preview.MCetak);
            MemoLines().swap(Preview.MCetak);
        }
    };
    const AnalyzerKind kind = session.Kind();
    // Nothing can follow a failed opening: it is the scoring that every part reads.
    for (const Entry& entry : entries_) {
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
        RunPart(failed, Preview.MCetak, std::string(analysis->Name()),
                [&] { analysis->Report(context, Preview.MCetak); });
        spill();
    }
}

void AnalyzerWindows::OlahSemuaOtomatis() {
    BuildWholeReport();
    ui.ShowPreview();
}

} // namespace taviro
