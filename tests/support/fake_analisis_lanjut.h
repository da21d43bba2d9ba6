#pragma once

#include "core/analysis/analysis_catalog.h"
#include "core/analysis/item_scores.h"
#include "core/scoring/data_skor.h"
#include "core/taviro_error.h"

#include <memory>
#include <string>
#include <vector>

namespace taviro::test {

// Stands in for the advanced analysis through the analysis interface alone: fixed test figures,
// its own bands, and decisions that cycle "Diterima", "Direvisi", "Ditolak" over the items.
class FakeAnalisisLanjut : public TDataHitung {
public:
    static constexpr double Alpha = 0.8123;
    static constexpr double Sem = 2.345;
    static constexpr double BatasDiterima = 30;
    static constexpr double BatasDitolak = 15;
    static inline const std::vector<std::string> Decisions = {"Diterima", "Direvisi", "Ditolak"};

    explicit FakeAnalisisLanjut(bool refuses = false) : refuses_(refuses) {}

    std::vector<int> Labels;

    std::string_view Name() const override { return "TDataAnalisisLanjut"; }
    void Clear() override {
        Labels.clear();
        SetNeedRecalc(true);
    }
    void Compute(const AnalysisContext& context) override {
        if (refuses_) {
            throw TaviroError("Analisis lanjut tidak dapat dihitung");
        }
        Labels.clear();
        for (std::size_t i = 0; i < ItemCount(context.DataSkor); ++i) {
            Labels.push_back(NoButirAsli(context.DataSkor, static_cast<int>(i)));
        }
        SetNeedRecalc(false);
    }
    nlohmann::ordered_json Json() const override {
        nlohmann::ordered_json json;
        json["Alpha"] = Alpha;
        json["KR20"] = Alpha;
        json["KR21"] = nullptr;
        json["SEM"] = Sem;
        json["BatasDiterima"] = BatasDiterima;
        json["BatasDitolak"] = BatasDitolak;
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < Labels.size(); ++i) {
            items.push_back({{"NoButirAsli", Labels[i]},
                             {"P", nullptr},
                             {"Keputusan", Decisions[i % Decisions.size()]}});
        }
        json["Items"] = std::move(items);
        return json;
    }

private:
    bool refuses_;
};

// The standard analyses and the fake advanced analysis after them.
inline std::vector<AnalysisType> WithFakeAnalisisLanjut(bool refuses = false) {
    // In place of the real one, so that the charts find the fake by its name.
    std::vector<AnalysisType> analyses;
    for (const AnalysisType& type : StandardAnalyses()) {
        if (type.Name != "TDataAnalisisLanjut") {
            analyses.push_back(type);
        }
    }
    analyses.push_back({"TDataAnalisisLanjut", AnalyzerKinds::Both(), [refuses](Session&) {
                            return std::unique_ptr<TDataHitung>(
                                std::make_unique<FakeAnalisisLanjut>(refuses));
                        }});
    return analyses;
}

} // namespace taviro::test
