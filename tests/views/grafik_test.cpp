#include "views/grafik.h"

#include "core/analysis/data_kesukaran.h"
#include "core/session.h"
#include "core/taviro_error.h"
#include "support/analyzer_kinds.h"
#include "support/fake_analisis_lanjut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace taviro {
namespace {

using test::FakeAnalisisLanjut;
using Json = nlohmann::ordered_json;

std::string Example(AnalyzerKind kind) {
    return std::string(TAVIRO_EXAMPLES_DIR) +
           (kind == AnalyzerKind::PilihanGanda ? "/contoh.tav" : "/contoh.tur");
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
        if (line == text) {
            return true;
        }
    }
    return false;
}

// Every chart of both examples agrees with the analyses that the windows show.
class GrafikExamples : public testing::TestWithParam<AnalyzerKind> {
protected:
    Session session{GetParam()};
    TFGrafik grafik{session};

    void SetUp() override {
        session.OpenDocument(Example(GetParam()));
        grafik.RefreshView();
        ASSERT_TRUE(grafik.IsFilled());
    }
    Json Analysis(const char* name) { return session.FindNamed(name)->Json(); }
};

TEST_P(GrafikExamples, HistogramHoldsEverySubjectWithTheScoresMeanAndSd) {
    const ScoreDistribution& distribution = grafik.Distribution();
    const TDataSkor& skor = session.DataSkor();
    int total = 0;
    for (const ScoreBar& bar : distribution.Bars) {
        total += bar.Count;
    }
    EXPECT_EQ(total, skor.Count());
    EXPECT_EQ(distribution.N, skor.Count());
    EXPECT_DOUBLE_EQ(distribution.Mean, static_cast<double>(skor.Rata2));
    EXPECT_DOUBLE_EQ(distribution.SD, static_cast<double>(skor.SD));
    // Each bar counts the subjects with its score.
    ASSERT_TRUE(distribution.OneBarPerScore);
    for (const ScoreBar& bar : distribution.Bars) {
        int subjects = 0;
        for (const TItemSkor& item : skor.Items) {
            subjects += item.SkorAkhir == bar.Lower ? 1 : 0;
        }
        EXPECT_EQ(bar.Count, subjects) << bar.Lower;
    }
    // The further analysis adds its reliability figures (Alpha, SEM) to N, mean and SD.
    const std::vector<std::string> legend = grafik.Legend();
    EXPECT_EQ(legend.size(), 5u);
    EXPECT_TRUE(Contains(legend, "N = " + std::to_string(skor.Count())));
    // The mean and the mean +/- SD lines stand where the scores say.
    const std::vector<ChartSeries> lines = grafik.Series(ChartPage::Distribusi);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].Points.front().first, distribution.Mean);
    EXPECT_DOUBLE_EQ(lines[2].Points.front().first, distribution.Mean - distribution.SD);
    EXPECT_DOUBLE_EQ(lines[3].Points.front().first, distribution.Mean + distribution.SD);
    const ChartAxis x = grafik.AxisX(ChartPage::Distribusi);
    EXPECT_LE(x.Min, distribution.Bars.front().Lower);
    EXPECT_GE(x.Max, distribution.Bars.back().Upper);
    EXPECT_GE(grafik.AxisY(ChartPage::Distribusi).Max, distribution.MaxHeight());
}

TEST_P(GrafikExamples, ItemMapHasOnePointPerItemAtItsDifficultyAndDiscrimination) {
    const Json kesukaran = Analysis("TDataKesukaran");
    const Json pembeda = Analysis("TDataPembeda");
    const Json lanjut = Analysis("TDataAnalisisLanjut");
    const ItemMap& map = grafik.Map();
    ASSERT_EQ(map.Points.size(), kesukaran["Items"].size());
    ASSERT_EQ(static_cast<int>(map.Points.size()), session.DataSkor().JumButir);
    const char* d = GetParam() == AnalyzerKind::PilihanGanda ? "IndeksDP" : "DP";
    for (std::size_t i = 0; i < map.Points.size(); ++i) {
        const ItemMapPoint& point = map.Points[i];
        EXPECT_DOUBLE_EQ(point.P, kesukaran["Items"][i]["TingkatKesukaran"].get<double>());
        EXPECT_DOUBLE_EQ(point.D, pembeda["Items"][i][d].get<double>());
        EXPECT_EQ(point.Label, std::to_string(kesukaran["Items"][i]["NoButirAsli"].get<int>()));
        // Coloured by the further analysis's verdict on the item.
        const std::string verdict = lanjut["Items"][i]["Keputusan"].get<std::string>();
        EXPECT_EQ(point.Keputusan, verdict);
        EXPECT_EQ(grafik.PointColour(point), verdict == "Diterima"   ? ChartColour::Diterima
                                             : verdict == "Direvisi" ? ChartColour::Direvisi
                                                                     : ChartColour::Ditolak);
    }
    EXPECT_TRUE(map.HasDecisions);
    EXPECT_EQ(map.BatasDiterima, 40);
    EXPECT_EQ(map.BatasDitolak, 20);
    // The items to review are those not accepted, which with the usual bands are those below 40.
    std::vector<int> expected;
    for (const ItemMapPoint& point : map.Points) {
        if (point.Keputusan != "Diterima") {
            expected.push_back(point.Item);
        }
    }
    EXPECT_EQ(grafik.ItemsToReview(), expected);
    EXPECT_FALSE(expected.empty());
}

TEST_P(GrafikExamples, TracesCoverEveryItemAndEveryGroup) {
    const TDataSkor& skor = session.DataSkor();
    ASSERT_EQ(grafik.ItemCount(), skor.JumButir);
    for (int item = 0; item < grafik.ItemCount(); ++item) {
        SCOPED_TRACE(item);
        const OptionTrace& trace = grafik.Traces()[static_cast<std::size_t>(item)];
        int subjects = 0;
        for (int size : trace.GroupSizes) {
            subjects += size;
        }
        EXPECT_EQ(subjects, skor.Count());
        const std::vector<ChartSeries> series = grafik.TraceSeries(item);
        if (GetParam() == AnalyzerKind::Uraian) {
            ASSERT_EQ(series.size(), 2u);
            ASSERT_EQ(series[0].Points.size(), 5u);
            EXPECT_GT(trace.IdealScore, 0);
            for (double mean : trace.MeanScores) {
                EXPECT_GE(mean, 0);
                EXPECT_LE(mean, trace.IdealScore);
            }
            continue;
        }
        ASSERT_EQ(series.size(), static_cast<std::size_t>(session.DataMentah().JumPilihan) + 1);
        for (int g = 0; g < 5; ++g) {
            double sum = 0;
            for (const ChartSeries& line : series) {
                sum += line.Points[static_cast<std::size_t>(g)].second;
            }
            EXPECT_NEAR(sum, 1, 1e-12) << "group " << g;
        }
        // Exactly the key is bold and named so.
        int bold = 0;
        for (const ChartSeries& line : series) {
            bold += line.Bold ? 1 : 0;
            EXPECT_EQ(line.Bold, line.Name.find("(kunci)") != std::string::npos);
        }
        EXPECT_EQ(bold, 1);
    }
    // The key's share in the top group is at least that in the bottom group for the items the
    // analyses call discriminating.
    if (GetParam() == AnalyzerKind::PilihanGanda) {
        for (const ItemMapPoint& point : grafik.Map().Points) {
            const OptionTrace& trace = grafik.Traces()[static_cast<std::size_t>(point.Item)];
            if (point.D >= 50) {
                const auto& key = trace.Shares[static_cast<std::size_t>(trace.KeyCategory)];
                EXPECT_GT(key[4], key[0]) << point.Label;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothExamples, GrafikExamples,
                         testing::Values(AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian));

TEST(GrafikTest, AdvancedAnalysisColoursThePointsAndAddsItsFiguresAndBands) {
    for (AnalyzerKind kind : test::BothKinds()) {
        SCOPED_TRACE(test::KindName(kind));
        Session session(kind, test::WithFakeAnalisisLanjut());
        session.Global().DecimalSeparator = ',';
        session.OpenDocument(Example(kind));
        TFGrafik grafik(session);
        grafik.RefreshView();
        const std::vector<std::string> legend = grafik.Legend();
        EXPECT_TRUE(Contains(legend, "Alpha = 0,812"));
        EXPECT_TRUE(Contains(legend, "SEM = 2,35"));
        const ItemMap& map = grafik.Map();
        EXPECT_TRUE(map.HasDecisions);
        EXPECT_EQ(map.BatasDiterima, FakeAnalisisLanjut::BatasDiterima);
        EXPECT_EQ(map.BatasDitolak, FakeAnalisisLanjut::BatasDitolak);
        const std::vector<ChartColour> colours = {ChartColour::Diterima, ChartColour::Direvisi,
                                                  ChartColour::Ditolak};
        std::vector<int> toReview;
        for (const ItemMapPoint& point : map.Points) {
            const std::size_t cycle = static_cast<std::size_t>(point.Item) % 3;
            EXPECT_EQ(point.Keputusan, FakeAnalisisLanjut::Decisions[cycle]);
            EXPECT_EQ(grafik.PointColour(point), colours[cycle]);
            if (cycle != 0) {
                toReview.push_back(point.Item);
            }
        }
        // The decisions, not the bands, choose the trace plots of the report.
        EXPECT_EQ(grafik.ItemsToReview(), toReview);
    }
}

TEST(GrafikTest, AdvancedAnalysisThatFailsLeavesTheChartsWithoutIt) {
    Session session(AnalyzerKind::PilihanGanda, test::WithFakeAnalisisLanjut(true));
    session.OpenDocument(Example(AnalyzerKind::PilihanGanda));
    TFGrafik grafik(session);
    grafik.RefreshView();
    EXPECT_TRUE(grafik.IsFilled());
    EXPECT_FALSE(grafik.Alpha());
    EXPECT_FALSE(grafik.Map().HasDecisions);
    EXPECT_EQ(grafik.Legend().size(), 3u);
}

TEST(GrafikTest, DocumentThatCannotBeAnalysedLeavesTheChartsEmpty) {
    Session session(AnalyzerKind::PilihanGanda);
    session.NewDocument(1, 3, 4);
    session.DataMentah().Kunci = "abc";
    TJawaban jawaban;
    jawaban.Jwb = "abd";
    session.DataMentah().AddJawaban(jawaban);
    TFGrafik grafik(session);
    // One subject forms no upper and lower groups.
    EXPECT_THROW(grafik.RefreshView(), TaviroError);
    EXPECT_FALSE(grafik.IsFilled());
    EXPECT_TRUE(grafik.Distribution().Bars.empty());
    EXPECT_TRUE(grafik.Map().Points.empty());
    EXPECT_EQ(grafik.ItemCount(), 0);
}

TEST(GrafikTest, ItemChooserKeysAndMapClicksStayWithinTheItems) {
    Session session(AnalyzerKind::PilihanGanda);
    session.OpenDocument(Example(AnalyzerKind::PilihanGanda));
    TFGrafik grafik(session);
    grafik.RefreshView();
    const int last = grafik.ItemCount() - 1;
    struct Step {
        std::string Name;
        std::function<void()> Run;
        int Item;
        ChartPage Page;
    };
    const std::vector<Step> steps = {
        {"previous at the first item", [&] { grafik.PreviousItem(); }, 0, ChartPage::Distribusi},
        {"next", [&] { grafik.NextItem(); }, 1, ChartPage::Distribusi},
        {"choose the last", [&] { grafik.ChooseItem(last); }, last, ChartPage::Distribusi},
        {"next at the last item", [&] { grafik.NextItem(); }, last, ChartPage::Distribusi},
        {"choose beyond", [&] { grafik.ChooseItem(last + 5); }, last, ChartPage::Distribusi},
        {"click on a point", [&] { grafik.PointClicked(4); }, 4, ChartPage::Opsi},
        {"click on nothing", [&] { grafik.PointClicked(-1); }, 4, ChartPage::Opsi},
    };
    for (const Step& step : steps) {
        step.Run();
        EXPECT_EQ(grafik.CurrentItem, step.Item) << step.Name;
        EXPECT_EQ(grafik.Page, step.Page) << step.Name;
    }
    const std::vector<std::string> choices = grafik.ItemChoices();
    ASSERT_EQ(static_cast<int>(choices.size()), grafik.ItemCount());
    EXPECT_EQ(choices.front(), "Butir 1");
    EXPECT_EQ(grafik.Title(ChartPage::Opsi), "Grafik Opsi - Butir 5");
}

TEST(GrafikTest, ChartFilesAreNamedAfterTheDocumentAndTypedByExtension) {
    Session session(AnalyzerKind::Uraian);
    session.OpenDocument(Example(AnalyzerKind::Uraian));
    TFGrafik grafik(session);
    grafik.RefreshView();
    grafik.ChooseItem(2);
    EXPECT_EQ(grafik.ProposedFileName(ChartPage::Distribusi, ChartFileType::Png),
              "contoh-distribusi.png");
    EXPECT_EQ(grafik.ProposedFileName(ChartPage::Peta, ChartFileType::Svg), "contoh-peta.svg");
    EXPECT_EQ(grafik.ProposedFileName(ChartPage::Opsi, ChartFileType::Png),
              "contoh-opsi-butir-3.png");
    struct Case {
        std::string Path;
        std::optional<ChartFileType> Type;
    };
    const std::vector<Case> cases = {{"a/b.png", ChartFileType::Png}, {"B.PNG", ChartFileType::Png},
                                     {"c.Svg", ChartFileType::Svg},   {"d.jpg", std::nullopt},
                                     {"tanpa-akhiran", std::nullopt}, {"png", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        if (c.Type) {
            EXPECT_EQ(TFGrafik::FileTypeOf(c.Path), *c.Type);
            continue;
        }
        try {
            TFGrafik::FileTypeOf(c.Path);
            ADD_FAILURE() << "accepted";
        } catch (const TaviroError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Path), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(".png atau .svg"), std::string::npos);
        }
    }
}

} // namespace
} // namespace taviro
