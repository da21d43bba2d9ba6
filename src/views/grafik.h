#pragma once

#include "core/chart/item_map.h"
#include "core/chart/option_trace.h"
#include "core/chart/score_distribution.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace taviro {

class Session;
class UserInterface;

// The three pages of the chart window.
enum class ChartPage { Distribusi, Peta, Opsi };

// The colours of the charts by name; the GUI maps them onto the program's palette.
enum class ChartColour { Bar, Curve, Mean, Neutral, Diterima, Direvisi, Ditolak, Ideal };

// The file types a chart is saved as.
enum class ChartFileType { Png, Svg };

// One line of a chart: its name in the legend, its colour and its points.
struct ChartSeries {
    std::string Name;
    ChartColour Colour = ChartColour::Neutral;
    // Drawn bold: the key of a multiple-choice item.
    bool Bold = false;
    bool Dashed = false;
    std::vector<std::pair<double, double>> Points;
};

// An axis: its title and range.
struct ChartAxis {
    std::string Title;
    double Min = 0;
    double Max = 1;
    // Whole-number ticks.
    bool Whole = false;
};

// "Grafik": the score histogram, the item map and the option trace plots of the open document,
// formed from the analyses as they are now (stale ones are computed first). Every text is as the
// window shows it, numbers with the user's decimal separator.
class TFGrafik {
public:
    explicit TFGrafik(Session& session);

    static constexpr const char* Caption = "Grafik";
    static std::string PageTitle(ChartPage page);

    ChartPage Page = ChartPage::Distribusi;
    // The item of the trace page: a 0-based position in the score list.
    int CurrentItem = 0;

    // Scores when the raw data waits for it, computes the stale analyses and forms every chart.
    // Throws a TaviroError when the analyses cannot be computed; the charts then stay empty.
    void RefreshView();
    // The charts were formed from the current analyses.
    bool IsFilled() const { return filled_; }

    const ScoreDistribution& Distribution() const { return distribution_; }
    const ItemMap& Map() const { return map_; }
    const std::vector<OptionTrace>& Traces() const { return traces_; }
    int ItemCount() const { return static_cast<int>(traces_.size()); }

    // The advanced analysis's test reliability and standard error, when it exists and has them.
    std::optional<double> Alpha() const { return alpha_; }
    std::optional<double> Sem() const { return sem_; }

    // The chart's title, its axes and its legend lines (the histogram's figures).
    std::string Title(ChartPage page) const;
    ChartAxis AxisX(ChartPage page) const;
    ChartAxis AxisY(ChartPage page) const;
    std::vector<std::string> Legend() const;
    // The lines of a page; the histogram's bars are Distribution's and are not among them.
    std::vector<ChartSeries> Series(ChartPage page) const;
    // The series of the trace plot of one item.
    std::vector<ChartSeries> TraceSeries(int item) const;
    std::string TraceTitle(int item) const;
    ChartAxis TraceAxisY(int item) const;

    // The item map: a point's colour and the label drawn beside it.
    ChartColour PointColour(const ItemMapPoint& point) const;
    // "Butir 7" for each item, in score-list order.
    std::vector<std::string> ItemChoices() const;

    // The chooser and the keys of the trace page; both stay within the items.
    void ChooseItem(int item);
    void NextItem();
    void PreviousItem();
    // A point of the item map was clicked: its trace plot is shown.
    void PointClicked(int item);

    // The items whose trace plots the report shows: those to revise or to drop, by the advanced
    // analysis's decision or, without it, by the discrimination against the usual bands.
    std::vector<int> ItemsToReview() const;

    // The name "Simpan Gambar" proposes: the document's name with the page and the extension.
    std::string ProposedFileName(ChartPage page, ChartFileType type) const;
    // The type of a chosen file by its extension; a TaviroError naming the file for another.
    static ChartFileType FileTypeOf(const std::string& path);

private:
    std::string Number(double value, int decimals) const;

    Session& session_;
    bool filled_ = false;
    ScoreDistribution distribution_;
    ItemMap map_;
    std::vector<OptionTrace> traces_;
    std::optional<double> alpha_;
    std::optional<double> sem_;
};

} // namespace taviro
