#include "core/analysis/analysis_catalog.h"
#include "core/scoring/data_skor.h"
#include "core/session.h"
#include "core/taviro_error.h"
#include "programs/olah/stats_command.h"
#include "support/fake_user_interface.h"
#include "support/test_files.h"
#include "views/analyzer_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

using Json = nlohmann::ordered_json;

// A throw-away analysis that nothing else in the program knows: the highest score. It reaches the
// command line's results and the whole report through the analysis interface alone.
class HighestScore : public TDataHitung {
public:
    double Highest = 0;

    std::string_view Name() const override { return "TDataSkorTertinggi"; }
    void Clear() override {
        Highest = 0;
        SetNeedRecalc(true);
    }
    void Compute(const AnalysisContext& context) override {
        Highest = 0;
        for (int i = 0; i < context.DataSkor.Count(); ++i) {
            const auto score = static_cast<double>(context.DataSkor.GetItem(i).SkorAkhir);
            Highest = i == 0 ? score : std::max(Highest, score);
        }
        SetNeedRecalc(false);
    }
    nlohmann::ordered_json Json() const override { return {{"Tertinggi", Highest}}; }
    void Report(const AnalysisContext& context, std::vector<std::string>& lines) override {
        if (NeedRecalc) {
            Compute(context);
        }
        lines.push_back("Skor tertinggi: " + std::to_string(static_cast<int>(Highest)));
    }
};

// An analysis that never can be computed.
class Refusing : public TDataHitung {
public:
    std::string_view Name() const override { return "TDataMenolak"; }
    void Clear() override { SetNeedRecalc(true); }
    void Compute(const AnalysisContext&) override { throw TaviroError("Tidak bisa"); }
    nlohmann::ordered_json Json() const override { return nullptr; }
};

std::vector<AnalysisType> WithHighestScore() {
    std::vector<AnalysisType> analyses = StandardAnalyses();
    analyses.push_back({"TDataSkorTertinggi", AnalyzerKinds::Both(), [](Session&) {
                            return std::unique_ptr<TDataHitung>(std::make_unique<HighestScore>());
                        }});
    return analyses;
}

struct Example {
    AnalyzerKind Kind;
    const char* Document;
    double Highest;
};

class AnalysisInterface : public testing::TestWithParam<Example> {
protected:
    static std::string Path() {
        return std::string(TAVIRO_EXAMPLES_DIR) + "/" + GetParam().Document;
    }
    static void Open(Session& session) {
        session.Global().DecimalSeparator = ',';
        session.OpenDocument(Path());
    }
    static std::vector<std::string> WholeReport(Session& session) {
        test::FakeUserInterface ui;
        AnalyzerWindows windows(session, ui);
        windows.BuildWholeReport();
        const MemoLines& lines = windows.Preview.MCetak;
        return {lines.begin(), lines.end()};
    }
};

TEST_P(AnalysisInterface, ANewAnalysisReachesStatsAfterTheOthersAndChangesNothingElse) {
    Session standard(GetParam().Kind);
    Open(standard);
    Session extended(GetParam().Kind, WithHighestScore());
    Open(extended);

    nlohmann::ordered_json withNew = ComputeStats(extended);
    ASSERT_TRUE(withNew.contains("TDataSkorTertinggi"));
    EXPECT_EQ(withNew["TDataSkorTertinggi"]["Tertinggi"].get<double>(), GetParam().Highest);
    EXPECT_EQ(std::prev(withNew.end()).key(), "TDataSkorTertinggi");
    withNew.erase("TDataSkorTertinggi");
    EXPECT_EQ(withNew.dump(), ComputeStats(standard).dump());
}

TEST_P(AnalysisInterface, ANewAnalysisReportsAfterEveryWindow) {
    Session standard(GetParam().Kind);
    Open(standard);
    Session extended(GetParam().Kind, WithHighestScore());
    Open(extended);

    std::vector<std::string> withNew = WholeReport(extended);
    ASSERT_FALSE(withNew.empty());
    EXPECT_EQ(withNew.back(),
              "Skor tertinggi: " + std::to_string(static_cast<int>(GetParam().Highest)));
    withNew.pop_back();
    EXPECT_EQ(withNew, WholeReport(standard));
}

TEST_P(AnalysisInterface, ANewAnalysisThatFailsLeavesTheOthersInStats) {
    Session standard(GetParam().Kind);
    Open(standard);
    std::vector<AnalysisType> analyses = StandardAnalyses();
    analyses.insert(analyses.begin(),
                    {"TDataMenolak", AnalyzerKinds::Both(), [](Session&) {
                         return std::unique_ptr<TDataHitung>(std::make_unique<Refusing>());
                     }});
    Session extended(GetParam().Kind, analyses);
    Open(extended);

    nlohmann::ordered_json withNew = ComputeStats(extended);
    EXPECT_EQ(withNew["TDataMenolak"], (nlohmann::ordered_json{{"error", "Tidak bisa"}}));
    withNew.erase("TDataMenolak");
    EXPECT_EQ(withNew.dump(), ComputeStats(standard).dump());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, AnalysisInterface,
                         testing::Values(Example{AnalyzerKind::PilihanGanda, "contoh.tav", 25},
                                         Example{AnalyzerKind::Uraian, "contoh.tur", 93}),
                         [](const testing::TestParamInfo<Example>& example) {
                             return example.param.Kind == AnalyzerKind::PilihanGanda
                                        ? std::string("PilihanGanda")
                                        : std::string("Uraian");
                         });

} // namespace
} // namespace taviro
