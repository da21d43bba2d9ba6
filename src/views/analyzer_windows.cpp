#include "views/analyzer_windows.h"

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
    const AnalyzerKind kind = session.Kind();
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
    for (const Entry& entry : entries_) {
        if (entry.Info->In(kind).Report == ReportPart::Body) {
            entry.Logic->RefreshView();
            entry.Logic->PrintReport(false);
        }
    }
    // Last, the analyses that no window shows, in the session's order.
    const AnalysisContext context = session.Context();
    for (TDataHitung* analysis : session.Analyses()) {
        analysis->Report(context, Preview.MCetak);
    }
}

void AnalyzerWindows::OlahSemuaOtomatis() {
    BuildWholeReport();
    ui.ShowPreview();
}

} // namespace taviro
