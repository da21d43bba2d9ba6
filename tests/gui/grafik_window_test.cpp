#include "gui/grafik_window.h"

#include "gui/chart_builder.h"

#include "core/session.h"
#include "support/analyzer_kinds.h"
#include "support/fake_analisis_lanjut.h"
#include "support/fake_user_interface.h"
#include "support/test_files.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace taviro::gui {
namespace {

std::string Example(AnalyzerKind kind) {
    return std::string(TAVIRO_EXAMPLES_DIR) +
           (kind == AnalyzerKind::PilihanGanda ? "/contoh.tav" : "/contoh.tur");
}

std::string Head(const std::string& path, std::size_t bytes) {
    std::ifstream file(path, std::ios::binary);
    std::string head(bytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return head;
}

template <typename Series> std::vector<Series*> SeriesOf(QChart& chart) {
    std::vector<Series*> found;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* typed = qobject_cast<Series*>(series)) {
            found.push_back(typed);
        }
    }
    return found;
}

// The window over each example, shown offscreen as the menu shows it.
class GrafikWindowExamples : public testing::TestWithParam<AnalyzerKind> {
protected:
    Session session{GetParam()};
    test::FakeUserInterface ui;
    TFGrafik logic{session};
    std::unique_ptr<GrafikWindow> window;

    void SetUp() override {
        session.OpenDocument(Example(GetParam()));
        window = std::make_unique<GrafikWindow>(logic, ui);
        window->resize(1366, 740);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(ui.Errors.empty());
    }
    QChart& Chart(ChartPage page) { return *window->View(page)->chart(); }
};

TEST_P(GrafikWindowExamples, HistogramBarsHoldEverySubject) {
    QChart& chart = Chart(ChartPage::Distribusi);
    EXPECT_EQ(chart.title().toStdString(), "Distribusi Skor");
    const std::vector<QAreaSeries*> areas = SeriesOf<QAreaSeries>(chart);
    ASSERT_EQ(areas.size(), 1u);
    // Four corners per bar; the heights of the bars' tops add up to the subjects.
    const QList<QPointF> outline = areas.front()->upperSeries()->points();
    ASSERT_EQ(outline.size(), static_cast<qsizetype>(4 * logic.Distribution().Bars.size()));
    double total = 0;
    for (qsizetype i = 1; i < outline.size(); i += 4) {
        total += outline[i].y();
    }
    EXPECT_EQ(total, session.DataSkor().Count());
    // The legend names the figures: N, mean and SD.
    QStringList labels;
    for (QLegendMarker* marker : chart.legend()->markers()) {
        if (marker->isVisible()) {
            labels << marker->label();
        }
    }
    for (const std::string& line : logic.Legend()) {
        EXPECT_TRUE(labels.contains(QString::fromStdString(line))) << line;
    }
    EXPECT_TRUE(labels.contains(QString::fromUtf8("Rata-rata \u00b1 SB")));
}

TEST_P(GrafikWindowExamples, ItemMapShowsOnePointPerItemAtItsValues) {
    QChart& chart = Chart(ChartPage::Peta);
    std::vector<QPointF> points;
    for (QScatterSeries* series : SeriesOf<QScatterSeries>(chart)) {
        for (const QPointF& point : series->points()) {
            points.push_back(point);
        }
    }
    const ItemMap& map = logic.Map();
    ASSERT_EQ(points.size(), map.Points.size());
    for (const ItemMapPoint& item : map.Points) {
        const bool found = std::any_of(points.begin(), points.end(), [&](const QPointF& p) {
            return p.x() == item.P && p.y() == item.D;
        });
        EXPECT_TRUE(found) << item.Label;
    }
}

TEST_P(GrafikWindowExamples, ClickingAPointShowsItsTracePlotAndKeysMoveOn) {
    const ItemMapPoint& target = logic.Map().Points.at(3);
    window->MapClicked(QPointF(target.P + 0.1, target.D - 0.1));
    EXPECT_EQ(window->CurrentPage(), ChartPage::Opsi);
    EXPECT_EQ(logic.CurrentItem, target.Item);
    EXPECT_EQ(window->ItemChooser()->currentIndex(), target.Item);
    EXPECT_EQ(Chart(ChartPage::Opsi).title().toStdString(), logic.TraceTitle(target.Item));

    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_EQ(logic.CurrentItem, target.Item + 1);
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_EQ(logic.CurrentItem, target.Item - 1);
    window->NextButton()->click();
    EXPECT_EQ(window->ItemChooser()->currentIndex(), target.Item);
    window->ItemChooser()->setCurrentIndex(0);
    EXPECT_EQ(logic.CurrentItem, 0);
    EXPECT_FALSE(window->PreviousButton()->isEnabled());
    EXPECT_TRUE(window->NextButton()->isEnabled());
}

TEST_P(GrafikWindowExamples, TracePlotDrawsEveryOptionWithTheKeyBold) {
    window->ShowPage(ChartPage::Opsi);
    for (int item = 0; item < logic.ItemCount(); ++item) {
        SCOPED_TRACE(item);
        window->ItemChooser()->setCurrentIndex(item);
        const std::vector<QLineSeries*> lines = SeriesOf<QLineSeries>(Chart(ChartPage::Opsi));
        const std::vector<ChartSeries> expected = logic.TraceSeries(item);
        ASSERT_EQ(lines.size(), expected.size());
        std::vector<double> sums(5, 0.0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->name().toStdString(), expected[i].Name);
            EXPECT_EQ(lines[i]->pen().widthF() > 3, expected[i].Bold);
            const QList<QPointF> points = lines[i]->points();
            if (!logic.Traces()[static_cast<std::size_t>(item)].Essay) {
                ASSERT_EQ(points.size(), 5);
                for (int g = 0; g < 5; ++g) {
                    sums[static_cast<std::size_t>(g)] += points[g].y();
                }
            }
        }
        if (!logic.Traces()[static_cast<std::size_t>(item)].Essay) {
            for (double sum : sums) {
                EXPECT_NEAR(sum, 1, 1e-12);
            }
        }
    }
}

TEST_P(GrafikWindowExamples, EachPageSavesAsPngAndSvgAndPrints) {
    test::TempFolder folder;
    for (ChartPage page : {ChartPage::Distribusi, ChartPage::Peta, ChartPage::Opsi}) {
        window->ShowPage(page);
        for (const char* extension : {".png", ".svg"}) {
            const std::string path =
                folder.File("grafik" + std::to_string(static_cast<int>(page)) + extension);
            std::vector<QString> proposed;
            window->ChooseImageFile = [&](const QString& name) -> std::optional<QString> {
                proposed.push_back(name);
                return QString::fromStdString(path);
            };
            window->SaveImage();
            ASSERT_EQ(proposed.size(), 1u);
            EXPECT_EQ(proposed.front().toStdString(),
                      logic.ProposedFileName(page, ChartFileType::Png));
            const std::string head = Head(path, 200);
            if (std::string(extension) == ".png") {
                EXPECT_EQ(head.substr(1, 3), "PNG") << path;
            } else {
                EXPECT_NE(head.find("<svg"), std::string::npos) << path;
            }
        }
        const std::string pdf =
            folder.File("cetak" + std::to_string(static_cast<int>(page)) + ".pdf");
        window->SetUpPrinter = [&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
        window->Print();
        EXPECT_EQ(Head(pdf, 5), "%PDF-");
    }
    EXPECT_TRUE(ui.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(BothExamples, GrafikWindowExamples,
                         testing::Values(AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian));

TEST(GrafikWindow, PointsTakeTheColourOfTheirDecision) {
    Session session(AnalyzerKind::PilihanGanda, test::WithFakeAnalisisLanjut());
    session.OpenDocument(Example(AnalyzerKind::PilihanGanda));
    test::FakeUserInterface ui;
    TFGrafik logic(session);
    GrafikWindow window(logic, ui);
    window.Refresh();
    const std::map<std::string, ChartColour> colours = {{"Diterima", ChartColour::Diterima},
                                                        {"Direvisi", ChartColour::Direvisi},
                                                        {"Ditolak", ChartColour::Ditolak}};
    qsizetype drawn = 0;
    for (QScatterSeries* series :
         SeriesOf<QScatterSeries>(*window.View(ChartPage::Peta)->chart())) {
        const std::string decision = series->name().toStdString();
        ASSERT_TRUE(colours.contains(decision)) << decision;
        EXPECT_EQ(series->color(), ChartColourOf(colours.at(decision)));
        const auto expected =
            std::count_if(logic.Map().Points.begin(), logic.Map().Points.end(),
                          [&](const ItemMapPoint& point) { return point.Keputusan == decision; });
        EXPECT_EQ(series->count(), expected) << decision;
        drawn += series->count();
    }
    EXPECT_EQ(drawn, static_cast<qsizetype>(logic.Map().Points.size()));
}

TEST(GrafikWindow, FailuresAreShownAndChangeNothing) {
    test::TempFolder folder;
    Session session(AnalyzerKind::PilihanGanda);
    session.OpenDocument(Example(AnalyzerKind::PilihanGanda));
    test::FakeUserInterface ui;
    TFGrafik logic(session);
    GrafikWindow window(logic, ui);
    window.Refresh();
    struct Case {
        std::string Name;
        std::string Path;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"another extension", folder.File("grafik.jpg"), ".png atau .svg"},
        {"a missing folder", folder.File("tidak/ada/grafik.png"), "tidak dapat disimpan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ui.Errors.clear();
        window.ChooseImageFile = [&](const QString&) -> std::optional<QString> {
            return QString::fromStdString(c.Path);
        };
        window.SaveImage();
        ASSERT_EQ(ui.Errors.size(), 1u);
        EXPECT_NE(ui.Errors.front().find(c.Message), std::string::npos) << ui.Errors.front();
        EXPECT_FALSE(std::filesystem::exists(c.Path));
    }
    // A cancelled save writes nothing and tells nothing.
    ui.Errors.clear();
    window.ChooseImageFile = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    window.SaveImage();
    EXPECT_TRUE(ui.Errors.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    // A document that cannot be analysed: the error once, empty pages, nothing to save.
    Session small(AnalyzerKind::PilihanGanda);
    small.NewDocument(1, 2, 4);
    small.DataMentah().Kunci = "ab";
    TJawaban jawaban;
    jawaban.Jwb = "ab";
    small.DataMentah().AddJawaban(jawaban);
    TFGrafik smallLogic(small);
    GrafikWindow smallWindow(smallLogic, ui);
    smallWindow.Refresh();
    EXPECT_EQ(ui.Errors.size(), 1u);
    EXPECT_FALSE(smallWindow.SaveButton()->isEnabled());
    EXPECT_TRUE(smallWindow.View(ChartPage::Distribusi)->chart()->series().isEmpty());
}

} // namespace
} // namespace taviro::gui
