#include "core/chart/score_distribution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace taviro {

namespace {

constexpr int TargetBins = 20;
constexpr int CurvePoints = 121;

// The smallest of 1, 2, 2.5, 5 times a power of ten that is at least the width; whole scores
// keep whole widths.
double NiceWidth(double width, bool wholeScores) {
    const double power = std::pow(10.0, std::floor(std::log10(width)));
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double nice = step * power;
        if (nice >= width && (!wholeScores || nice == std::floor(nice))) {
            return nice;
        }
    }
    return std::ceil(width);
}

void AddCurve(ScoreDistribution& distribution, double from, double to) {
    if (!(distribution.SD > 0) || !std::isfinite(distribution.SD) ||
        !std::isfinite(distribution.Mean)) {
        return;
    }
    from = std::min(from, distribution.Mean - 3 * distribution.SD);
    to = std::max(to, distribution.Mean + 3 * distribution.SD);
    const double scale =
        distribution.N * distribution.BarStep / (distribution.SD * std::sqrt(2 * std::numbers::pi));
    for (int i = 0; i < CurvePoints; ++i) {
        const double x = from + (to - from) * i / (CurvePoints - 1);
        const double z = (x - distribution.Mean) / distribution.SD;
        distribution.NormalCurve.emplace_back(x, scale * std::exp(-0.5 * z * z));
    }
}

} // namespace

double ScoreDistribution::MaxHeight() const {
    double highest = 0;
    for (const ScoreBar& bar : Bars) {
        highest = std::max(highest, static_cast<double>(bar.Count));
    }
    for (const auto& point : NormalCurve) {
        highest = std::max(highest, point.second);
    }
    return highest;
}

ScoreDistribution ComputeScoreDistribution(std::span<const double> scores, double mean, double sd) {
    ScoreDistribution distribution;
    distribution.N = static_cast<int>(scores.size());
    distribution.Mean = mean;
    distribution.SD = sd;
    std::vector<double> sorted;
    sorted.reserve(scores.size());
    for (double score : scores) {
        if (std::isfinite(score)) {
            sorted.push_back(score);
        }
    }
    if (sorted.empty()) {
        return distribution;
    }
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<double, int>> values;
    for (double score : sorted) {
        if (values.empty() || values.back().first != score) {
            values.emplace_back(score, 0);
        }
        ++values.back().second;
    }
    const double lowest = sorted.front();
    const double highest = sorted.back();
    if (static_cast<int>(values.size()) <= ScoreDistribution::MaxSingleBars) {
        distribution.OneBarPerScore = true;
        double step = 0;
        for (std::size_t i = 1; i < values.size(); ++i) {
            const double gap = values[i].first - values[i - 1].first;
            step = step == 0 ? gap : std::min(step, gap);
        }
        // Whole scores one apart stand one apart even when some values between are missing.
        distribution.BarStep = step == 0 ? 1 : std::min(step, 1.0);
        for (const auto& [value, count] : values) {
            distribution.Bars.push_back({value, value, count});
        }
        AddCurve(distribution, lowest - distribution.BarStep, highest + distribution.BarStep);
        return distribution;
    }
    distribution.OneBarPerScore = false;
    const bool wholeScores = std::all_of(sorted.begin(), sorted.end(),
                                         [](double score) { return score == std::floor(score); });
    const double width = NiceWidth((highest - lowest) / TargetBins, wholeScores);
    const double start = std::floor(lowest / width) * width;
    const int bins = std::max(1, static_cast<int>(std::floor((highest - start) / width)) + 1);
    distribution.BarStep = width;
    for (int i = 0; i < bins; ++i) {
        distribution.Bars.push_back({start + i * width, start + (i + 1) * width, 0});
    }
    for (double score : sorted) {
        const int bin =
            std::clamp(static_cast<int>(std::floor((score - start) / width)), 0, bins - 1);
        ++distribution.Bars[static_cast<std::size_t>(bin)].Count;
    }
    AddCurve(distribution, start, start + bins * width);
    return distribution;
}

} // namespace taviro
