#pragma once

#include "core/analysis/analysis.h"
#include "core/document/data_mentah.h"
#include "core/scoring/data_skor.h"

#include <string>
#include <string_view>
#include <vector>

namespace taviro {

class TDataPembeda;
class TDataPembedaUraian;

// The further statistics of one item. Undefined values are NaN.
struct TItemAnalisisLanjut {
    int NoButirAsli = 0;
    // The mean item score over the ideal score (multiple choice: the proportion right).
    double P = 0;
    // Pearson r of the item score with the test score, and with the test score without the item.
    double RPBis = 0;
    double RItemSisa = 0;
    // Multiple choice: the biserial correlation.
    double RBis = 0;
    double AlphaJikaDihapus = 0;
    // Two-sided p-value of RPBis from Student's t with N - 2 degrees of freedom.
    double PNilai = 0;
    // The discrimination index in percent that the decision goes by.
    double D = 0;
    // "Diterima", "Direvisi" or "Ditolak".
    std::string Keputusan;
    // Multiple choice: a wrong option correlates more with the test score than the key does.
    bool PeriksaKunci = false;
    // Multiple choice: r of "chose this option" with the test score for the options a, b, ...
    // and last for blank.
    std::vector<double> RPBisOpsi;
};

// The verdict on an item with the discrimination index d (in percent): "Diterima" from
// batasDiterima on, "Direvisi" from batasDitolak on, else "Ditolak"; an item whose key must be
// checked is never "Diterima". An undefined index is "Ditolak".
std::string KeputusanButir(double d, bool periksaKunci, double batasDiterima, double batasDitolak);

// Internal consistency of the test (Cronbach's alpha, KR-20, KR-21, the standard error of
// measurement) and per item the corrected and biserial correlations, alpha if the item is
// deleted, the p-value of the item-total correlation, the per-option correlations and a verdict
// from the discrimination index. Every variance divides by N - 1; blanks score 0; the test score
// is SkorAkhir.
class TDataAnalisisLanjut : public TDataHitung {
public:
    // Multiple choice: the discrimination comes from pembeda; essay: from pembedaUraian.
    TDataAnalisisLanjut(const TDataMentah& mentah, TDataSkor& skor, TDataPembeda* pembeda,
                        TDataPembedaUraian* pembedaUraian);

    static constexpr double BawaanDiterima = 40;
    static constexpr double BawaanDitolak = 20;
    // The bands of the verdict, in percent of the discrimination index.
    double BatasDiterima = BawaanDiterima;
    double BatasDitolak = BawaanDitolak;

    double Alpha = 0;
    // Multiple choice only.
    double KR20 = 0;
    double KR21 = 0;
    double SEM = 0;
    int JumSubyek = 0;
    std::vector<TItemAnalisisLanjut> Items;

    // Whether a pair of bands can be used: numbers from 0 to 100 with the rejection band not
    // above the acceptance band. The message that tells what is wrong, empty when they can.
    static std::string BatasError(double batasDiterima, double batasDitolak);

    void Clear() override;
    std::string_view Name() const override { return "TDataAnalisisLanjut"; }
    // Computes the discrimination first when it is stale (its errors end this computation too),
    // then everything else in one pass over the subjects. Throws a TaviroError for an item label
    // that is not an integer and for an essay score or ideal score that is not a number.
    void Compute(const AnalysisContext& context) override;
    nlohmann::ordered_json Json() const override;
    // The verdicts again from D after the bands changed.
    void Decide();

    const TItemAnalisisLanjut& GetItem(int index) const {
        return Items.at(static_cast<std::size_t>(index));
    }
    int Count() const { return static_cast<int>(Items.size()); }
    bool IsPilihanGanda() const { return skor_.Kind == AnalyzerKind::PilihanGanda; }

private:
    std::vector<double> Discrimination(const AnalysisContext& context);

    const TDataMentah& mentah_;
    TDataSkor& skor_;
    TDataPembeda* pembeda_;
    TDataPembedaUraian* pembedaUraian_;
};

} // namespace taviro
