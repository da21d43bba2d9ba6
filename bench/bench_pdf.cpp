// The typeset PDF report and the charts, offscreen: from an opened (or generated) document to the
// written file, analyses included, as `taviro-olah report --pdf` does it.
//   bench_pdf --benchmark_filter=Example     the 40-subject example, subject lists included
//   bench_pdf --benchmark_filter=Generated   100,000 subjects x 100 items, without subject lists
#include "core/session.h"
#include "document_generator.h"
#include "gui/chart_export.h"
#include "gui/pdf_report_writer.h"
#include "views/analyzer_windows.h"
#include "views/grafik.h"
#include "views/silent_user_interface.h"
#include "views/typeset_report.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using taviro::AnalyzerKind;

std::string Output(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Opens or is given a document, then analyses it and writes the PDF.
void WritePdf(taviro::Session& session, bool withSubjects, const std::string& path,
              benchmark::State& state) {
    taviro::SilentUserInterface quiet;
    taviro::AnalyzerWindows windows(session, quiet);
    taviro::TFGrafik grafik(session);
    const taviro::TypesetReport report =
        taviro::BuildTypesetReport(windows, grafik, withSubjects, "1 Januari 2027");
    state.counters["pages"] = taviro::gui::WritePdfReport(report, grafik, path);
    state.counters["traces"] = static_cast<double>(report.TraceItems.size());
}

void Example(benchmark::State& state, AnalyzerKind kind, const char* document) {
    const std::string path = std::string(TAVIRO_EXAMPLES_DIR) + "/" + document;
    for (auto _ : state) {
        taviro::Session session(kind);
        session.OpenDocument(path);
        WritePdf(session, true, Output("taviro-bench-contoh.pdf"), state);
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(Output("taviro-bench-contoh.pdf")));
}

void Generated(benchmark::State& state, AnalyzerKind kind) {
    const int subjects = static_cast<int>(state.range(0));
    const int items = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<taviro::Session>(kind);
        taviro::bench::GenerateRawData(session->DataMentah(), subjects, items, 2026);
        state.ResumeTiming();
        WritePdf(*session, false, Output("taviro-bench-besar.pdf"), state);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(Output("taviro-bench-besar.pdf")));
}

void Chart(benchmark::State& state, taviro::ChartPage page, const char* file) {
    taviro::Session session(AnalyzerKind::PilihanGanda);
    session.OpenDocument(std::string(TAVIRO_EXAMPLES_DIR) + "/contoh.tav");
    taviro::TFGrafik grafik(session);
    grafik.RefreshView();
    for (auto _ : state) {
        taviro::gui::SaveChartFile(grafik, page, 0, Output(file));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("Example/PilihanGanda", Example, AnalyzerKind::PilihanGanda,
                                 "contoh.tav")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Example/Uraian", Example, AnalyzerKind::Uraian, "contoh.tur")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generated/PilihanGanda", Generated, AnalyzerKind::PilihanGanda)
        ->Args({100000, 100})
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generated/Uraian", Generated, AnalyzerKind::Uraian)
        ->Args({100000, 100})
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Chart/Peta.png", Chart, taviro::ChartPage::Peta, "b.png")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Chart/Distribusi.svg", Chart, taviro::ChartPage::Distribusi,
                                 "b.svg")
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
