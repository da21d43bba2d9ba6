#include "views/typeset_report.h"

#include "core/session.h"
#include "core/taviro_error.h"
#include "views/analyzer_windows.h"
#include "views/grafik.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace taviro {

namespace {

// The windows whose grids list every subject: scores, reliability halves and groups.
bool IsSubjectList(Window id) {
    return id == Window::Skor || id == Window::SkorDibobot || id == Window::ReliabilitasTes ||
           id == Window::UnggulAsor;
}

std::string KindText(AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? "Pilihan Ganda" : "Uraian";
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
}

// A value's caption without the equals sign the windows end it with.
std::string CaptionText(const std::string& caption) {
    std::string text = Trimmed(caption);
    if (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    return Trimmed(text);
}

// The lines that close the window's text report, without the blank lines around them. The
// report is built into the preview, which gets its lines back.
std::vector<std::string> FooterLines(AnalyzerWindows& windows, AnalysisWindow& window) {
    TCetakSG& cetak = windows.session.CetakSG();
    MemoLines kept = std::move(windows.Preview.MCetak);
    cetak.LastFooterLines.clear();
    try {
        window.PrintReport(true);
    } catch (...) {
        windows.Preview.MCetak = std::move(kept);
        throw;
    }
    windows.Preview.MCetak = std::move(kept);
    std::vector<std::string> lines = std::move(cetak.LastFooterLines);
    cetak.LastFooterLines.clear();
    while (!lines.empty() && Trimmed(lines.back()).empty()) {
        lines.pop_back();
    }
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return !Trimmed(line).empty(); });
    lines.erase(lines.begin(), first);
    return lines;
}

TypesetSection WindowSection(AnalyzerWindows& windows, const AnalyzerWindows::Entry& entry,
                             bool withSubjects, int subjects) {
    TypesetSection section;
    AnalysisWindow& window = *entry.Logic;
    section.Heading = window.ReportHeading();
    try {
        window.RefreshView();
    } catch (const TaviroError& error) {
        section.Remark = error.Problem();
        section.Failed = true;
        return section;
    }
    const WindowLayout layout = window.Layout();
    for (const WindowLayout::Value& value : layout.Values) {
        section.Values.emplace_back(CaptionText(value.Caption),
                                    value.Text != nullptr ? Trimmed(*value.Text) : std::string());
    }
    section.Notes = layout.Notes;
    if (IsSubjectList(entry.Info->Id) && !ListsSubjects(subjects, withSubjects)) {
        section.Remark = "Daftar " + std::to_string(subjects) +
                         " subyek tidak dicetak; pakai pilihan --subjects (atau jawab \"Ya\" saat "
                         "menyimpan PDF) untuk mencetaknya.";
        return section;
    }
    section.FooterLines = FooterLines(windows, window);
    // A report that closes with its own legend needs not the window's shorter one as well.
    if (!section.FooterLines.empty()) {
        section.Notes.clear();
    }
    for (int g = 0; g < window.GridCount(); ++g) {
        TypesetTable table{&window, g, {}};
        if (g < static_cast<int>(layout.GridTitles.size())) {
            table.Title = layout.GridTitles[static_cast<std::size_t>(g)];
        }
        section.Tables.push_back(std::move(table));
    }
    return section;
}

} // namespace

bool ListsSubjects(int subjects, bool asked) {
    return asked || subjects <= TypesetReport::MaxListedSubjects;
}

TypesetReport BuildTypesetReport(AnalyzerWindows& windows, TFGrafik& grafik, bool withSubjects,
                                 const std::string& date) {
    Session& session = windows.session;
    TypesetReport report;
    const AnalyzerKind kind = session.Kind();
    // The windows that open the report score first: every other part reads the scores, so an
    // error there is the document's, which nothing can be reported without. The preview is left
    // as it is: the report is read from the windows' grids, not from its text.
    for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
        const ReportPart part = entry.Info->In(kind).Report;
        if (part == ReportPart::Opening || part == ReportPart::OpeningWithoutReport) {
            entry.Logic->RefreshView();
        }
    }
    const TDataSkor& skor = session.DataSkor();
    const std::string name = std::filesystem::path(session.Global().FileName).filename().string();
    report.Title = "Laporan Analisis Butir Soal";
    report.TitleBlock = {{"Dokumen", name},
                         {"Jenis", KindText(session.Kind())},
                         {"Tanggal", date},
                         {"Jumlah subyek", std::to_string(skor.Count())},
                         {"Jumlah butir", std::to_string(skor.JumButir)}};
    for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
        if (entry.Info->In(kind).Report == ReportPart::None) {
            continue;
        }
        report.Sections.push_back(WindowSection(windows, entry, withSubjects, skor.Count()));
        if (report.Sections.back().Failed) {
            report.Failed.push_back(report.Sections.back().Heading);
        }
    }
    // The analyses that no window shows report as text.
    const AnalysisContext context = session.Context();
    for (TDataHitung* analysis : session.Analyses()) {
        TypesetSection section;
        section.Heading = std::string(analysis->Name());
        try {
            analysis->Report(context, section.TextLines);
        } catch (const TaviroError& error) {
            section.Remark = error.Problem();
            section.Failed = true;
            report.Failed.push_back(section.Heading);
        }
        if (!section.TextLines.empty() || !section.Remark.empty()) {
            report.Sections.push_back(std::move(section));
        }
    }
    try {
        grafik.RefreshView();
        report.HasCharts = true;
        report.TraceItems = grafik.ItemsToReview();
    } catch (const TaviroError& error) {
        report.ChartProblem = error.Problem();
    }
    return report;
}

std::string TodayText() {
    static constexpr std::array<const char*, 12> Months = {
        "Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
        "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{today};
    return std::to_string(static_cast<unsigned>(date.day())) + " " +
           Months[static_cast<unsigned>(date.month()) - 1] + " " +
           std::to_string(static_cast<int>(date.year()));
}

bool IsNumberText(std::string_view text) {
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty()) {
        return false;
    }
    if (trimmed == "NAN" || trimmed == "INF" || trimmed == "-INF") {
        return true;
    }
    std::size_t i = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
    bool digits = false;
    bool separator = false;
    for (; i < trimmed.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(trimmed[i]);
        if (std::isdigit(c)) {
            digits = true;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    return digits;
}

} // namespace taviro
