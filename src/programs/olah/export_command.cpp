#include "programs/olah/export_command.h"

#include "core/taviro_error.h"
#include "core/text/text_helpers.h"

namespace taviro {

namespace {

std::vector<std::string> TableNames(const AnalyzerWindows& windows) {
    std::vector<std::string> names;
    for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
        for (const ExportSheet& sheet : WindowSheets(*entry.Logic)) {
            names.push_back(sheet.Name);
        }
    }
    return names;
}

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

} // namespace

ExportFormat CheckExportRequest(const AnalyzerWindows& windows, const std::string& output,
                                const std::string& table) {
    const std::optional<ExportFormat> format = ExportFormatOf(output);
    if (!format) {
        throw TaviroError("Berkas tujuan \"" + ShortPathText(output) +
                          "\" harus berakhiran .xlsx atau .csv.");
    }
    const std::vector<std::string> names = TableNames(windows);
    if (*format == ExportFormat::Csv && table.empty()) {
        throw TaviroError("Berkas CSV memuat satu tabel: sebutkan tabelnya dengan --table, "
                          "misalnya --table \"" +
                          names.back() + "\". Tabel yang ada: " + NameList(names) + ".");
    }
    if (!table.empty()) {
        bool known = false;
        for (const std::string& name : names) {
            known = known || SheetNameMatches(name, table);
        }
        if (!known) {
            throw TaviroError("Tabel \"" + table +
                              "\" tidak ada. Tabel yang ada: " + NameList(names) + ".");
        }
    }
    return *format;
}

std::vector<ExportSheet> ChooseTables(std::vector<ExportSheet> sheets,
                                      const std::vector<FailedSheet>& failed,
                                      const std::string& table) {
    if (table.empty()) {
        return sheets;
    }
    for (ExportSheet& sheet : sheets) {
        if (SheetNameMatches(sheet.Name, table)) {
            return {std::move(sheet)};
        }
    }
    for (const FailedSheet& sheet : failed) {
        if (SheetNameMatches(sheet.Name, table)) {
            std::string problem = sheet.Problem;
            if (problem.empty() || problem.back() != '.') {
                problem += '.';
            }
            throw TaviroError("Tabel \"" + sheet.Name + "\" tidak dapat dihitung: " + problem);
        }
    }
    throw TaviroError("Tabel \"" + table + "\" tidak ada.");
}

} // namespace taviro
