#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace taviro {

// One item on the item map: its difficulty and discrimination, both in percent, and the decision
// of the advanced analysis when there is one.
struct ItemMapPoint {
    // 0-based position of the item in the score list.
    int Item = 0;
    std::string Label;
    double P = 0;
    double D = 0;
    // "Diterima", "Direvisi" or "Ditolak"; empty without an advanced analysis.
    std::string Keputusan;
};

// Every item at (difficulty, discrimination), the difficulty bands of the difficulty analysis and
// the decision bands of the advanced analysis (their usual values while it is absent).
struct ItemMap {
    static constexpr double DefaultBatasDiterima = 40;
    static constexpr double DefaultBatasDitolak = 20;
    // The upper bounds of "Sangat Sukar", "Sukar", "Sedang" and "Mudah".
    static constexpr std::array<double, 4> DifficultyBands = {15, 30, 70, 85};

    std::vector<ItemMapPoint> Points;
    double BatasDiterima = DefaultBatasDiterima;
    double BatasDitolak = DefaultBatasDitolak;
    // The advanced analysis gave the decisions and the bands.
    bool HasDecisions = false;
};

// The decision of an item by its discrimination against the bands.
std::string DecisionByBands(double d, double batasDiterima, double batasDitolak);

// The map from the results of the difficulty analysis (Items[].TingkatKesukaran), of the
// discrimination analysis (Items[].IndeksDP, or DP for essays) and, when not null, of the
// advanced analysis (BatasDiterima, BatasDitolak, Items[].NoButirAsli and Keputusan). Items are
// taken in the difficulty analysis's order; a value that is missing or null becomes NaN.
ItemMap ComputeItemMap(const nlohmann::ordered_json& kesukaran,
                       const nlohmann::ordered_json& pembeda, const nlohmann::ordered_json* lanjut);

} // namespace taviro
