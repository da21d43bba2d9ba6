#pragma once

#include <span>
#include <utility>
#include <vector>

namespace taviro {

// One bar of the score histogram: the subjects whose score lies in [Lower, Upper), the last bar
// holding its upper bound as well. A bar of a single score value has Lower == Upper.
struct ScoreBar {
    double Lower = 0;
    double Upper = 0;
    int Count = 0;
};

// The histogram of the final scores with the normal curve of their mean and standard deviation,
// scaled to subjects per bar so that it lies over the bars.
struct ScoreDistribution {
    // One bar per score value while there are at most MaxSingleBars distinct values.
    static constexpr int MaxSingleBars = 40;

    std::vector<ScoreBar> Bars;
    // Each distinct score has its own bar.
    bool OneBarPerScore = true;
    // The distance between neighbouring bars' centres, which also scales the normal curve.
    double BarStep = 1;
    int N = 0;
    double Mean = 0;
    double SD = 0;
    // (score, subjects per bar) along the scores; empty when SD is 0 or undefined.
    std::vector<std::pair<double, double>> NormalCurve;
    // The highest bar or curve point, for the vertical axis.
    double MaxHeight() const;
};

// The histogram of the scores, with the given mean and standard deviation (those the analyses
// report) for the curve and the marks.
ScoreDistribution ComputeScoreDistribution(std::span<const double> scores, double mean, double sd);

} // namespace taviro
