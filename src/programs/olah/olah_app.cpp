#include "programs/olah/olah_app.h"

#include "core/session.h"
#include "core/taviro_error.h"
#include "core/text/text_helpers.h"
#include "programs/olah/document_kind.h"
#include "programs/olah/stats_command.h"
#include "views/analyzer_windows.h"
#include "views/grafik.h"
#include "views/graphics_output.h"
#include "views/silent_user_interface.h"
#include "views/typeset_report.h"

#include <CLI/CLI.hpp>

#include <algorithm>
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

void Stats(const std::string& input, const std::string& kind, const std::string& separator,
           std::ostream& out) {
    Session session(DocumentKind(input, kind));
    session.Global().DecimalSeparator = DecimalSeparatorOption(separator);
    session.OpenDocument(input);
    nlohmann::ordered_json json;
    ProcessDocument(input, [&] { json = ComputeStats(session); });
    // Compact: a district's document gives tens of megabytes, which indentation would double.
    // Names and labels are the document's bytes, which need not be UTF-8 (a file written under
    // another code page); JSON must be, so any other byte is shown as U+FFFD.
    out << json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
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
void Report(const std::string& input, const std::string& kind, const std::string& separator,
            std::ostream& out) {
    Session session(DocumentKind(input, kind));
    session.Global().DecimalSeparator = DecimalSeparatorOption(separator);
    session.OpenDocument(input);
    // Nobody to ask on the command line: the whole analysis asks nothing and shows no window.
    SilentUserInterface ui;
    AnalyzerWindows windows(session, ui);
    std::vector<std::string> failed;
    ProcessDocument(input, [&] { failed = windows.BuildWholeReportKeepingOn(); });
    for (const std::string& line : windows.Preview.MCetak) {
        out << line << '\n';
    }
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

void ReportPdf(const std::string& input, const std::string& kind, const std::string& separator,
               const PdfOptions& options, GraphicsOutput* graphics) {
    GraphicsOutput& drawing = Drawing(graphics);
    Session session(DocumentKind(input, kind));
    session.Global().DecimalSeparator = DecimalSeparatorOption(separator);
    session.OpenDocument(input);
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

} // namespace

int RunOlah(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            GraphicsOutput* graphics) {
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
    stats->callback([&] { command = [&] { Stats(statsInput, statsKind, separator, out); }; });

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
                Report(reportInput, reportKind, reportSeparator, out);
            } else {
                ReportPdf(reportInput, reportKind, reportSeparator, pdf, graphics);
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
