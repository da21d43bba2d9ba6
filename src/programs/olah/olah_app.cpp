#include "programs/olah/olah_app.h"

#include "core/session.h"
#include "core/taviro_error.h"
#include "core/text/text_helpers.h"
#include "programs/olah/document_kind.h"
#include "programs/olah/export_command.h"
#include "programs/olah/spreadsheet_input.h"
#include "programs/olah/stats_command.h"
#include "views/analyzer_windows.h"
#include "views/silent_user_interface.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace taviro {

namespace {

void TranslateHelp(CLI::App& app) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Pemakaian");
    formatter->label("OPTIONS", "PILIHAN");
    formatter->label("SUBCOMMAND", "PERINTAH");
    formatter->label("SUBCOMMANDS", "PERINTAH");
    formatter->label("Positionals", "Argumen");
    formatter->label("REQUIRED", "WAJIB");
    formatter->label("TEXT", "TEKS");
    formatter->label("Needs", "Perlu");
    formatter->label("Excludes", "Tidak bersama");
    app.option_defaults()->group("Pilihan");
}

// CLI11 words its parse errors in English; the user reads Indonesian.
std::string ParseErrorMessage(const CLI::ParseError& error) {
    const std::string detail = error.what();
    const std::string help = " Lihat taviro-olah --help.";
    const std::string required = " is required";
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        if (detail.rfind("A subcommand", 0) != 0 && detail.size() > required.size() &&
            detail.compare(detail.size() - required.size(), required.size(), required) == 0) {
            return "Perintah belum lengkap: " + detail.substr(0, detail.size() - required.size()) +
                   " belum diberikan." + help;
        }
        return "Perintah belum lengkap: sebutkan perintahnya, misalnya convert." + help;
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const std::size_t colon = detail.find(':');
        const std::string arguments =
            colon == std::string::npos ? detail : detail.substr(colon + 2);
        return "Ada argumen yang tidak dikenal: " + arguments + "." + help;
    }
    return "Perintah tidak dapat dipahami (" + detail + ")." + help;
}

// The report was printed, but some of its parts could not be computed.
class PartlyAnalysed : public TaviroError {
public:
    using TaviroError::TaviroError;
};

// Scoring and analysing a document that was read: an error names the file, as a read error does,
// and leaves out the directions through the windows, which the command line does not have.
template <typename Work> void ProcessDocument(const std::string& input, Work&& work) {
    try {
        work();
    } catch (const TaviroError& error) {
        std::string problem = error.Problem();
        if (problem.empty() || problem.back() != '.') {
            problem += '.';
        }
        throw TaviroError("Berkas \"" + ShortPathText(input) + "\" tidak dapat diolah: " + problem);
    }
}

void Convert(const std::string& input, const std::string& output, const std::string& kind) {
    Session session(DocumentKind(input, kind));
    session.OpenDocument(input);
    session.SaveDocument(output);
}

// The --decimal-separator value: one character that cannot be part of a number itself; the
// environment's when none is given.
char DecimalSeparatorOption(const std::string& option) {
    if (option.empty()) {
        return EnvironmentDecimalSeparator();
    }
    if (option.size() != 1 || std::isalnum(static_cast<unsigned char>(option[0])) ||
        option[0] == '-' || option[0] == '+') {
        throw TaviroError("Pemisah desimal \"" + option +
                          "\" tidak dapat dipakai: berikan satu tanda, misalnya . atau ,");
    }
    return option[0];
}

// A spreadsheet becomes a document that is written nowhere else; a cell that is not an answer
// refuses it unless the options import such cells as blanks.
void Import(const std::string& input, const std::string& output, const std::string& kind,
            const SpreadsheetImportOptions& options, std::ostream& out, std::ostream& err) {
    OlahInput source;
    source.Path = input;
    source.Kind = DocumentKind(output, kind);
    source.Table = ReadSpreadsheet(input, ReadingOptions(options));
    Session session(source.Kind);
    const ImportCheck check = OpenInput(session, source, options, err);
    session.SaveDocument(output);
    out << "Diimpor ke \"" << ShortPathText(output) << "\": " << check.JumSubyek << " subyek, "
        << check.JumButir << " butir";
    if (source.Kind == AnalyzerKind::PilihanGanda) {
        out << ", " << check.JumPilihan << " pilihan";
    }
    if (check.InvalidCount > 0) {
        out << ", " << check.InvalidCount << " sel tidak sah diimpor sebagai jawaban kosong";
    }
    out << ".\n";
}

void Stats(const std::string& input, const std::string& kind, const std::string& separator,
           const SpreadsheetImportOptions& options, std::ostream& out, std::ostream& err) {
    OlahInput source = ReadInput(input, kind, options);
    Session session(source.Kind);
    session.Global().DecimalSeparator = DecimalSeparatorOption(separator);
    OpenInput(session, source, options, err);
    nlohmann::ordered_json json;
    ProcessDocument(input, [&] { json = ComputeStats(session); });
    // Compact: a district's document gives tens of megabytes, which indentation would double.
    // Names and labels are the document's bytes, which need not be UTF-8 (a file written under
    // another code page); JSON must be, so any other byte is shown as U+FFFD.
    out << json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

// An analysis that cannot be computed shows its problem in its place and the others follow; the
// failure is then told on standard error and by the exit status.
void Report(const std::string& input, const std::string& kind, const std::string& separator,
            const SpreadsheetImportOptions& options, std::ostream& out, std::ostream& err) {
    OlahInput source = ReadInput(input, kind, options);
    Session session(source.Kind);
    session.Global().DecimalSeparator = DecimalSeparatorOption(separator);
    OpenInput(session, source, options, err);
    // Nobody to ask on the command line: the whole analysis asks nothing and shows no window.
    SilentUserInterface ui;
    AnalyzerWindows windows(session, ui);
    std::vector<std::string> failed;
    ProcessDocument(input, [&] { failed = windows.BuildWholeReportKeepingOn(); });
    for (const std::string& line : windows.Preview.MCetak) {
        out << line << '\n';
    }
    if (!failed.empty()) {
        std::string parts;
        for (const std::string& heading : failed) {
            parts += (parts.empty() ? "" : ", ") + heading;
        }
        throw PartlyAnalysed("Berkas \"" + ShortPathText(input) +
                             "\" dilaporkan, tetapi bagian ini tidak dapat dihitung: " + parts +
                             " (pesannya ada di tempat bagian itu dalam laporan).");
    }
}

// Every result window into a workbook, or one table into a workbook or CSV file. A window that
// cannot be computed is left out and told as a report's failed part is.
void Export(const std::string& input, const std::string& output, const std::string& table,
            const std::string& kind, const std::string& separator,
            const SpreadsheetImportOptions& options, std::ostream& err) {
    OlahInput source = ReadInput(input, kind, options);
    Session session(source.Kind);
    session.Global().DecimalSeparator = DecimalSeparatorOption(separator);
    OpenInput(session, source, options, err);
    SilentUserInterface ui;
    AnalyzerWindows windows(session, ui);
    const ExportFormat format = CheckExportRequest(windows, output, table);
    std::vector<FailedSheet> failed;
    std::vector<ExportSheet> sheets;
    ProcessDocument(input,
                    [&] { sheets = ChooseTables(AllSheets(windows, failed), failed, table); });
    const char decimalSeparator = session.Global().DecimalSeparator;
    if (format == ExportFormat::Xlsx) {
        WriteXlsx(output, sheets, decimalSeparator);
    } else {
        WriteCsv(output, sheets, decimalSeparator);
    }
    if (!failed.empty() && table.empty()) {
        std::string parts;
        for (const FailedSheet& sheet : failed) {
            parts += (parts.empty() ? "" : ", ") + sheet.Name;
        }
        throw PartlyAnalysed("Berkas \"" + ShortPathText(output) +
                             "\" ditulis tanpa tabel yang tidak dapat dihitung: " + parts + ".");
    }
}

} // namespace

int RunOlah(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app("taviro-olah: mengolah dokumen Taviro (*.tav pilihan ganda, *.tur uraian) "
                 "tanpa jendela.",
                 "taviro-olah");
    TranslateHelp(app);
    app.set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    app.set_version_flag("--version", std::string("taviro-olah ") + TAVIRO_VERSION,
                         "Tampilkan versi program lalu keluar");
    app.require_subcommand(1);

    std::function<void()> command;

    std::string input;
    std::string output;
    std::string kind;
    CLI::App* convert = app.add_subcommand(
        "convert", "Membaca dokumen lalu menyimpannya lagi dalam versi berkas terbaru");
    convert->group("Perintah");
    TranslateHelp(*convert);
    convert->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    convert->add_option("IN", input, "Dokumen yang dibaca")->required();
    convert->add_option("OUT", output, "Berkas tujuan")->required();
    convert->add_option("--kind", kind, "Jenis dokumen: pilihan-ganda atau uraian");
    convert->callback([&] { command = [&] { Convert(input, output, kind); }; });

    std::string statsInput;
    std::string statsKind;
    std::string separator;
    CLI::App* stats = app.add_subcommand(
        "stats", "Menyekor dokumen bila perlu, menghitung semua analisis, lalu mencetak hasilnya "
                 "sebagai JSON");
    stats->group("Perintah");
    TranslateHelp(*stats);
    stats->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    stats->add_option("FILE", statsInput, "Dokumen yang diolah")->required();
    stats->add_option("--kind", statsKind, "Jenis dokumen: pilihan-ganda atau uraian");
    stats->add_option("--decimal-separator", separator,
                      "Pemisah desimal skor uraian (bawaan: dari lokal lingkungan)");
    SpreadsheetImportOptions statsImport;
    AddSpreadsheetImportOptions(*stats, statsImport);
    stats->callback(
        [&] { command = [&] { Stats(statsInput, statsKind, separator, statsImport, out, err); }; });

    std::string reportInput;
    std::string reportKind;
    std::string reportSeparator;
    CLI::App* report = app.add_subcommand(
        "report", "Mencetak laporan seluruh analisis (seperti \"Olah Semua Otomatis\")");
    report->group("Perintah");
    TranslateHelp(*report);
    report->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    report->add_option("FILE", reportInput, "Dokumen yang diolah")->required();
    report->add_option("--kind", reportKind, "Jenis dokumen: pilihan-ganda atau uraian");
    report->add_option("--decimal-separator", reportSeparator,
                       "Pemisah desimal angka laporan (bawaan: dari lokal lingkungan)");
    SpreadsheetImportOptions reportImport;
    AddSpreadsheetImportOptions(*report, reportImport);
    report->callback([&] {
        command = [&] { Report(reportInput, reportKind, reportSeparator, reportImport, out, err); };
    });

    std::string exportInput;
    std::string exportOutput;
    std::string exportTable;
    std::string exportKind;
    std::string exportSeparator;
    CLI::App* exportCommand = app.add_subcommand(
        "export", "Menulis tabel hasil semua analisis ke buku kerja XLSX (satu lembar per tabel), "
                  "atau satu tabel ke XLSX atau CSV");
    exportCommand->group("Perintah");
    TranslateHelp(*exportCommand);
    exportCommand->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    exportCommand->add_option("FILE", exportInput, "Dokumen atau spreadsheet yang diolah")
        ->required();
    exportCommand->add_option("OUT", exportOutput, "Berkas tujuan: *.xlsx atau *.csv")->required();
    exportCommand->add_option("--table", exportTable,
                              "Hanya tabel ini, misalnya \"Daya Pembeda\" (wajib untuk CSV)");
    exportCommand->add_option("--kind", exportKind, "Jenis dokumen: pilihan-ganda atau uraian");
    exportCommand->add_option("--decimal-separator", exportSeparator,
                              "Pemisah desimal skor uraian (bawaan: dari lokal lingkungan)");
    SpreadsheetImportOptions exportImport;
    AddSpreadsheetImportOptions(*exportCommand, exportImport);
    exportCommand->callback([&] {
        command = [&] {
            Export(exportInput, exportOutput, exportTable, exportKind, exportSeparator,
                   exportImport, err);
        };
    });

    std::string importInput;
    std::string importOutput;
    std::string importKind;
    SpreadsheetImportOptions importOptions;
    CLI::App* import = app.add_subcommand(
        "import", "Mengimpor jawaban dari spreadsheet (CSV, XLSX, ODS) menjadi dokumen *.tav atau "
                  "*.tur");
    import->group("Perintah");
    TranslateHelp(*import);
    import->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    import->add_option("IN", importInput, "Spreadsheet yang dibaca")->required();
    import->add_option("OUT", importOutput, "Dokumen tujuan (*.tav atau *.tur)")->required();
    import->add_option("--kind", importKind, "Jenis dokumen: pilihan-ganda atau uraian");
    AddSpreadsheetImportOptions(*import, importOptions);
    import->callback([&] {
        command = [&] { Import(importInput, importOutput, importKind, importOptions, out, err);
};
} // namespace taviro
);

try {
    app.parse(argc, argv);
} catch (const CLI::CallForHelp& help) {
    return app.exit(help, out, err);
} catch (const CLI::CallForAllHelp& help) {
    return app.exit(help, out, err);
} catch (const CLI::CallForVersion& version) {
    return app.exit(version, out, err);
} catch (const CLI::ParseError& error) {
    err << ParseErrorMessage(error) << '\n';
    return 2;
}

try {
    command();
} catch (const PartlyAnalysed& error) {
    err << error.what() << '\n';
    return 3;
} catch (const TaviroError& error) {
    err << error.what() << '\n';
    return 1;
} catch (const std::bad_alloc&) {
    err << "Memori tidak cukup untuk menyelesaikan perintah ini.\n";
    return 1;
}
return 0;
}

} // namespace taviro
