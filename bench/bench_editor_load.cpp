// Filling the raw-data editor's grid from a document at the edges of what is read: as many
// labelled items as a document may have, and an answer string far longer than its items. Both
// must grow linearly with the data, never with its square. bench_editor_load --benchmark_filter=...
#include "core/document/xml_fields.h"
#include "core/session.h"
#include "views/edit_data_mentah.h"
#include "views/memo_cetak.h"
#include "views/silent_user_interface.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Editor {
    Editor() : session(taviro::AnalyzerKind::PilihanGanda), editor(session, quiet, preview) {
        session.Global().FileVersion = "4.0.2";
    }

    // Three subjects; items labelled "1".."items"; the first subject's answer `answer` long.
    void Fill(int items, std::size_t answer) {
        taviro::TDataMentah& data = session.DataMentah();
        data.Clear();
        data.JumButir = items;
        data.JumPilihan = 4;
        data.Kunci.assign(static_cast<std::size_t>(items), 'a');
        for (int k = 1; k <= items; ++k) {
            data.NoButir.push_back(std::to_string(k));
        }
        data.AddJawaban({"A", "1", std::string(answer, 'b')});
        data.AddJawaban({"B", "2", std::string(static_cast<std::size_t>(items), 'a')});
        data.AddJawaban({"C", "3", std::string(static_cast<std::size_t>(items), 'c')});
        data.JumSubyek = data.JawabanCount();
    }

    taviro::Session session;
    taviro::SilentUserInterface quiet;
    taviro::TFMemoCetak preview;
    taviro::TFEditDatamEntah editor;
};

void BM_LoadGridLabelledItems(benchmark::State& state) {
    Editor e;
    const auto items = static_cast<int>(state.range(0));
    e.Fill(items, static_cast<std::size_t>(items));
    for (auto _ : state) {
        e.editor.LoadGridFromData();
        benchmark::DoNotOptimize(e.editor.SG.Cell(1, items + 2));
    }
    state.SetComplexityN(state.range(0));
}

void BM_LoadGridLongAnswer(benchmark::State& state) {
    Editor e;
    e.Fill(3, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        e.editor.LoadGridFromData();
        benchmark::DoNotOptimize(e.editor.SG.Cell(3, 3));
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_LoadGridLabelledItems)
    ->RangeMultiplier(4)
    ->Range(625, taviro::MaxItems)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGridLongAnswer)
    ->RangeMultiplier(10)
    ->Range(1 << 10, 100 << 20)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
