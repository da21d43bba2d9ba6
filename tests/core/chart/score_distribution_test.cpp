#include "core/chart/score_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace taviro {
namespace {

int BarTotal(const ScoreDistribution& distribution) {
    int total = 0;
    for (const ScoreBar& bar : distribution.Bars) {
        total += bar.Count;
    }
    return total;
}

std::vector<double> Range(double from, double to, double step) {
    std::vector<double> scores;
    for (double x = from; x <= to + 1e-9; x += step) {
        scores.push_back(x);
    }
    return scores;
}

struct DistributionCase {
    std::string Name;
    std::vector<double> Scores;
    bool OneBarPerScore;
    std::size_t Bars;
};

TEST(ScoreDistributionTest, BarsHoldEverySubjectOnceAndSwitchToBinsBeyondFortyValues) {
    std::vector<double> hundredValues = Range(0, 99, 1);
    std::vector<double> repeated = {3, 3, 5, 5, 5, 8};
    const std::vector<DistributionCase> cases = {
        {"one subject", {7}, true, 1},
        {"repeated whole scores with gaps", repeated, true, 3},
        {"forty distinct values", Range(1, 40, 1), true, 40},
        {"forty-one distinct values", Range(1, 41, 1), false, 0},
        {"a hundred distinct values", hundredValues, false, 0},
        {"essay halves", Range(10, 30, 0.5), false, 0},
    };
    for (const DistributionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const double mean = std::accumulate(c.Scores.begin(), c.Scores.end(), 0.0) /
                            static_cast<double>(c.Scores.size());
        const ScoreDistribution distribution = ComputeScoreDistribution(c.Scores, mean, 1.5);
        EXPECT_EQ(distribution.N, static_cast<int>(c.Scores.size()));
        EXPECT_EQ(BarTotal(distribution), distribution.N);
        EXPECT_EQ(distribution.OneBarPerScore, c.OneBarPerScore);
        if (c.OneBarPerScore) {
            EXPECT_EQ(distribution.Bars.size(), c.Bars);
            continue;
        }
        // Bins: contiguous, of one width, at most a sensible number, the extremes inside.
        ASSERT_FALSE(distribution.Bars.empty());
        EXPECT_LE(distribution.Bars.size(),
                  static_cast<std::size_t>(ScoreDistribution::MaxSingleBars));
        EXPECT_LE(distribution.Bars.front().Lower, c.Scores.front());
        EXPECT_GE(distribution.Bars.back().Upper, c.Scores.back());
        for (std::size_t i = 0; i < distribution.Bars.size(); ++i) {
            const ScoreBar& bar = distribution.Bars[i];
            EXPECT_DOUBLE_EQ(bar.Upper - bar.Lower, distribution.BarStep);
            if (i > 0) {
                EXPECT_DOUBLE_EQ(bar.Lower, distribution.Bars[i - 1].Upper);
            }
        }
    }
}

TEST(ScoreDistributionTest, ScoresInBinsFallIntoTheBinThatHoldsThem) {
    const std::vector<double> scores = Range(0, 99, 1);
    const ScoreDistribution distribution = ComputeScoreDistribution(scores, 49.5, 29);
    ASSERT_FALSE(distribution.OneBarPerScore);
    // Whole scores get whole widths, here five points a bin of five subjects each.
    EXPECT_DOUBLE_EQ(distribution.BarStep, 5);
    for (const ScoreBar& bar : distribution.Bars) {
        EXPECT_EQ(bar.Count, 5) << bar.Lower;
    }
}

TEST(ScoreDistributionTest, NormalCurveIsScaledToSubjectsPerBar) {
    const std::vector<double> scores = {2, 4, 4, 4, 5, 5, 7, 9};
    const double mean = 5;
    const double sd = 2;
    const ScoreDistribution distribution = ComputeScoreDistribution(scores, mean, sd);
    ASSERT_FALSE(distribution.NormalCurve.empty());
    double peak = 0;
    double peakAt = 0;
    for (const auto& [x, y] : distribution.NormalCurve) {
        if (y > peak) {
            peak = y;
            peakAt = x;
        }
    }
    // The curve's height at the mean is N * step / (SD * sqrt(2 pi)).
    const double expected = 8 * distribution.BarStep / (sd * std::sqrt(2 * std::numbers::pi));
    EXPECT_NEAR(peak, expected, expected * 0.01);
    EXPECT_NEAR(peakAt, mean, 0.3);
    // It reaches three SDs each side.
    EXPECT_LE(distribution.NormalCurve.front().first, mean - 3 * sd);
    EXPECT_GE(distribution.NormalCurve.back().first, mean + 3 * sd);
    EXPECT_GE(distribution.MaxHeight(), 3);
}

TEST(ScoreDistributionTest, UndefinedSpreadDrawsNoCurve) {
    struct Case {
        std::string Name;
        std::vector<double> Scores;
        double Sd;
    };
    const std::vector<Case> cases = {
        {"every score alike", {4, 4, 4}, 0},
        {"one subject", {4}, std::nan("")},
        {"no subjects", {}, std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ScoreDistribution distribution = ComputeScoreDistribution(c.Scores, 4, c.Sd);
        EXPECT_TRUE(distribution.NormalCurve.empty());
        EXPECT_EQ(BarTotal(distribution), static_cast<int>(c.Scores.size()));
    }
}

} // namespace
} // namespace taviro
