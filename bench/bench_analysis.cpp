// Scoring plus every analysis of its kind on generated documents (subjects x items), as the whole
// analysis runs them: bench_analysis --benchmark_filter=...
#include "core/analysis/data_analisis_lanjut.h"
#include "core/session.h"
#include "document_generator.h"

#include <benchmark/benchmark.h>

namespace {

void ScoreAndAnalyse(taviro::Session& session) {
    session.DataMentah().IsNeedRecalc = true;
    session.DataSkor().ScoreAll(session.DataMentah(), session.AnalButirSoal());
    const taviro::AnalysisContext context = session.Context();
    for (taviro::TDataHitung* analysis : session.Analyses()) {
        analysis->Clear();
        analysis->Compute(context);
    }
}

void BM_ScoreAndAnalyse(benchmark::State& state, taviro::AnalyzerKind kind) {
    const int subjects = static_cast<int>(state.range(0));
    const int items = static_cast<int>(state.range(1));
    taviro::Session session(kind);
    taviro::bench::GenerateRawData(session.DataMentah(), subjects, items, 2026);
    // A document as it is loaded: a saved document carries the scores of its last scoring.
    ScoreAndAnalyse(session);
    for (auto _ : state) {
        ScoreAndAnalyse(session);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(subjects) * items,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// The same on a given number of threads (the third argument), timed by the wall clock: the
// figure to set against one thread.
void ThreadedMultipleChoice(benchmark::State& state) {
    const int subjects = static_cast<int>(state.range(0));
    const int items = static_cast<int>(state.range(1));
    taviro::Session session(taviro::AnalyzerKind::PilihanGanda);
    session.DataSkor().Parallel.Threads = static_cast<int>(state.range(2));
    taviro::bench::GenerateRawData(session.DataMentah(), subjects, items, 2026);
    ScoreAndAnalyse(session);
    for (auto _ : state) {
        ScoreAndAnalyse(session);
    }
}

void MultipleChoice(benchmark::State& state) {
    BM_ScoreAndAnalyse(state, taviro::AnalyzerKind::PilihanGanda);
}
void Essay(benchmark::State& state) {
    BM_ScoreAndAnalyse(state, taviro::AnalyzerKind::Uraian);
}

// The further item analysis alone, over what the other analyses left: the discrimination is
// current and the score list in score order, as in the whole analysis, where it comes last. The
// third argument is the thread count.
void BM_AnalisisLanjut(benchmark::State& state, taviro::AnalyzerKind kind) {
    const int subjects = static_cast<int>(state.range(0));
    const int items = static_cast<int>(state.range(1));
    taviro::Session session(kind);
    session.DataSkor().Parallel.Threads = static_cast<int>(state.range(2));
    taviro::bench::GenerateRawData(session.DataMentah(), subjects, items, 2026);
    ScoreAndAnalyse(session);
    taviro::TDataAnalisisLanjut& lanjut = *session.Find<taviro::TDataAnalisisLanjut>();
    const taviro::AnalysisContext context = session.Context();
    for (auto _ : state) {
        lanjut.Clear();
        lanjut.Compute(context);
        benchmark::DoNotOptimize(lanjut.Alpha);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(subjects) * items,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void AnalisisLanjutMultipleChoice(benchmark::State& state) {
    BM_AnalisisLanjut(state, taviro::AnalyzerKind::PilihanGanda);
}
void AnalisisLanjutEssay(benchmark::State& state) {
    BM_AnalisisLanjut(state, taviro::AnalyzerKind::Uraian);
}

// Putting the scored subjects in score order and back in raw-data order, as the whole analysis
// and the score window do, on the given number of threads (third argument).
void SortScores(benchmark::State& state) {
    taviro::Session session(taviro::AnalyzerKind::PilihanGanda);
    session.DataSkor().Parallel.Threads = static_cast<int>(state.range(2));
    taviro::bench::GenerateRawData(session.DataMentah(), static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(1)), 2026);
    ScoreAndAnalyse(session);
    taviro::TDataSkor& skor = session.DataSkor();
    for (auto _ : state) {
        skor.SortItems(true);
        skor.SortItems(false);
        benchmark::DoNotOptimize(skor.Items.front().UrutanAwal);
    }
}

} // namespace

BENCHMARK(SortScores)
    ->ArgsProduct({{100000, 1000000}, {100}, {1, 2}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Linear in subjects and in items: the same cells per second along each row of sizes, on 1 and on
// 2 threads. Timed by the wall clock; the processor time is that of every thread.
BENCHMARK(AnalisisLanjutMultipleChoice)
    ->ArgsProduct({{10000, 100000, 1000000}, {100}, {1, 2}})
    ->ArgsProduct({{100000}, {50, 200}, {1, 2}})
    ->ArgsProduct({{10000}, {1000, 10000}, {1, 2}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AnalisisLanjutEssay)
    ->ArgsProduct({{10000, 100000}, {100}, {1, 2}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MultipleChoice)
    ->Args({10000, 100})
    ->Args({100000, 100})
    ->Args({1000000, 100})
    ->Args({100000, 50})
    ->Args({100000, 200})
    ->MinTime(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ThreadedMultipleChoice)
    ->Args({1000000, 100, 1})
    ->Args({1000000, 100, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Essay)->Args({10000, 100})->Args({100000, 100})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
