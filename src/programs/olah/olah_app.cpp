#include "programs/olah/olah_app.h"

#include "core/analysis/data_analisis_lanjut.h"
#include "core/parallel/chunks.h"
#include "core/session.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"
#include "programs/olah/document_kind.h"
#include "programs/olah/export_command.h"
#include "programs/olah/process_end.h"
#include "programs/olah/slice_writer.h"
#include "programs/olah/spreadsheet_input.h"
#include "programs/olah/stats_command.h"
#include "views/analyzer_windows.h"
#include "views/grafik.h"
#include "views/graphics_output.h"
#include "views/silent_user_interface.h"
#include "views/typeset_report.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>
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

// An option that cannot be used: told like a command line mistake, with the exit status 2.
class WrongOption : public TaviroError {
public:
    using TaviroError::TaviroError;
};

// The bands of the item verdict as given on the command line; empty for the default.
struct BatasOptions {
    std::string DiterimaText;
    std::string DitolakText;

    void AddTo(CLI::App& command) {
        command.add_option("--accept-from", DiterimaText,
                           "Daya pembeda (%) paling kecil untuk butir \"Diterima\" (bawaan 40)");
        command.add_option("--reject-below", DitolakText,
                           "Daya pembeda (%) di bawah ini butir \"Ditolak\" (bawaan 20)");
    }
};

double BandOption(const std::string& name, const std::string& text, double otherwise) {
    if (text.empty()) {
        return otherwise;
    }
    std::optional<double> value = ParseReal(text, '.');
    if (!value) {
        value = ParseReal(text, ',');
    }
    if (!value || *value < 0 || *value > 100) {
        throw WrongOption("Pilihan " + name + " \"" + TruncateText(text, 40) +
                          "\" tidak dapat dipakai: berikan bilangan dari 0 sampai 100 (persen "
                          "daya pembeda), misalnya " +
                          name + " " + RealToText(otherwise));
    }
    return *value;
}

struct Bands {
    double Diterima;
    double Ditolak;
};

// The bands of the options, checked before any document is read.
Bands CheckedBands(const BatasOptions& options) {
    const double diterima =
        BandOption("--accept-from", options.DiterimaText, TDataAnalisisLanjut::BawaanDiterima);
    const double ditolak =
        BandOption("--reject-below", options.DitolakText, TDataAnalisisLanjut::BawaanDitolak);
    if (ditolak > diterima) {
        throw WrongOption("Pilihan --reject-below (" + RealToText(ditolak) +
                          ") tidak boleh lebih besar daripada --accept-from (" +
                          RealToText(diterima) + ")");
    }
    return {diterima, ditolak};
}

void ApplyBands(Session& session, const Bands& bands) {
    if (auto* lanjut = session.Find<TDataAnalisisLanjut>()) {
        lanjut->BatasDiterima = bands.Diterima;
        lanjut->BatasDitolak = bands.Ditolak;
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

// The --threads value: a whole number of at least 1; every core when none is given.
int ThreadsOption(const std::string& option) {
    if (option.empty()) {
        return DefaultThreadCount();
    }
    int threads = 0;
    const char* const end = option.data() + option.size();
    const auto [stop, error] = std::from_chars(option.data(), end, threads);
    if (error != std::errc() || stop != end || threads < 1) {
        throw TaviroError("Jumlah thread \"" + option +
                          "\" tidak dapat dipakai: berikan bilangan bulat 1 atau lebih, misalnya " +
                          std::to_string(DefaultThreadCount()) + " (jumlah inti prosesor ini).");
    }
    return threads;
}

// What the computing commands share: the document and how it is computed.
struct ComputeOptions {
    std::string Input;
    std::string Kind;
    std::string Separator;
    std::string Threads;
    BatasOptions Batas;
    SpreadsheetImportOptions Import;

    // Adds the options after the document's FILE.
    void AddTo(CLI::App& command, const char* separatorHelp) {
        command.add_option("FILE", Input, "Dokumen yang diolah")->required();
        command.add_option("--kind", Kind, "Jenis dokumen: pilihan-ganda atau uraian");
        command.add_option("--decimal-separator", Separator, separatorHelp);
        command.add_option("--threads", Threads,
                           "Jumlah thread untuk penyekoran dan analisis (bawaan: semua inti "
                           "prosesor)");
        Batas.AddTo(command);
        AddSpreadsheetImportOptions(command, Import);
    }
    // Checks the options before anything is read, then reads a spreadsheet into its cells (a
    // document is read by Open).
    OlahInput Read() const {
        CheckedBands(Batas);
        DecimalSeparatorOption(Separator);
        ThreadsOption(Threads);
        return ReadInput(Input, Kind, Import);
    }
    // Opens the document or imports the spreadsheet that Read found, as the options say.
    void Open(Session& session, OlahInput& source, std::ostream& err) const {
        session.Global().DecimalSeparator = DecimalSeparatorOption(Separator);
        session.DataSkor().Parallel.Threads = ThreadsOption(Threads);
        ApplyBands(session, CheckedBands(Batas));
        OpenInput(session, source, Import, err);
    }
};

void Stats(const ComputeOptions& options, bool endsProcess, std::ostream& out, std::ostream& err) {
    const std::string& input = options.Input;
    OlahInput source = options.Read();
    auto session = std::make_unique<Session>(source.Kind);
    options.Open(*session, source, err);
    // Written as it is computed: a district's document gives hundreds of megabytes of JSON.
    // Names and labels are the document's bytes, which need not be UTF-8 (a file written under
    // another code page); JSON must be, so any other byte is shown as U+FFFD.
    ProcessDocument(input, [&] { WriteStats(*session, out); });
    LeaveToProcessEnd(std::move(session), endsProcess);
}

void ThrowIfPartlyAnalysed(const std::string& input, const std::vector<std::string>& failed) {
    if (failed.empty()) {
        return;
    }
    std::string parts;
    for (const std::string& heading : failed) {
        parts += (parts.empty() ? "" : ", ") + heading;
    }
    throw PartlyAnalysed("Berkas \"" + ShortPathText(input) +
                         "\" dilaporkan, tetapi bagian ini tidak dapat dihitung: " + parts +
                         " (pesannya ada di tempat bagian itu dalam laporan).");
}

// An analysis that cannot be computed shows its problem in its place and the others follow; the
// failure is then told on standard error and by the exit status.
void Report(const ComputeOptions& options, bool endsProcess, std::ostream& out, std::ostream& err) {
    const std::string& input = options.Input;
    OlahInput source = options.Read();
    auto session = std::make_unique<Session>(source.Kind);
    options.Open(*session, source, err);
    // Nobody to ask on the command line: the whole analysis asks nothing and shows no window.
    SilentUserInterface ui;
    auto windows = std::make_unique<AnalyzerWindows>(*session, ui);
    std::vector<std::string> failed;
    // The lines come in slices as they are made, so the report is never held whole; each slice
    // goes out in one write while the next is made.
    SliceWriter writer(out);
    const auto write = [&writer](const MemoLines& lines) {
        std::string& slice = writer.Next();
        for (const std::string_view line : lines) {
            slice += line;
            slice += '\n';
        }
        writer.Send();
    };
    ProcessDocument(input, [&] { failed = windows->WriteWholeReportKeepingOn(write); });
    writer.Finish();
    // The windows' grids go with the session.
    LeaveToProcessEnd(std::move(windows), endsProcess);
    LeaveToProcessEnd(std::move(session), endsProcess);
    ThrowIfPartlyAnalysed(input, failed);
}

GraphicsOutput& Drawing(GraphicsOutput* graphics) {
    if (graphics == nullptr) {
        throw TaviroError("Perintah ini menggambar grafik, tetapi taviro-olah ini dibangun tanpa "
                          "antarmuka grafis (Qt), sehingga tidak dapat menggambar.");
    }
    return *graphics;
}

struct PdfOptions {
    std::string Output;
    bool Subjects = false;
};

void ReportPdf(const ComputeOptions& compute, const PdfOptions& options, GraphicsOutput* graphics,
               std::ostream& err) {
    const std::string& input = compute.Input;
    GraphicsOutput& drawing = Drawing(graphics);
    OlahInput source = compute.Read();
    Session session(source.Kind);
    compute.Open(session, source, err);
    SilentUserInterface ui;
    AnalyzerWindows windows(session, ui);
    TFGrafik grafik(session);
    TypesetReport report;
    ProcessDocument(input, [&] {
        report = BuildTypesetReport(windows, grafik, options.Subjects, TodayText());
    });
    drawing.SavePdf(report, grafik, options.Output);
    ThrowIfPartlyAnalysed(input, report.Failed);
}

ChartPage ChartPageOption(const std::string& type) {
    if (type == "distribusi") {
        return ChartPage::Distribusi;
    }
    if (type == "peta") {
        return ChartPage::Peta;
    }
    if (type == "opsi") {
        return ChartPage::Opsi;
    }
    throw TaviroError("Jenis grafik \"" + type +
                      "\" tidak dikenal: pilih distribusi, peta atau opsi.");
}

struct ChartOptions {
    std::string Input;
    std::string Kind;
    std::string Separator;
    std::string Type;
    std::string Item;
    std::string Output;
};

void Chart(const ChartOptions& options, GraphicsOutput* graphics) {
    const ChartPage page = ChartPageOption(options.Type);
    if (!options.Item.empty() && page != ChartPage::Opsi) {
        throw TaviroError("Pilihan --item hanya berlaku untuk grafik opsi (--type opsi).");
    }
    // The file type is checked before the document is analysed.
    TFGrafik::FileTypeOf(options.Output);
    GraphicsOutput& drawing = Drawing(graphics);
    Session session(DocumentKind(options.Input, options.Kind));
    session.Global().DecimalSeparator = DecimalSeparatorOption(options.Separator);
    session.OpenDocument(options.Input);
    TFGrafik grafik(session);
    ProcessDocument(options.Input, [&] { grafik.RefreshView(); });
    int item = 0;
    if (!options.Item.empty()) {
        const std::vector<std::string> choices = grafik.ItemChoices();
        const auto found = std::find(choices.begin(), choices.end(), "Butir " + options.Item);
        if (found == choices.end()) {
            throw TaviroError("Butir " + options.Item + " tidak ada dalam berkas \"" +
                              ShortPathText(options.Input) + "\".");
        }
        item = static_cast<int>(found - choices.begin());
    }
    grafik.ChooseItem(item);
    drawing.SaveChart(grafik, page, item, options.Output);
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

int RunOlah(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            GraphicsOutput* graphics, bool endsProcess) {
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

    ComputeOptions statsOptions;
    CLI::App* stats = app.add_subcommand(
        "stats", "Menyekor dokumen bila perlu, menghitung semua analisis, lalu mencetak hasilnya "
                 "sebagai JSON");
    stats->group("Perintah");
    TranslateHelp(*stats);
    stats->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    statsOptions.AddTo(*stats, "Pemisah desimal skor uraian (bawaan: dari lokal lingkungan)");
    stats->callback([&] { command = [&] { Stats(statsOptions, endsProcess, out, err); }; });

    ComputeOptions reportOptions;
    CLI::App* report = app.add_subcommand(
        "report", "Mencetak laporan seluruh analisis (seperti \"Olah Semua Otomatis\")");
    report->group("Perintah");
    TranslateHelp(*report);
    report->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    reportOptions.AddTo(*report, "Pemisah desimal angka laporan (bawaan: dari lokal lingkungan)");
    PdfOptions pdf;
    CLI::Option* pdfOption = report->add_option(
        "--pdf", pdf.Output,
        "Menyusun laporan sebagai berkas PDF ini (dengan grafik) alih-alih teks");
    report
        ->add_flag("--subjects", pdf.Subjects,
                   "Mencetak daftar subyek di PDF juga bila subyeknya lebih dari 2000")
        ->needs(pdfOption);
    report->callback([&] {
        command = [&] {
            if (pdf.Output.empty()) {
                Report(reportOptions, endsProcess, out, err);
            } else {
                ReportPdf(reportOptions, pdf, graphics, err);
            }
        };
    });

    ChartOptions chartOptions;
    CLI::App* chart = app.add_subcommand(
        "chart", "Menggambar satu grafik dokumen (distribusi skor, peta butir atau grafik opsi) "
                 "ke berkas PNG atau SVG");
    chart->group("Perintah");
    TranslateHelp(*chart);
    chart->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    chart->add_option("FILE", chartOptions.Input, "Dokumen yang diolah")->required();
    chart->add_option("OUT", chartOptions.Output, "Berkas gambar tujuan (.png atau .svg)")
        ->required();
    chart->add_option("--type", chartOptions.Type, "Jenis grafik: distribusi, peta atau opsi")
        ->required();
    chart->add_option("--item", chartOptions.Item,
                      "Nomor butir grafik opsi (bawaan: butir pertama)");
    chart->add_option("--kind", chartOptions.Kind, "Jenis dokumen: pilihan-ganda atau uraian");
    chart->add_option("--decimal-separator", chartOptions.Separator,
                      "Pemisah desimal angka grafik (bawaan: dari lokal lingkungan)");
    chart->callback([&] { command = [&] { Chart(chartOptions, graphics); }; });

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
    CLI::App* importCommand = app.add_subcommand(
        "import", "Mengimpor jawaban dari spreadsheet (CSV, XLSX, ODS) menjadi dokumen *.tav atau "
                  "*.tur");
    importCommand->group("Perintah");
    TranslateHelp(*importCommand);
    importCommand->set_help_flag("-h,--help", "Tampilkan bantuan ini lalu keluar");
    importCommand->add_option("IN", importInput, "Spreadsheet yang dibaca")->required();
    importCommand->add_option("OUT", importOutput, "Dokumen tujuan (*.tav atau *.tur)")->required();
    importCommand->add_option("--kind", importKind, "Jenis dokumen: pilihan-ganda atau uraian");
    AddSpreadsheetImportOptions(*importCommand, importOptions);
    importCommand->callback([&] {
        command = [&] { Import(importInput, importOutput, importKind, importOptions, out, err); };
    });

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
    } catch (const WrongOption& error) {
        err << error.what() << '\n';
        return 2;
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
