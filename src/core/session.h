#pragma once

#include "core/analysis/anal_butir_soal.h"
#include "core/analysis/analysis.h"
#include "core/analysis/analysis_catalog.h"
#include "core/analyzer_kind.h"
#include "core/document/data_mentah.h"
#include "core/document/dm_save.h"
#include "core/global.h"
#include "core/progress.h"
#include "core/report/cetak_sg.h"
#include "core/scoring/data_skor.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

class TDataReliabilitas;
class TDataKorelasiButir;
class TDataPembeda;
class TDataKesukaran;
class TDataPengecoh;
class TDataUnggulAsor;
class TDataPembedaUraian;
class TDataKesukaranUraian;

// Holds the single instances of one analyzer: created in a fixed order, the stored data objects
// (raw data, scores) registered with the engine right after their creation, destroyed in reverse
// order. Nothing mutable lives outside it, so tests create as many sessions as they like.
class Session {
public:
    // The session makes the analyses of the catalog that exist in its kind, in catalog order.
    explicit Session(AnalyzerKind kind,
                     const std::vector<AnalysisType>& analyses = StandardAnalyses());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    AnalyzerKind Kind() const { return kind_; }

    TGlobal& Global() { return *global_; }
    TdmSave& dmSave() { return *dmSave_; }
    TDataMentah& DataMentah() { return *dataMentah_; }
    TDataSkor& DataSkor() { return *dataSkor_; }
    TAnalButirSoal& AnalButirSoal() { return *analButirSoal_; }
    TCetakSG& CetakSG() { return *cetakSG_; }
    TCetakMultiSG& CetakMultiSG() { return *cetakMultiSG_; }

    // Every analysis of this kind in the order of "Olah Semua Otomatis".
    std::span<TDataHitung* const> Analyses() const { return analyses_; }
    // The analysis of that type, or nullptr when this kind has none.
    template <typename T> T* Find() const {
        for (TDataHitung* analysis : analyses_) {
            if (auto* found = dynamic_cast<T*>(analysis)) {
                return found;
            }
        }
        return nullptr;
    }
    // The analysis of that name (its key in `taviro-olah stats`), or nullptr.
    TDataHitung* FindNamed(std::string_view name) const;
    // What the analyses compute from: the open document and the user's decimal separator.
    AnalysisContext Context() { return {*dataMentah_, *dataSkor_, global_->DecimalSeparator}; }

    // The analyses that every analyzer has, and those of one kind (nullptr in the other).
    TDataReliabilitas& Reliabilitas();
    TDataKorelasiButir& KorelasiButir();
    TDataPembeda* Pembeda();
    TDataKesukaran* Kesukaran();
    TDataPengecoh* Pengecoh();
    TDataUnggulAsor* UnggulAsor();
    TDataPembedaUraian* PembedaUraian();
    TDataKesukaranUraian* KesukaranUraian();

    // Opens the document at the path. On success FileName and FileVersion of Global follow it
    // and every analysis is marked stale; on failure (TaviroError) the open document, its name and
    // its version stay as they were, and so they do when the user cancels through the progress
    // (OperationCancelled).
    void OpenDocument(const std::string& path, Progress& progress = NoProgress());

    // The open document as opening another one replaces it: its stored data, name and version.
    struct KeptDocument {
        TDataMentah DataMentah;
        TDataSkor DataSkor;
        std::string FileName;
        std::string FileVersion;
        std::string EngineFileName;
        std::string EngineFileVersion;
    };
    // A copy of the open document, for an open whose later steps (the windows taking the new
    // document in) may still be cancelled.
    KeptDocument KeepDocument() const;
    // Puts the kept document back in place of the open one; every analysis is marked stale, so
    // that nothing computed from the other document shows.
    void RestoreDocument(KeptDocument kept);

    // Saves the open document under the path, which becomes its FileName. On failure
    // (TaviroError) the old file is untouched and the document stays marked as changed.
    void SaveDocument(const std::string& path);

    // Makes a new, empty document with the given counts: no scores, every analysis stale.
    void NewDocument(int jumSubyek, int jumButir, int jumPilihan);

    // Makes a new unnamed document that holds the raw data (imported from a spreadsheet), marked
    // changed and in need of scoring; every analysis is marked stale. The data must be of the
    // session's kind.
    void NewImportedDocument(TDataMentah data);

private:
    template <typename T, typename... Args> T* Create(Args&&... args);
    template <typename T, typename... Args> T* CreateRegistered(Args&&... args);

    AnalyzerKind kind_;
    // Every instance in creation order; the destructor frees them back to front.
    std::vector<std::shared_ptr<void>> instances_;
    TGlobal* global_ = nullptr;
    TCetakSG* cetakSG_ = nullptr;
    TCetakMultiSG* cetakMultiSG_ = nullptr;
    TdmSave* dmSave_ = nullptr;
    TDataMentah* dataMentah_ = nullptr;
    TDataSkor* dataSkor_ = nullptr;
    TAnalButirSoal* analButirSoal_ = nullptr;
    std::vector<TDataHitung*> analyses_;
};

} // namespace taviro
