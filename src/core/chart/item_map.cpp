#include "core/chart/item_map.h"

#include <cmath>
#include <limits>
#include <map>

namespace taviro {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double NumberAt(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) {
        return NaN;
    }
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : NaN;
}

const nlohmann::ordered_json& ItemsOf(const nlohmann::ordered_json& analysis) {
    static const nlohmann::ordered_json none = nlohmann::ordered_json::array();
    if (!analysis.is_object()) {
        return none;
    }
    const auto found = analysis.find("Items");
    return found != analysis.end() && found->is_array() ? *found : none;
}

// The bands may come as fractions of one or as percentages; the map works in percent.
double Percent(double value, double fallback) {
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::fabs(value) <= 1 ? value * 100 : value;
}

std::string LabelOf(const nlohmann::ordered_json& item, int position) {
    const double number = NumberAt(item, "NoButirAsli");
    if (std::isfinite(number)) {
        return std::to_string(static_cast<long long>(number));
    }
    return std::to_string(position + 1);
}

} // namespace

std::string DecisionByBands(double d, double batasDiterima, double batasDitolak) {
    if (std::isnan(d)) {
        return "Ditolak";
    }
    if (d >= batasDiterima) {
        return "Diterima";
    }
    return d >= batasDitolak ? "Direvisi" : "Ditolak";
}

ItemMap ComputeItemMap(const nlohmann::ordered_json& kesukaran,
                       const nlohmann::ordered_json& pembeda,
                       const nlohmann::ordered_json* lanjut) {
    ItemMap map;
    std::map<std::string, std::string> decisions;
    if (lanjut != nullptr && lanjut->is_object()) {
        map.HasDecisions = true;
        map.BatasDiterima =
            Percent(NumberAt(*lanjut, "BatasDiterima"), ItemMap::DefaultBatasDiterima);
        map.BatasDitolak = Percent(NumberAt(*lanjut, "BatasDitolak"), ItemMap::DefaultBatasDitolak);
        const nlohmann::ordered_json& items = ItemsOf(*lanjut);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto keputusan = items[i].find("Keputusan");
            if (keputusan != items[i].end() && keputusan->is_string()) {
                decisions[LabelOf(items[i], static_cast<int>(i))] = keputusan->get<std::string>();
            }
        }
    }
    const nlohmann::ordered_json& difficulties = ItemsOf(kesukaran);
    const nlohmann::ordered_json& discriminations = ItemsOf(pembeda);
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        ItemMapPoint point;
        point.Item = static_cast<int>(i);
        point.Label = LabelOf(difficulties[i], point.Item);
        point.P = NumberAt(difficulties[i], "TingkatKesukaran");
        if (i < discriminations.size()) {
            const double indeks = NumberAt(discriminations[i], "IndeksDP");
            point.D = std::isnan(indeks) ? NumberAt(discriminations[i], "DP") : indeks;
        } else {
            point.D = NaN;
        }
        if (const auto found = decisions.find(point.Label); found != decisions.end()) {
            point.Keputusan = found->second;
        }
        map.Points.push_back(std::move(point));
    }
    return map;
}

} // namespace taviro
