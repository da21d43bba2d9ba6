#include "gui/chart_builder.h"

#include "gui/colours.h"
#include "gui/widgets.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <cmath>

namespace taviro::gui {

namespace {

QFont ChartFont(int pixels, bool bold = false) {
    QFont font(SansFont);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten that splits the span into at most ten
// steps.
double NiceStep(double span, bool whole) {
    if (!(span > 0)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(span / 10)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double step = factor * power;
        if (span / step <= 10 && (!whole || (step >= 1 && step == std::floor(step)))) {
            return step;
        }
    }
    return whole ? std::ceil(span / 10) : span / 10;
}

QValueAxis* Axis(const ChartAxis& description, Qt::Alignment alignment, QChart& chart) {
    auto* axis = new QValueAxis(&chart);
    axis->setTitleText(Text(description.Title));
    axis->setTitleFont(ChartFont(14, true));
    axis->setLabelsFont(ChartFont(12));
    const double step = NiceStep(description.Max - description.Min, description.Whole);
    // The ends fall on ticks, except a half step that centres the first and last group.
    const bool halfEnds = description.Min != std::floor(description.Min) &&
                          description.Min * 2 == std::floor(description.Min * 2);
    const double min = halfEnds ? description.Min : std::floor(description.Min / step) * step;
    const double max = halfEnds ? description.Max : std::ceil(description.Max / step) * step;
    axis->setRange(min, max);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(std::ceil(min / step) * step);
    axis->setTickInterval(step);
    const int decimals = step >= 1 ? 0 : step * 10 == std::floor(step * 10) ? 1 : 2;
    axis->setLabelFormat(decimals == 0 ? QString("%d") : QString("%.%1f").arg(decimals));
    chart.addAxis(axis, alignment);
    return axis;
}

template <typename Series>
void Attach(QChart& chart, Series* series, QValueAxis* x, QValueAxis* y) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QLineSeries* Line(const ChartSeries& description) {
    auto* series = new QLineSeries;
    series->setName(Text(description.Name));
    QPen pen(ChartColourOf(description.Colour));
    pen.setWidthF(description.Bold ? 4.5 : 2);
    if (description.Dashed) {
        pen.setStyle(Qt::DashLine);
    }
    series->setPen(pen);
    for (const auto& [x, y] : description.Points) {
        series->append(x, y);
    }
    return series;
}

void AddLines(QChart& chart, const std::vector<ChartSeries>& lines, QValueAxis* x, QValueAxis* y,
              bool markers) {
    for (const ChartSeries& description : lines) {
        QLineSeries* series = Line(description);
        series->setPointsVisible(markers && !description.Dashed);
        Attach(chart, series, x, y);
    }
}

// A legend entry without a line: a figure of the histogram.
void AddLegendText(QChart& chart, const QString& text, QValueAxis* x, QValueAxis* y) {
    auto* series = new QLineSeries;
    series->setName(text);
    series->setPen(QPen(Qt::transparent));
    Attach(chart, series, x, y);
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setPen(Qt::NoPen);
        marker->setBrush(Qt::transparent);
    }
}

// The bars as one filled outline, a small gap between neighbours.
void AddBars(QChart& chart, const ScoreDistribution& distribution, QValueAxis* x, QValueAxis* y) {
    auto* outline = new QLineSeries;
    const double width = distribution.BarStep;
    const double gap = width * (distribution.OneBarPerScore ? 0.15 : 0.03);
    for (const ScoreBar& bar : distribution.Bars) {
        const double left = distribution.OneBarPerScore ? bar.Lower - width / 2 : bar.Lower;
        const double right = distribution.OneBarPerScore ? bar.Lower + width / 2 : bar.Upper;
        outline->append(left + gap, 0);
        outline->append(left + gap, bar.Count);
        outline->append(right - gap, bar.Count);
        outline->append(right - gap, 0);
    }
    auto* bars = new QAreaSeries(outline);
    // An area series does not own the lines it spans; its children are deleted with it.
    outline->setParent(bars);
    bars->setName("Jumlah subyek");
    bars->setColor(ChartColourOf(ChartColour::Bar));
    bars->setBorderColor(ChartColourOf(ChartColour::Bar).darker(140));
    Attach(chart, bars, x, y);
}

void AddBand(QChart& chart, QRectF area, const QColor& colour, QValueAxis* x, QValueAxis* y,
             const QString& name = {}) {
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    upper->append(area.left(), area.bottom());
    upper->append(area.right(), area.bottom());
    lower->append(area.left(), area.top());
    lower->append(area.right(), area.top());
    auto* band = new QAreaSeries(upper, lower);
    // An area series does not own the lines it spans; its children are deleted with it.
    upper->setParent(band);
    lower->setParent(band);
    band->setColor(colour);
    band->setPen(Qt::NoPen);
    band->setName(name);
    Attach(chart, band, x, y);
    for (QLegendMarker* marker : chart.legend()->markers(band)) {
        marker->setVisible(!name.isEmpty());
    }
}

// The names of the difficulty bands along the top of the plot area.
class BandNames : public QGraphicsItem {
public:
    BandNames(QChart& chart, std::vector<std::pair<double, QString>> names)
        : QGraphicsItem(&chart), chart_(chart), names_(std::move(names)) {
        setZValue(9);
    }
    QRectF boundingRect() const override { return chart_.plotArea(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setFont(ChartFont(11, false));
        painter->setPen(QColor(50, 50, 50));
        const QRectF area = chart_.plotArea();
        for (const auto& [centre, name] : names_) {
            const double x = chart_.mapToPosition(QPointF(centre, 0)).x();
            painter->drawText(QRectF(x - 60, area.top() + 2, 120, 18), Qt::AlignCenter, name);
        }
    }

private:
    QChart& chart_;
    std::vector<std::pair<double, QString>> names_;
};

// The labels of the item map's points, beside their points, each moved to the first free side
// so that neighbours do not cover each other.
class PointLabels : public QGraphicsItem {
public:
    PointLabels(QChart& chart, std::vector<std::pair<QPointF, QString>> labels)
        : QGraphicsItem(&chart), chart_(chart), labels_(std::move(labels)) {
        setZValue(10);
    }
    QRectF boundingRect() const override { return chart_.plotArea().adjusted(-40, -40, 40, 40); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setFont(ChartFont(11, true));
        painter->setPen(Qt::black);
        const QFontMetricsF metrics(painter->font());
        std::vector<QRectF> placed;
        for (const auto& [value, text] : labels_) {
            const QPointF at = chart_.mapToPosition(value);
            const QSizeF size(metrics.horizontalAdvance(text) + 2, metrics.height());
            const QPointF offsets[] = {{6, -size.height() - 1},
                                       {6, 1},
                                       {-size.width() - 6, -size.height() - 1},
                                       {-size.width() - 6, 1},
                                       {-size.width() / 2, -size.height() - 7},
                                       {-size.width() / 2, 7}};
            QRectF chosen(at + offsets[0], size);
            for (const QPointF& offset : offsets) {
                const QRectF candidate(at + offset, size);
                bool free = true;
                for (const QRectF& other : placed) {
                    free = free && !other.intersects(candidate);
                }
                if (free) {
                    chosen = candidate;
                    break;
                }
            }
            placed.push_back(chosen);
            painter->drawText(chosen, Qt::AlignCenter, text);
        }
    }

private:
    QChart& chart_;
    std::vector<std::pair<QPointF, QString>> labels_;
};

void BuildDistribusi(QChart& chart, const TFGrafik& grafik) {
    QValueAxis* x = Axis(grafik.AxisX(ChartPage::Distribusi), Qt::AlignBottom, chart);
    QValueAxis* y = Axis(grafik.AxisY(ChartPage::Distribusi), Qt::AlignLeft, chart);
    AddBars(chart, grafik.Distribution(), x, y);
    AddLines(chart, grafik.Series(ChartPage::Distribusi), x, y, false);
    // The second SD line shares the first one's entry.
    const auto markers = chart.legend()->markers();
    if (!markers.isEmpty() && markers.back()->label() == "Rata-rata + SB") {
        markers.back()->setVisible(false);
        markers.at(markers.size() - 2)->setLabel(Text("Rata-rata \u00b1 SB"));
    }
    for (const std::string& line : grafik.Legend()) {
        AddLegendText(chart, Text(line), x, y);
    }
}

void BuildPeta(QChart& chart, const TFGrafik& grafik) {
    const ChartAxis ax = grafik.AxisX(ChartPage::Peta);
    const ChartAxis ay = grafik.AxisY(ChartPage::Peta);
    QValueAxis* x = Axis(ax, Qt::AlignBottom, chart);
    QValueAxis* y = Axis(ay, Qt::AlignLeft, chart);
    const ItemMap& map = grafik.Map();
    // Decision bands across, difficulty bands up; both light, so that the points stay in front.
    // Legend labels are read as rich text, so no '<' stands in them.
    const QString diterima = QString::number(map.BatasDiterima, 'g', 4);
    const QString ditolak = QString::number(map.BatasDitolak, 'g', 4);
    AddBand(chart, QRectF(QPointF(ax.Min, map.BatasDiterima), QPointF(ax.Max, ay.Max)),
            QColor(0, 160, 0, 40), x, y, Text("Daerah diterima (D \u2265 ") + diterima + ")");
    AddBand(chart, QRectF(QPointF(ax.Min, map.BatasDitolak), QPointF(ax.Max, map.BatasDiterima)),
            QColor(230, 180, 0, 50), x, y,
            "Daerah direvisi (D " + ditolak + " s.d. di bawah " + diterima + ")");
    AddBand(chart, QRectF(QPointF(ax.Min, ay.Min), QPointF(ax.Max, map.BatasDitolak)),
            QColor(220, 0, 0, 35), x, y, "Daerah ditolak (D di bawah " + ditolak + ")");
    const auto& bands = ItemMap::DifficultyBands;
    const double edges[] = {ax.Min, bands[0], bands[1], bands[2], bands[3], ax.Max};
    const int shades[] = {60, 30, 0, 30, 60};
    for (int i = 0; i < 5; ++i) {
        if (shades[i] > 0) {
            AddBand(chart, QRectF(QPointF(edges[i], ay.Min), QPointF(edges[i + 1], ay.Max)),
                    QColor(90, 90, 90, shades[i]), x, y);
        }
    }
    struct Group {
        ChartColour Colour;
        const char* Name;
    };
    const Group groups[] = {{ChartColour::Diterima, "Diterima"},
                            {ChartColour::Direvisi, "Direvisi"},
                            {ChartColour::Ditolak, "Ditolak"},
                            {ChartColour::Neutral, "Butir"}};
    std::vector<std::pair<QPointF, QString>> labels;
    for (const Group& group : groups) {
        auto* series = new QScatterSeries;
        series->setName(group.Name);
        series->setMarkerSize(11);
        series->setColor(ChartColourOf(group.Colour));
        series->setBorderColor(Qt::black);
        for (const ItemMapPoint& point : map.Points) {
            if (grafik.PointColour(point) == group.Colour && std::isfinite(point.P) &&
                std::isfinite(point.D)) {
                series->append(point.P, point.D);
            }
        }
        if (series->count() == 0) {
            delete series;
            continue;
        }
        Attach(chart, series, x, y);
    }
    for (const ItemMapPoint& point : map.Points) {
        if (std::isfinite(point.P) && std::isfinite(point.D)) {
            labels.emplace_back(QPointF(point.P, point.D), Text(point.Label));
        }
    }
    new PointLabels(chart, std::move(labels));
    std::vector<std::pair<double, QString>> names;
    const char* bandNames[] = {"Sangat Sukar", "Sukar", "Sedang", "Mudah", "Sangat Mudah"};
    for (int i = 0; i < 5; ++i) {
        names.emplace_back((edges[i] + edges[i + 1]) / 2, bandNames[i]);
    }
    new BandNames(chart, std::move(names));
}

void BuildOpsi(QChart& chart, const TFGrafik& grafik, int item) {
    QValueAxis* x = Axis(grafik.AxisX(ChartPage::Opsi), Qt::AlignBottom, chart);
    QValueAxis* y = Axis(grafik.TraceAxisY(item), Qt::AlignLeft, chart);
    AddLines(chart, grafik.TraceSeries(item), x, y, true);
    // Option lines after the key are told apart by the palette's other colours.
    const QColor others[] = {QColor(200, 30, 30),  QColor(30, 90, 200), QColor(200, 110, 0),
                             QColor(130, 40, 160), QColor(0, 140, 150), QColor(120, 80, 40)};
    int next = 0;
    for (QAbstractSeries* series : chart.series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        if (line == nullptr || line->pen().widthF() > 3 || line->pen().style() == Qt::DashLine) {
            continue;
        }
        if (!grafik.Traces().empty() && !grafik.Traces()[static_cast<std::size_t>(item)].Essay) {
            QPen pen = line->pen();
            pen.setColor(others[next++ % 6]);
            line->setPen(pen);
        }
    }
}

} // namespace

QColor ChartColourOf(ChartColour colour) {
    switch (colour) {
    case ChartColour::Bar:
        return SkyBlue.darker(115);
    case ChartColour::Curve:
        return Navy;
    case ChartColour::Mean:
        return Maroon;
    case ChartColour::Neutral:
        return QColor(110, 110, 110);
    case ChartColour::Diterima:
        return QColor(0, 128, 0);
    case ChartColour::Direvisi:
        return QColor(230, 160, 0);
    case ChartColour::Ditolak:
        return QColor(200, 0, 0);
    case ChartColour::Ideal:
        break;
    }
    return Teal;
}

QChart* BuildChart(const TFGrafik& grafik, ChartPage page, int item) {
    auto* chart = new QChart;
    chart->setTitle(Text(page == ChartPage::Opsi ? grafik.TraceTitle(item) : grafik.Title(page)));
    chart->setTitleFont(ChartFont(18, true));
    chart->setTitleBrush(Maroon);
    chart->legend()->setFont(ChartFont(12));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);
    switch (page) {
    case ChartPage::Distribusi:
        BuildDistribusi(*chart, grafik);
        break;
    case ChartPage::Peta:
        BuildPeta(*chart, grafik);
        break;
    case ChartPage::Opsi:
        BuildOpsi(*chart, grafik, item);
        break;
    }
    return chart;
}

void RenderChart(const TFGrafik& grafik, ChartPage page, int item, QPainter& painter,
                 const QRectF& target, QSize logical) {
    // The scene owns the chart and frees it with itself.
    QGraphicsScene scene;
    QChart* chart = BuildChart(grafik, page, item);
    scene.addItem(chart);
    chart->resize(logical);
    if (chart->layout() != nullptr) {
        chart->layout()->activate();
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, target, QRectF(QPointF(0, 0), QSizeF(logical)));
    painter.restore();
}

} // namespace taviro::gui
