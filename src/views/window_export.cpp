#include "views/window_export.h"

#include "core/taviro_error.h"
#include "core/text/text_helpers.h"
#include "views/analyzer_windows.h"
#include "views/user_interface.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <utility>

namespace taviro {

namespace {

// Short sheet names for the windows whose titles are long or say "Data"; a sheet name holds at
// most 31 characters.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> ShortNames = {{
    {"Skor Data", "Skor"},
    {"Skor Data Dibobot", "Skor Dibobot"},
    {"Reliabilitas Tes", "Reliabilitas"},
    {"Korelasi Skor Butir dg Skor Total", "Korelasi Butir"},
}};

std::string SheetNameOf(const std::string& title) {
    for (const auto& [long_, short_] : ShortNames) {
        if (title == long_) {
            return std::string(short_);
        }
    }
    return title;
}

std::string Folded(const std::string& name) {
    std::string folded;
    for (const char c : name) {
        if (c == ' ' || c == '-' || c == '_' || c == '.' || c == '&') {
            continue;
        }
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

bool EndsWith(const std::string& path, std::string_view ending) {
    if (path.size() < ending.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const char c = path[path.size() - ending.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != ending[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<ExportSheet> WindowSheets(AnalysisWindow& window) {
    const WindowLayout layout = window.Layout();
    std::vector<ExportSheet> sheets;
    for (int i = 0; i < window.GridCount(); ++i) {
        ExportSheet sheet;
        const auto index = static_cast<std::size_t>(i);
        sheet.Name = window.GridCount() > 1 && index < layout.GridTitles.size()
                         ? layout.GridTitles[index]
                         : SheetNameOf(layout.Title);
        if (i == 0) {
            for (const WindowLayout::Value& value : layout.Values) {
                sheet.Values.push_back({value.Caption, *value.Text});
            }
        }
        sheet.Grid = &window.Grid(i);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<ExportSheet> AllSheets(AnalyzerWindows& windows, std::vector<FailedSheet>& failed) {
    std::vector<ExportSheet> sheets;
    bool first = true;
    for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
        try {
            entry.Logic->RefreshView();
        } catch (const TaviroError& error) {
            // The first window scores: without scores nothing else can be shown.
            if (first) {
                throw;
            }
            for (const ExportSheet& sheet : WindowSheets(*entry.Logic)) {
                failed.push_back({sheet.Name, error.Problem()});
            }
            continue;
        }
        first = false;
        for (ExportSheet& sheet : WindowSheets(*entry.Logic)) {
            sheets.push_back(std::move(sheet));
        }
    }
    return sheets;
}

bool SheetNameMatches(const std::string& sheetName, const std::string& wanted) {
    return Folded(sheetName) == Folded(wanted);
}

std::optional<ExportFormat> ExportFormatOf(const std::string& path) {
    if (EndsWith(path, ".xlsx")) {
        return ExportFormat::Xlsx;
    }
    if (EndsWith(path, ".csv")) {
        return ExportFormat::Csv;
    }
    return std::nullopt;
}

void EksporWindow(AnalysisWindow& window, const std::string& documentPath, UserInterface& ui,
                  char decimalSeparator) {
    const std::vector<ExportSheet> sheets = WindowSheets(window);
    std::string proposed = std::filesystem::path(documentPath).stem().string();
    proposed += (proposed.empty() ? "" : " - ") + SheetNameOf(window.Layout().Title) + ".xlsx";
    std::optional<std::string> chosen = ui.ChooseExportFile(proposed);
    if (!chosen) {
        return;
    }
    std::string path = *chosen;
    std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format && std::filesystem::path(path).extension().empty()) {
        path += ".xlsx";
        format = ExportFormat::Xlsx;
    }
    if (!format) {
        throw TaviroError("Berkas \"" + ShortPathText(path) +
                          "\" tidak dapat ditulis: ekspor hanya ke berkas .xlsx atau .csv.");
    }
    if (*format == ExportFormat::Xlsx) {
        WriteXlsx(path, sheets, decimalSeparator);
    } else {
        WriteCsv(path, sheets, decimalSeparator);
    }
}

} // namespace taviro
