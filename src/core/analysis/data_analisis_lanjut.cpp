#include "core/analysis/data_analisis_lanjut.h"

#include "core/analysis/data_pembeda.h"
#include "core/analysis/data_pembeda_uraian.h"
#include "core/analysis/item_scores.h"
#include "core/analysis/lanjut_sums.h"
#include "core/text/number_text.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace taviro {

namespace {

constexpr double Undefined = std::numeric_limits<double>::quiet_NaN();

// Spreads are N times the sums of squares and products about the mean: N·Σab − Σa·Σb, which is
// N(N−1) times the covariance. Every statistic here is a ratio of them, so the common factor
// cancels. Whole-number sums give exact spreads; with a fractional subject anywhere they are
// computed in extended precision from the two parts together.
class Spreads {
public:
    explicit Spreads(const LanjutSums& sums) : sums_(sums), exact_(sums.FloatSubjects == 0) {}

    long double Of(Int128 a, long double fa, Int128 b, long double fb, Int128 ab,
                   long double fab) const {
        const auto n = static_cast<Int128>(sums_.N);
        if (exact_) {
            return static_cast<long double>(n * ab - a * b);
        }
        const auto nf = static_cast<long double>(sums_.N);
        const long double sa = static_cast<long double>(a) + fa;
        const long double sb = static_cast<long double>(b) + fb;
        const long double sab = static_cast<long double>(ab) + fab;
        return nf * sab - sa * sb;
    }
    long double YY() const {
        const auto& w = sums_.Whole;
        const auto& f = sums_.Fraction;
        return Of(w.Y, f.Y, w.Y, f.Y, w.YY, f.YY);
    }
    long double XX(std::size_t i) const {
        const auto& w = sums_.Whole;
        const auto& f = sums_.Fraction;
        return Of(w.X[i], f.X[i], w.X[i], f.X[i], w.XX[i], f.XX[i]);
    }
    long double XY(std::size_t i) const {
        const auto& w = sums_.Whole;
        const auto& f = sums_.Fraction;
        return Of(w.X[i], f.X[i], w.Y, f.Y, w.XY[i], f.XY[i]);
    }
    // The spread of X − x_i: exact as one integer expression while the sums are exact.
    long double RestRest(std::size_t i) const {
        if (exact_) {
            const auto& w = sums_.Whole;
            const auto n = static_cast<Int128>(sums_.N);
            const Int128 yy = n * w.YY - w.Y * w.Y;
            const Int128 xy = n * w.XY[i] - w.X[i] * w.Y;
            const Int128 xx = n * w.XX[i] - w.X[i] * w.X[i];
            return static_cast<long double>(yy - 2 * xy + xx);
        }
        return YY() - 2 * XY(i) + XX(i);
    }
    // The spread of x_i with X − x_i.
    long double XRest(std::size_t i) const {
        if (exact_) {
            const auto& w = sums_.Whole;
            const auto n = static_cast<Int128>(sums_.N);
            return static_cast<long double>((n * w.XY[i] - w.X[i] * w.Y) -
                                            (n * w.XX[i] - w.X[i] * w.X[i]));
        }
        return XY(i) - XX(i);
    }
    // "Chose the option in the slot" (0 or 1) with itself and with X.
    long double ChosenChosen(std::size_t cell) const {
        const auto& w = sums_.Whole;
        const auto& f = sums_.Fraction;
        return Of(w.Chosen[cell], f.Chosen[cell], w.Chosen[cell], f.Chosen[cell], w.Chosen[cell],
                  f.Chosen[cell]);
    }
    long double ChosenY(std::size_t cell) const {
        const auto& w = sums_.Whole;
        const auto& f = sums_.Fraction;
        return Of(w.Chosen[cell], f.Chosen[cell], w.Y, f.Y, w.ChosenY[cell], f.ChosenY[cell]);
    }

private:
    const LanjutSums& sums_;
    bool exact_;
};

// r from the spreads; NaN when either variable does not vary.
double Correlation(long double xy, long double xx, long double yy, bool bothVary) {
    if (!bothVary || !(xx > 0) || !(yy > 0)) {
        return Undefined;
    }
    const long double r = xy / std::sqrt(xx * yy);
    // Rounding may carry a perfect correlation a hair past 1.
    return static_cast<double>(std::clamp(r, -1.0L, 1.0L));
}

// Cronbach's alpha of k items from the sum of the item spreads and the spread of their total.
double AlphaOf(std::size_t k, long double itemSpreads, long double totalSpread, bool totalVaries) {
    if (k < 2 || !totalVaries || !(totalSpread > 0)) {
        return Undefined;
    }
    const auto items = static_cast<long double>(k);
    return static_cast<double>(items / (items - 1) * (1 - itemSpreads / totalSpread));
}

// Two-sided p-value of r over n subjects from Student's t with n − 2 degrees of freedom.
double PValue(double r, long long n) {
    if (n < 3 || std::isnan(r)) {
        return Undefined;
    }
    if (std::fabs(r) >= 1) {
        return 0;
    }
    const auto df = static_cast<double>(n - 2);
    const double t = std::fabs(r) * std::sqrt(df / (1 - r * r));
    const boost::math::students_t distribution(df);
    return 2 * boost::math::cdf(boost::math::complement(distribution, t));
}

// The biserial r from the point-biserial r and the proportion p right.
double Biserial(double rpbis, double p) {
    if (std::isnan(rpbis) || !(p > 0 && p < 1)) {
        return Undefined;
    }
    const boost::math::normal standard;
    const double z = boost::math::quantile(standard, p);
    return rpbis * std::sqrt(p * (1 - p)) / boost::math::pdf(standard, z);
}

// The option that the key character names, or -1.
int KeyOption(const std::string& key, std::size_t item, int options) {
    if (item >= key.size()) {
        return -1;
    }
    char c = key[item];
    if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c - 'A' + 'a');
    }
    const int option = c - 'a';
    return option >= 0 && option < options ? option : -1;
}

} // namespace

std::string KeputusanButir(double d, bool periksaKunci, double batasDiterima, double batasDitolak) {
    if (d >= batasDiterima && !periksaKunci) {
        return "Diterima";
    }
    if (d >= batasDitolak) {
        return "Direvisi";
    }
    return "Ditolak";
}

std::string TDataAnalisisLanjut::BatasError(double batasDiterima, double batasDitolak) {
    if (!(batasDiterima >= 0 && batasDiterima <= 100)) {
        return "Batas diterima harus bilangan dari 0 sampai 100 (persen daya pembeda)";
    }
    if (!(batasDitolak >= 0 && batasDitolak <= 100)) {
        return "Batas ditolak harus bilangan dari 0 sampai 100 (persen daya pembeda)";
    }
    if (batasDitolak > batasDiterima) {
        return "Batas ditolak tidak boleh lebih besar daripada batas diterima";
    }
    return {};
}

TDataAnalisisLanjut::TDataAnalisisLanjut(const TDataMentah& mentah, TDataSkor& skor,
                                         TDataPembeda* pembeda, TDataPembedaUraian* pembedaUraian)
    : mentah_(mentah), skor_(skor), pembeda_(pembeda), pembedaUraian_(pembedaUraian) {
    Clear();
}

void TDataAnalisisLanjut::Clear() {
    Items.clear();
    Alpha = KR20 = KR21 = SEM = Undefined;
    JumSubyek = 0;
    SetNeedRecalc(true);
}

std::vector<double> TDataAnalisisLanjut::Discrimination(const AnalysisContext& context) {
    std::vector<double> d;
    if (pembeda_ != nullptr) {
        if (pembeda_->NeedRecalc) {
            pembeda_->Clear();
            pembeda_->Compute(context);
        }
        for (const TItemPembeda& item : pembeda_->Items) {
            d.push_back(item.IndeksDP);
        }
    } else if (pembedaUraian_ != nullptr) {
        if (pembedaUraian_->NeedRecalc) {
            pembedaUraian_->Clear();
            pembedaUraian_->Compute(context);
        }
        for (int i = 0; i < pembedaUraian_->Count(); ++i) {
            d.push_back(pembedaUraian_->GetItem(i).DP);
        }
    }
    return d;
}

void TDataAnalisisLanjut::Compute(const AnalysisContext& context) {
    // Built aside, so that a failure leaves the previous results as they were.
    std::vector<TItemAnalisisLanjut> results;
    AddLabelledItems(skor_, results);
    // First: forming the groups may put the score list in score order.
    const std::vector<double> d = Discrimination(context);
    const bool multipleChoice = IsPilihanGanda();
    const std::vector<double> ideal = multipleChoice
                                          ? std::vector<double>(results.size(), 1.0)
                                          : EssayIdealScores(skor_, context.DecimalSeparator);
    const int options = multipleChoice ? std::clamp(mentah_.JumPilihan, 0, 26) : 0;
    const LanjutSums sums = SumAllSubjects(
        {skor_, multipleChoice ? &mentah_ : nullptr, options, context.DecimalSeparator});
    const Spreads spreads(sums);

    const std::size_t k = results.size();
    const long long n = sums.N;
    const bool yVaries = n > 0 && sums.MinY != sums.MaxY;
    const long double yy = spreads.YY();
    long double itemSpreads = 0;
    std::vector<bool> xVaries(k);
    for (std::size_t i = 0; i < k; ++i) {
        if (multipleChoice) {
            const auto right = static_cast<long double>(sums.Whole.X[i]) + sums.Fraction.X[i];
            xVaries[i] = right > 0 && right < static_cast<long double>(n);
        } else {
            xVaries[i] = n > 0 && sums.MinX[i] != sums.MaxX[i];
        }
        // An item that does not vary adds nothing, also when rounding would leave a trace.
        if (xVaries[i]) {
            itemSpreads += spreads.XX(i);
        }
    }

    JumSubyek = static_cast<int>(n);
    Alpha = AlphaOf(k, itemSpreads, yy, yVaries);
    const long double nn = static_cast<long double>(n);
    const long double variance = n > 1 ? yy / (nn * (nn - 1)) : Undefined;
    SEM = std::isnan(Alpha) ? Undefined
                            : static_cast<double>(std::sqrt(variance) *
                                                  std::sqrt(static_cast<long double>(1 - Alpha)));
    if (multipleChoice) {
        KR20 = Alpha;
        const long double mean = (static_cast<long double>(sums.Whole.Y) + sums.Fraction.Y) / nn;
        const auto items = static_cast<long double>(k);
        KR21 = k < 2 || !yVaries || !(variance > 0)
                   ? Undefined
                   : static_cast<double>(items / (items - 1) *
                                         (1 - mean * (items - mean) / (items * variance)));
    } else {
        KR20 = KR21 = Undefined;
    }

    const std::size_t slots = sums.Slots();
    for (std::size_t i = 0; i < k; ++i) {
        TItemAnalisisLanjut& item = results[i];
        const long double xx = spreads.XX(i);
        const long double total = static_cast<long double>(sums.Whole.X[i]) + sums.Fraction.X[i];
        item.P = n > 0 && ideal[i] != 0 ? static_cast<double>(total / nn / ideal[i]) : Undefined;
        item.RPBis = Correlation(spreads.XY(i), xx, yy, xVaries[i] && yVaries);
        const long double restRest = spreads.RestRest(i);
        item.RItemSisa = Correlation(spreads.XRest(i), xx, restRest, xVaries[i]);
        const long double otherSpreads = itemSpreads - (xVaries[i] ? xx : 0);
        item.AlphaJikaDihapus = AlphaOf(k - 1, otherSpreads, restRest, restRest > 0);
        item.PNilai = PValue(item.RPBis, n);
        item.D = i < d.size() ? d[i] : Undefined;
        item.RBis = multipleChoice ? Biserial(item.RPBis, item.P) : Undefined;
        if (multipleChoice) {
            item.RPBisOpsi.resize(slots);
            for (std::size_t slot = 0; slot < slots; ++slot) {
                const std::size_t cell = i * slots + slot;
                const long double chosen =
                    static_cast<long double>(sums.Whole.Chosen[cell]) + sums.Fraction.Chosen[cell];
                const bool varies = chosen > 0 && chosen < nn;
                item.RPBisOpsi[slot] = Correlation(
                    spreads.ChosenY(cell), spreads.ChosenChosen(cell), yy, varies && yVaries);
            }
            const int key =
                KeyOption(skor_.Kunci.empty() ? mentah_.Kunci : skor_.Kunci, i, options);
            if (key >= 0) {
                const double keyR = item.RPBisOpsi[static_cast<std::size_t>(key)];
                for (int option = 0; option < options; ++option) {
                    const double r = item.RPBisOpsi[static_cast<std::size_t>(option)];
                    // A comparison with an undefined r is false: no verdict without evidence.
                    if (option != key && r > keyR) {
                        item.PeriksaKunci = true;
                    }
                }
            }
        }
    }
    Items = std::move(results);
    Decide();
    SetNeedRecalc(false);
}

void TDataAnalisisLanjut::Decide() {
    for (TItemAnalisisLanjut& item : Items) {
        item.Keputusan = KeputusanButir(item.D, item.PeriksaKunci, BatasDiterima, BatasDitolak);
    }
}

nlohmann::ordered_json TDataAnalisisLanjut::Json() const {
    const bool multipleChoice = IsPilihanGanda();
    nlohmann::ordered_json json;
    json["Alpha"] = Alpha;
    if (multipleChoice) {
        json["KR20"] = KR20;
        json["KR21"] = KR21;
    }
    json["SEM"] = SEM;
    json["BatasDiterima"] = BatasDiterima;
    json["BatasDitolak"] = BatasDitolak;
    json["Items"] = ItemsJson(Items, [multipleChoice](const TItemAnalisisLanjut& item, auto& out) {
        out["NoButirAsli"] = item.NoButirAsli;
        out["P"] = item.P;
        out["RPBis"] = item.RPBis;
        out["RItemSisa"] = item.RItemSisa;
        if (multipleChoice) {
            out["RBis"] = item.RBis;
        }
        out["AlphaJikaDihapus"] = item.AlphaJikaDihapus;
        out["PNilai"] = item.PNilai;
        out["Keputusan"] = item.Keputusan;
        if (multipleChoice) {
            out["PeriksaKunci"] = item.PeriksaKunci;
            out["RPBisOpsi"] = item.RPBisOpsi;
        }
    });
    return json;
}

} // namespace taviro
