#include "core/chart/item_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace taviro {
namespace {

using Json = nlohmann::ordered_json;

Json Kesukaran() {
    return Json::parse(R"({"Items": [
        {"NoButirAsli": 4, "TingkatKesukaran": 80.0},
        {"NoButirAsli": 7, "TingkatKesukaran": 35.0},
        {"NoButirAsli": 9, "TingkatKesukaran": 10.0}]})");
}

TEST(ItemMapTest, OnePointPerItemAtDifficultyAndDiscriminationOfEitherKind) {
    const Json multipleChoice =
        Json::parse(R"({"Items": [{"IndeksDP": 50.0}, {"IndeksDP": 25.0}, {"IndeksDP": -10.0}]})");
    const Json essay = Json::parse(R"({"Items": [{"DP": 50.0}, {"DP": 25.0}, {"DP": -10.0}]})");
    for (const Json& pembeda : {multipleChoice, essay}) {
        const ItemMap map = ComputeItemMap(Kesukaran(), pembeda, nullptr);
        ASSERT_EQ(map.Points.size(), 3u);
        const std::vector<std::string> labels = {"4", "7", "9"};
        const std::vector<double> p = {80, 35, 10};
        const std::vector<double> d = {50, 25, -10};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(map.Points[i].Item, static_cast<int>(i));
            EXPECT_EQ(map.Points[i].Label, labels[i]);
            EXPECT_DOUBLE_EQ(map.Points[i].P, p[i]);
            EXPECT_DOUBLE_EQ(map.Points[i].D, d[i]);
            EXPECT_TRUE(map.Points[i].Keputusan.empty());
        }
        EXPECT_FALSE(map.HasDecisions);
        EXPECT_EQ(map.BatasDiterima, ItemMap::DefaultBatasDiterima);
        EXPECT_EQ(map.BatasDitolak, ItemMap::DefaultBatasDitolak);
    }
}

TEST(ItemMapTest, MissingOrNullValuesBecomeUndefined) {
    const Json pembeda = Json::parse(R"({"Items": [{"IndeksDP": null}]})");
    const Json kesukaran = Json::parse(R"({"Items": [{"TingkatKesukaran": null}, {}]})");
    const ItemMap map = ComputeItemMap(kesukaran, pembeda, nullptr);
    ASSERT_EQ(map.Points.size(), 2u);
    EXPECT_TRUE(std::isnan(map.Points[0].P));
    EXPECT_TRUE(std::isnan(map.Points[0].D));
    EXPECT_TRUE(std::isnan(map.Points[1].D));
    // Without a label an item is numbered by its position.
    EXPECT_EQ(map.Points[1].Label, "2");
    // An analysis that failed gives no items at all.
    EXPECT_TRUE(ComputeItemMap(Json{{"error", "x"}}, Json(), nullptr).Points.empty());
}

TEST(ItemMapTest, AdvancedAnalysisGivesDecisionsByItemNumberAndItsBands) {
    const Json pembeda =
        Json::parse(R"({"Items": [{"IndeksDP": 50}, {"IndeksDP": 25}, {"IndeksDP": 5}]})");
    struct Case {
        std::string Name;
        Json Lanjut;
        double Diterima;
        double Ditolak;
    };
    const std::string items = R"("Items": [{"NoButirAsli": 9, "Keputusan": "Ditolak"},
                                         {"NoButirAsli": 4, "Keputusan": "Diterima"},
                                         {"NoButirAsli": 7, "Keputusan": "Direvisi"}])";
    const std::vector<Case> cases = {
        {"percent", Json::parse("{\"BatasDiterima\": 30, \"BatasDitolak\": 10, " + items + "}"), 30,
         10},
        {"fractions",
         Json::parse("{\"BatasDiterima\": 0.35, \"BatasDitolak\": 0.15, " + items + "}"), 35, 15},
        {"bands missing", Json::parse("{" + items + "}"), 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ItemMap map = ComputeItemMap(Kesukaran(), pembeda, &c.Lanjut);
        EXPECT_TRUE(map.HasDecisions);
        EXPECT_DOUBLE_EQ(map.BatasDiterima, c.Diterima);
        EXPECT_DOUBLE_EQ(map.BatasDitolak, c.Ditolak);
        ASSERT_EQ(map.Points.size(), 3u);
        EXPECT_EQ(map.Points[0].Keputusan, "Diterima");
        EXPECT_EQ(map.Points[1].Keputusan, "Direvisi");
        EXPECT_EQ(map.Points[2].Keputusan, "Ditolak");
    }
}

TEST(ItemMapTest, DecisionByBandsHoldsEachLowerBound) {
    struct Case {
        double D;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {100, "Diterima"},  {40, "Diterima"}, {39.99, "Direvisi"},      {20, "Direvisi"},
        {19.99, "Ditolak"}, {-50, "Ditolak"}, {std::nan(""), "Ditolak"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DecisionByBands(c.D, 40, 20), c.Expected) << c.D;
    }
}

} // namespace
} // namespace taviro
