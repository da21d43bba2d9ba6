#include "core/session.h"

#include "core/analysis/data_kesukaran.h"
#include "core/analysis/data_kesukaran_uraian.h"
#include "core/analysis/data_korelasi_butir.h"
#include "core/analysis/data_pembeda.h"
#include "core/analysis/data_pembeda_uraian.h"
#include "core/analysis/data_pengecoh.h"
#include "core/analysis/data_reliabilitas.h"
#include "core/analysis/data_unggul_asor.h"
#include "core/document/file_version.h"
#include "core/taviro_error.h"

namespace taviro {

template <typename T, typename... Args> T* Session::Create(Args&&... args) {
    auto instance = std::make_shared<T>(std::forward<Args>(args)...);
    instances_.push_back(instance);
    return instance.get();
}

template <typename T, typename... Args> T* Session::CreateRegistered(Args&&... args) {
    T* instance = Create<T>(std::forward<Args>(args)...);
    dmSave_->Engine.AddData(*instance);
    return instance;
}

// The stored objects come first: every analysis keeps a reference to the scores (and the
// distractors to the raw data) from its construction on. The save and load order does not depend
// on the creation order: the engine sorts by priority.
Session::Session(AnalyzerKind kind, const std::vector<AnalysisType>& analyses) : kind_(kind) {
    global_ = Create<TGlobal>(kind);
    cetakSG_ = Create<TCetakSG>(*global_);
    dmSave_ = Create<TdmSave>(kind);
    dataMentah_ = CreateRegistered<TDataMentah>(kind);
    dataSkor_ = CreateRegistered<TDataSkor>(kind);
    for (const AnalysisType& type : analyses) {
        if (type.Kinds.Contains(kind)) {
            std::shared_ptr<TDataHitung> analysis = type.Create(*this);
            analyses_.push_back(analysis.get());
            instances_.push_back(std::move(analysis));
        }
    }
    analButirSoal_ = Create<TAnalButirSoal>();
    analButirSoal_->Analyses = analyses_;
    cetakMultiSG_ = Create<TCetakMultiSG>(*global_);
}

Session::~Session() {
    while (!instances_.empty()) {
        instances_.pop_back();
    }
}

TDataHitung* Session::FindNamed(std::string_view name) const {
    for (TDataHitung* analysis : analyses_) {
        if (analysis->Name() == name) {
            return analysis;
        }
    }
    return nullptr;
}

TDataReliabilitas& Session::Reliabilitas() {
    return *Find<TDataReliabilitas>();
}
TDataKorelasiButir& Session::KorelasiButir() {
    return *Find<TDataKorelasiButir>();
}
TDataPembeda* Session::Pembeda() {
    return Find<TDataPembeda>();
}
TDataKesukaran* Session::Kesukaran() {
    return Find<TDataKesukaran>();
}
TDataPengecoh* Session::Pengecoh() {
    return Find<TDataPengecoh>();
}
TDataUnggulAsor* Session::UnggulAsor() {
    return Find<TDataUnggulAsor>();
}
TDataPembedaUraian* Session::PembedaUraian() {
    return Find<TDataPembedaUraian>();
}
TDataKesukaranUraian* Session::KesukaranUraian() {
    return Find<TDataKesukaranUraian>();
}

void Session::OpenDocument(const std::string& path, Progress& progress) {
    TSaveLoadEngine& engine = dmSave_->Engine;
    const std::string previousName = engine.FileName;
    engine.FileName = path;
    try {
        engine.Load(progress);
    } catch (...) {
        engine.FileName = previousName;
        throw;
    }
    global_->FileName = path;
    global_->FileVersion = engine.FileVersion;
    analButirSoal_->MarkAllForRecalc(true);
}

Session::KeptDocument Session::KeepDocument() const {
    const TSaveLoadEngine& engine = dmSave_->Engine;
    return {*dataMentah_,         *dataSkor_,      global_->FileName,
            global_->FileVersion, engine.FileName, engine.FileVersion};
}

void Session::RestoreDocument(KeptDocument kept) {
    dataMentah_->TakeLoaded(kept.DataMentah);
    dataSkor_->TakeLoaded(kept.DataSkor);
    global_->FileName = std::move(kept.FileName);
    global_->FileVersion = std::move(kept.FileVersion);
    TSaveLoadEngine& engine = dmSave_->Engine;
    engine.FileName = std::move(kept.EngineFileName);
    engine.FileVersion = std::move(kept.EngineFileVersion);
    analButirSoal_->MarkAllForRecalc(true);
}

void Session::SaveDocument(const std::string& path) {
    TSaveLoadEngine& engine = dmSave_->Engine;
    const std::string previousName = engine.FileName;
    engine.FileName = path;
    try {
        engine.Save();
    } catch (...) {
        engine.FileName = previousName;
        throw;
    }
    global_->FileName = path;
}

void Session::NewDocument(int jumSubyek, int jumButir, int jumPilihan) {
    TDataMentah& data = *dataMentah_;
    data.Clear();
    data.JumSubyek = jumSubyek;
    data.JumButir = jumButir;
    if (kind_ == AnalyzerKind::PilihanGanda) {
        data.JumPilihan = jumPilihan;
    }
    global_->FileName = std::string(UnnamedDocument(kind_));
    global_->FileVersion = std::string(NewDocumentVersion(kind_));
    // The scores are stored in the document: those of the previous one would be saved into the
    // new file (another class's pupils), and every analysis formed from them would still show.
    // How the scores are computed is the session's setting, not the document's: it stays.
    const Parallelism parallel = dataSkor_->Parallel;
    *dataSkor_ = TDataSkor(kind_);
    dataSkor_->Parallel = parallel;
    data.IsNeedRecalc = true;
    analButirSoal_->MarkAllForRecalc(true);
}

void Session::NewImportedDocument(TDataMentah data) {
    if (data.Kind != kind_) {
        throw TaviroError(kind_ == AnalyzerKind::PilihanGanda
                              ? "Data uraian tidak dapat dibuka sebagai dokumen pilihan ganda."
                              : "Data pilihan ganda tidak dapat dibuka sebagai dokumen uraian.");
    }
    NewDocument(data.JumSubyek, data.JumButir, data.JumPilihan);
    data.Priority = dataMentah_->Priority;
    data.IsChanged = true;
    data.IsNeedRecalc = true;
    dataMentah_->TakeLoaded(data);
    analButirSoal_->MarkAllForRecalc(true);
}

} // namespace taviro
