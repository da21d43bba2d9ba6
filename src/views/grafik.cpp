#include "views/grafik.h"

#include "core/report/number_format.h"
#include "core/session.h"
#include "core/taviro_error.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace taviro {

namespace {

// The analysis of that name with fresh results, or null when the session has none.
TDataHitung* Computed(Session& session, std::string_view name) {
    TDataHitung* analysis = session.FindNamed(name);
    if (analysis != nullptr && analysis->NeedRecalc) {
        analysis->Clear();
        analysis->Compute(session.Context());
    }
    return analysis;
}

std::optional<double> NumberIn(const nlohmann::ordered_json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number()) {
        return std::nullopt;
    }
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

TFGrafik::TFGrafik(Session& session) : session_(session) {}

std::string TFGrafik::PageTitle(ChartPage page) {
    switch (page) {
    case ChartPage::Distribusi:
        return "Distribusi Skor";
    case ChartPage::Peta:
        return "Peta Butir";
    case ChartPage::Opsi:
        break;
    }
    return "Grafik Opsi";
}

void TFGrafik::RefreshView() {
    filled_ = false;
    distribution_ = {};
    map_ = {};
    traces_.clear();
    alpha_.reset();
    sem_.reset();
    const char separator = session_.Global().DecimalSeparator;
    TDataSkor& skor = session_.DataSkor();
    skor.ScoreAll(session_.DataMentah(), session_.AnalButirSoal(),
                  session_.Global().EssayRowPoint());

    const TDataHitung* kesukaran = Computed(session_, "TDataKesukaran");
    const TDataHitung* pembeda = Computed(session_, "TDataPembeda");
    // The advanced analysis only adds to the charts: one that cannot be computed leaves them
    // as they are without it.
    std::optional<nlohmann::ordered_json> lanjut;
    try {
        if (const TDataHitung* analysis = Computed(session_, "TDataAnalisisLanjut")) {
            lanjut = analysis->Json();
        }
    } catch (const TaviroError&) {
        lanjut.reset();
    }

    std::vector<double> scores;
    scores.reserve(static_cast<std::size_t>(skor.Count()));
    for (const TItemSkor& item : skor.Items) {
        scores.push_back(item.SkorAkhir);
    }
    ScoreDistribution distribution = ComputeScoreDistribution(
        scores, static_cast<double>(skor.Rata2), static_cast<double>(skor.SD));
    const nlohmann::ordered_json none;
    ItemMap map =
        ComputeItemMap(kesukaran != nullptr ? kesukaran->Json() : none,
                       pembeda != nullptr ? pembeda->Json() : none, lanjut ? &*lanjut : nullptr);
    std::vector<OptionTrace> traces = ComputeOptionTraces(session_.DataMentah(), skor, separator);

    distribution_ = std::move(distribution);
    map_ = std::move(map);
    traces_ = std::move(traces);
    if (lanjut && lanjut->is_object()) {
        alpha_ = NumberIn(*lanjut, "Alpha");
        sem_ = NumberIn(*lanjut, "SEM");
    }
    CurrentItem = std::clamp(CurrentItem, 0, std::max(0, ItemCount() - 1));
    filled_ = true;
}

std::string TFGrafik::Number(double value, int decimals) const {
    return Trimmed(NumberFormat(session_.Global().DecimalSeparator).Fixed(value, 0, decimals));
}

std::string TFGrafik::Title(ChartPage page) const {
    if (page == ChartPage::Opsi) {
        return TraceTitle(CurrentItem);
    }
    return PageTitle(page);
}

std::vector<std::string> TFGrafik::Legend() const {
    std::vector<std::string> lines = {
        "N = " + std::to_string(distribution_.N),
        "Rata-rata = " + Number(distribution_.Mean, 2),
        "SB = " + Number(distribution_.SD, 2),
    };
    if (alpha_) {
        lines.push_back("Alpha = " + Number(*alpha_, 3));
    }
    if (sem_) {
        lines.push_back("SEM = " + Number(*sem_, 2));
    }
    return lines;
}

ChartAxis TFGrafik::AxisX(ChartPage page) const {
    switch (page) {
    case ChartPage::Distribusi: {
        ChartAxis axis{"Skor akhir", 0, 1, true};
        if (!distribution_.Bars.empty()) {
            const double half = distribution_.OneBarPerScore ? distribution_.BarStep / 2 : 0;
            axis.Min = distribution_.Bars.front().Lower - half;
            axis.Max = distribution_.Bars.back().Upper + half;
        }
        for (const auto& point : distribution_.NormalCurve) {
            axis.Min = std::min(axis.Min, point.first);
            axis.Max = std::max(axis.Max, point.first);
        }
        // Whole scores keep whole ticks; the curve's tails only widen the axis to them.
        const bool wholeScores =
            std::all_of(distribution_.Bars.begin(), distribution_.Bars.end(),
                        [](const ScoreBar& bar) { return bar.Lower == std::floor(bar.Lower); });
        axis.Whole = wholeScores;
        if (wholeScores) {
            axis.Min = std::floor(axis.Min);
            axis.Max = std::ceil(axis.Max);
        }
        return axis;
    }
    case ChartPage::Peta:
        return {"Tingkat kesukaran (%)", 0, 100, true};
    case ChartPage::Opsi:
        break;
    }
    return {"Kelompok skor (1 = rendah, 5 = tinggi)", 0.5, ScoreGroups::Count + 0.5, true};
}

ChartAxis TFGrafik::AxisY(ChartPage page) const {
    switch (page) {
    case ChartPage::Distribusi:
        return {"Jumlah subyek", 0, std::max(1.0, std::ceil(distribution_.MaxHeight() * 1.1)),
                true};
    case ChartPage::Peta: {
        double lowest = -20;
        for (const ItemMapPoint& point : map_.Points) {
            if (std::isfinite(point.D)) {
                lowest = std::min(lowest, std::floor(point.D / 20) * 20);
            }
        }
        return {"Indeks daya pembeda (%)", std::max(lowest, -100.0), 100, true};
    }
    case ChartPage::Opsi:
        break;
    }
    return TraceAxisY(CurrentItem);
}

ChartAxis TFGrafik::TraceAxisY(int item) const {
    if (item < 0 || item >= ItemCount() || !traces_[static_cast<std::size_t>(item)].Essay) {
        return {"Proporsi subyek dalam kelompok", 0, 1, false};
    }
    const OptionTrace& trace = traces_[static_cast<std::size_t>(item)];
    double highest = trace.IdealScore;
    for (double mean : trace.MeanScores) {
        highest = std::max(highest, mean);
    }
    return {"Rata-rata skor butir", 0, highest > 0 ? highest * 1.1 : 1, false};
}

std::vector<ChartSeries> TFGrafik::Series(ChartPage page) const {
    if (page == ChartPage::Opsi) {
        return TraceSeries(CurrentItem);
    }
    std::vector<ChartSeries> series;
    if (page != ChartPage::Distribusi || distribution_.Bars.empty()) {
        return series;
    }
    const double top = AxisY(page).Max;
    series.push_back({"Kurva normal", ChartColour::Curve, false, false, distribution_.NormalCurve});
    const double mean = distribution_.Mean;
    const double sd = distribution_.SD;
    if (std::isfinite(mean)) {
        series.push_back({"Rata-rata", ChartColour::Mean, true, false, {{mean, 0}, {mean, top}}});
    }
    if (std::isfinite(sd) && sd > 0) {
        series.push_back(
            {"Rata-rata - SB", ChartColour::Mean, false, true, {{mean - sd, 0}, {mean - sd, top}}});
        series.push_back(
            {"Rata-rata + SB", ChartColour::Mean, false, true, {{mean + sd, 0}, {mean + sd, top}}});
    }
    return series;
}

std::string TFGrafik::TraceTitle(int item) const {
    if (item < 0 || item >= static_cast<int>(map_.Points.size())) {
        return PageTitle(ChartPage::Opsi);
    }
    const std::string label = map_.Points[static_cast<std::size_t>(item)].Label;
    const bool essay = item < ItemCount() && traces_[static_cast<std::size_t>(item)].Essay;
    return (essay ? "Rata-rata Skor per Kelompok - Butir " : "Grafik Opsi - Butir ") + label;
}

std::vector<ChartSeries> TFGrafik::TraceSeries(int item) const {
    std::vector<ChartSeries> series;
    if (item < 0 || item >= ItemCount()) {
        return series;
    }
    const OptionTrace& trace = traces_[static_cast<std::size_t>(item)];
    const auto along = [](const std::vector<double>& values) {
        std::vector<std::pair<double, double>> points;
        for (std::size_t g = 0; g < values.size(); ++g) {
            points.emplace_back(static_cast<double>(g + 1), values[g]);
        }
        return points;
    };
    if (trace.Essay) {
        series.push_back(
            {"Rata-rata skor", ChartColour::Curve, true, false, along(trace.MeanScores)});
        series.push_back({"Skor ideal (" + Number(trace.IdealScore, 2) + ")",
                          ChartColour::Ideal,
                          false,
                          true,
                          {{0.5, trace.IdealScore}, {ScoreGroups::Count + 0.5, trace.IdealScore}}});
        return series;
    }
    const std::size_t blank = trace.Categories.size() - 1;
    for (std::size_t c = 0; c < trace.Categories.size(); ++c) {
        ChartSeries line;
        line.Name = trace.Categories[c];
        line.Points = along(trace.Shares[c]);
        if (static_cast<int>(c) == trace.KeyCategory) {
            line.Name += " (kunci)";
            line.Bold = true;
            line.Colour = ChartColour::Diterima;
        } else if (c == blank) {
            line.Colour = ChartColour::Neutral;
            line.Dashed = true;
        } else {
            line.Colour = ChartColour::Ditolak;
        }
        series.push_back(std::move(line));
    }
    return series;
}

ChartColour TFGrafik::PointColour(const ItemMapPoint& point) const {
    if (point.Keputusan == "Diterima") {
        return ChartColour::Diterima;
    }
    if (point.Keputusan == "Direvisi") {
        return ChartColour::Direvisi;
    }
    if (point.Keputusan == "Ditolak") {
        return ChartColour::Ditolak;
    }
    return ChartColour::Neutral;
}

std::vector<std::string> TFGrafik::ItemChoices() const {
    std::vector<std::string> choices;
    for (const ItemMapPoint& point : map_.Points) {
        choices.push_back("Butir " + point.Label);
    }
    for (int i = static_cast<int>(choices.size()); i < ItemCount(); ++i) {
        choices.push_back("Butir " + std::to_string(i + 1));
    }
    return choices;
}

void TFGrafik::ChooseItem(int item) {
    CurrentItem = std::clamp(item, 0, std::max(0, ItemCount() - 1));
}

void TFGrafik::NextItem() {
    ChooseItem(CurrentItem + 1);
}

void TFGrafik::PreviousItem() {
    ChooseItem(CurrentItem - 1);
}

void TFGrafik::PointClicked(int item) {
    if (item < 0 || item >= ItemCount()) {
        return;
    }
    CurrentItem = item;
    Page = ChartPage::Opsi;
}

std::vector<int> TFGrafik::ItemsToReview() const {
    std::vector<int> items;
    for (const ItemMapPoint& point : map_.Points) {
        const std::string decision =
            map_.HasDecisions ? point.Keputusan
                              : DecisionByBands(point.D, map_.BatasDiterima, map_.BatasDitolak);
        if ((decision == "Direvisi" || decision == "Ditolak") && point.Item < ItemCount()) {
            items.push_back(point.Item);
        }
    }
    return items;
}

std::string TFGrafik::ProposedFileName(ChartPage page, ChartFileType type) const {
    std::string stem = std::filesystem::path(session_.Global().FileName).stem().string();
    if (stem.empty()) {
        stem = "grafik";
    }
    switch (page) {
    case ChartPage::Distribusi:
        stem += "-distribusi";
        break;
    case ChartPage::Peta:
        stem += "-peta";
        break;
    case ChartPage::Opsi:
        stem += "-opsi-butir-" + (CurrentItem < static_cast<int>(map_.Points.size())
                                      ? map_.Points[static_cast<std::size_t>(CurrentItem)].Label
                                      : std::to_string(CurrentItem + 1));
        break;
    }
    return stem + (type == ChartFileType::Svg ? ".svg" : ".png");
}

ChartFileType TFGrafik::FileTypeOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == ".png") {
        return ChartFileType::Png;
    }
    if (extension == ".svg") {
        return ChartFileType::Svg;
    }
    throw TaviroError("Grafik tidak dapat disimpan ke \"" + ShortPathText(path) +
                      "\": pilih nama berkas yang berakhiran .png atau .svg.");
}

} // namespace taviro
