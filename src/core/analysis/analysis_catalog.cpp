#include "core/analysis/analysis_catalog.h"

#include "core/analysis/data_analisis_lanjut.h"
#include "core/analysis/data_kesukaran.h"
#include "core/analysis/data_kesukaran_uraian.h"
#include "core/analysis/data_korelasi_butir.h"
#include "core/analysis/data_pembeda.h"
#include "core/analysis/data_pembeda_uraian.h"
#include "core/analysis/data_pengecoh.h"
#include "core/analysis/data_reliabilitas.h"
#include "core/analysis/data_unggul_asor.h"
#include "core/session.h"

namespace taviro {

namespace {

constexpr AnalyzerKinds PilihanGanda = AnalyzerKinds::Only(AnalyzerKind::PilihanGanda);
constexpr AnalyzerKinds Uraian = AnalyzerKinds::Only(AnalyzerKind::Uraian);

template <typename T> std::unique_ptr<TDataHitung> OverScores(Session& session) {
    return std::make_unique<T>(session.DataSkor());
}

} // namespace

const std::vector<AnalysisType>& StandardAnalyses() {
    static const std::vector<AnalysisType> analyses = {
        {"TDataReliabilitas", AnalyzerKinds::Both(), OverScores<TDataReliabilitas>},
        {"TDataUnggulAsor", Uraian, OverScores<TDataUnggulAsor>},
        {"TDataPembeda", PilihanGanda, OverScores<TDataPembeda>},
        {"TDataPembeda", Uraian,
         [](Session& session) -> std::unique_ptr<TDataHitung> {
             return std::make_unique<TDataPembedaUraian>(session.DataSkor(),
                                                         *session.Find<TDataUnggulAsor>());
         }},
        {"TDataKesukaran", PilihanGanda, OverScores<TDataKesukaran>},
        {"TDataKesukaran", Uraian, OverScores<TDataKesukaranUraian>},
        {"TDataKorelasiButir", AnalyzerKinds::Both(), OverScores<TDataKorelasiButir>},
        {"TDataPengecoh", PilihanGanda,
         [](Session& session) -> std::unique_ptr<TDataHitung> {
             return std::make_unique<TDataPengecoh>(session.DataMentah(), session.DataSkor());
         }},
        {"TDataAnalisisLanjut", AnalyzerKinds::Both(),
         [](Session& session) -> std::unique_ptr<TDataHitung> {
             return std::make_unique<TDataAnalisisLanjut>(session.DataMentah(), session.DataSkor(),
                                                          session.Find<TDataPembeda>(),
                                                          session.Find<TDataPembedaUraian>());
         }},
    };
    return analyses;
}

} // namespace taviro
