#include "gui/pdf_report_writer.h"

#include "core/taviro_error.h"
#include "core/text/text_helpers.h"
#include "gui/chart_builder.h"
#include "gui/colours.h"
#include "gui/widgets.h"
#include "views/grafik.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace taviro::gui {

namespace {

constexpr int Resolution = 300;
constexpr double MarginMm = 15;
// The logical sizes of a chart across the page and of one of two side by side.
constexpr QSize FullChart{860, 560};
constexpr QSize HalfChart{620, 430};

double Mm(double mm) {
    return mm * Resolution / 25.4;
}

QFont SansPoints(double points, bool bold = false, bool italic = false) {
    QFont font(SansFont);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont MonoPoints(double points) {
    QFont font(MonoFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    return font;
}

struct CellLook {
    QColor Background;
    QColor Text;
};

CellLook LookOf(CellRole role) {
    switch (role) {
    case CellRole::Heading:
    case CellRole::Key:
        return {QColor(212, 208, 200), Qt::black};
    case CellRole::Emphasised:
        return {QColor(255, 235, 205), Maroon};
    case CellRole::Yellow:
        return {QColor(255, 255, 150), Qt::black};
    case CellRole::MoneyGreen:
        return {MoneyGreen, Qt::black};
    case CellRole::Red:
        return {QColor(210, 0, 0), Qt::white};
    case CellRole::Normal:
        break;
    }
    return {Qt::white, Qt::black};
}

// Lays the report out page by page. It runs twice: once without a painter to count the pages,
// then with one to draw them, the count known for every foot.
class Typesetter {
public:
    Typesetter(QPdfWriter& writer, const TypesetReport& report, const TFGrafik& grafik,
               QPainter* painter, int totalPages)
        : writer_(writer), report_(report), grafik_(grafik), painter_(painter),
          totalPages_(totalPages), body_(SansPoints(8.5)), bodyBold_(SansPoints(8.5, true)),
          bodyMetrics_(body_, &writer), boldMetrics_(bodyBold_, &writer) {
        const QRectF page = writer.pageLayout().paintRectPixels(Resolution);
        left_ = 0;
        width_ = page.width();
        top_ = 0;
        bottom_ = page.height() - Mm(8);
        pageHeight_ = page.height();
    }

    int Run() {
        StartPage();
        TitleBlock();
        for (const TypesetSection& section : report_.Sections) {
            Section(section);
        }
        Charts();
        EndPage();
        return page_;
    }

private:
    void StartPage() {
        ++page_;
        y_ = top_;
        if (painter_ != nullptr) {
            painter_->setFont(SansPoints(7, false, true));
            painter_->setPen(QColor(90, 90, 90));
            painter_->drawText(QRectF(left_, y_, width_, Mm(5)), Qt::AlignLeft | Qt::AlignTop,
                               Text(report_.Title + " - " + report_.TitleBlock.front().second));
        }
        y_ += Mm(7);
    }

    void EndPage() {
        if (painter_ == nullptr) {
            return;
        }
        painter_->setFont(SansPoints(8));
        painter_->setPen(Qt::black);
        painter_->drawText(QRectF(left_, pageHeight_ - Mm(5), width_, Mm(5)), Qt::AlignCenter,
                           QString("Halaman %1 dari %2").arg(page_).arg(totalPages_));
    }

    void NewPage() {
        EndPage();
        if (painter_ != nullptr) {
            writer_.newPage();
        }
        StartPage();
    }

    // Makes room for the height on this page, breaking to a new page when it does not fit.
    void Need(double height) {
        if (y_ + height > bottom_ && y_ > top_ + Mm(7) + 1) {
            NewPage();
        }
    }

    void TextLine(const QString& text, const QFont& font, const QColor& colour = Qt::black,
                  int flags = Qt::AlignLeft) {
        const QFontMetricsF metrics(font, &writer_);
        const double height = metrics.height() * 1.25;
        Need(height);
        if (painter_ != nullptr) {
            painter_->setFont(font);
            painter_->setPen(colour);
            painter_->drawText(QRectF(left_, y_, width_, height), flags | Qt::AlignVCenter, text);
        }
        y_ += height;
    }

    void Gap(double mm) { y_ += Mm(mm); }

    // Caption and value in two columns, values right-aligned.
    void Pairs(const std::vector<std::pair<std::string, std::string>>& pairs, const QFont& font) {
        const QFontMetricsF metrics(font, &writer_);
        double captionWidth = 0;
        double valueWidth = 0;
        for (const auto& [caption, value] : pairs) {
            captionWidth = std::max(captionWidth, metrics.horizontalAdvance(Text(caption)));
            valueWidth = std::max(valueWidth, metrics.horizontalAdvance(Text(value)));
        }
        const double height = metrics.height() * 1.3;
        for (const auto& [caption, value] : pairs) {
            Need(height);
            if (painter_ != nullptr) {
                painter_->setFont(font);
                painter_->setPen(Qt::black);
                painter_->drawText(QRectF(left_, y_, captionWidth, height),
                                   Qt::AlignLeft | Qt::AlignVCenter, Text(caption));
                painter_->drawText(QRectF(left_ + captionWidth + Mm(3), y_, Mm(3), height),
                                   Qt::AlignCenter, ":");
                const bool number = IsNumberText(value);
                painter_->drawText(
                    QRectF(left_ + captionWidth + Mm(7), y_,
                           number ? valueWidth : width_ - captionWidth - Mm(7), height),
                    (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, Text(value));
            }
            y_ += height;
        }
    }

    void TitleBlock() {
        TextLine(Text(report_.Title), SansPoints(18, true), Maroon);
        Gap(2);
        Pairs(report_.TitleBlock, SansPoints(10));
        Gap(4);
    }

    void Heading(const std::string& text) {
        const QFont font = SansPoints(12, true);
        // A heading never stands alone at a page's foot.
        Need(QFontMetricsF(font, &writer_).height() * 1.4 + Mm(20));
        Gap(2);
        TextLine(Text(text), font, Maroon);
        if (painter_ != nullptr) {
            painter_->setPen(QPen(Maroon, Mm(0.3)));
            painter_->drawLine(QPointF(left_, y_), QPointF(left_ + width_, y_));
        }
        Gap(1.5);
    }

    void Section(const TypesetSection& section) {
        Heading(section.Heading);
        if (!section.Values.empty()) {
            Pairs(section.Values, SansPoints(9));
            Gap(1.5);
        }
        for (const std::string& note : section.Notes) {
            TextLine(Text(note), SansPoints(8, false, true), QColor(60, 60, 60));
        }
        if (!section.Remark.empty()) {
            TextLine(Text(section.Remark), SansPoints(9, false, true), Maroon);
        }
        const QFont mono = MonoPoints(7.5);
        for (const std::string& line : section.TextLines) {
            TextLine(Text(line), mono);
        }
        for (const TypesetTable& table : section.Tables) {
            Table(table);
            Gap(3);
        }
        for (const std::string& line : section.FooterLines) {
            TextLine(Text(line), mono);
        }
        if (!section.FooterLines.empty()) {
            Gap(3);
        }
    }

    // The widths of the grid's columns: the widest text of each, measured once per column.
    std::vector<double> ColumnWidths(const TextGrid& grid) const {
        std::vector<double> widths(static_cast<std::size_t>(grid.ColCount()), Mm(6));
        for (int c = 0; c < grid.ColCount(); ++c) {
            std::string_view longest;
            std::string_view longestHeading;
            for (int r = 0; r < grid.RowCount(); ++r) {
                const std::string_view cell = grid.Cell(r, c);
                std::string_view& slot = r < grid.FixedRows ? longestHeading : longest;
                if (cell.size() > slot.size()) {
                    slot = cell;
                }
            }
            const double padding = Mm(3);
            widths[static_cast<std::size_t>(c)] =
                std::max({widths[static_cast<std::size_t>(c)],
                          boldMetrics_.horizontalAdvance(Text(longestHeading)) + padding,
                          boldMetrics_.horizontalAdvance(Text(longest)) + padding});
        }
        return widths;
    }

    // Columns in blocks that fit the page width, each starting with the fixed columns.
    std::vector<std::vector<int>> ColumnBlocks(const TextGrid& grid,
                                               const std::vector<double>& widths) const {
        const int fixed = std::clamp(grid.FixedCols, 0, grid.ColCount());
        double fixedWidth = 0;
        std::vector<int> repeated;
        for (int c = 0; c < fixed; ++c) {
            fixedWidth += widths[static_cast<std::size_t>(c)];
            repeated.push_back(c);
        }
        std::vector<std::vector<int>> blocks;
        std::vector<int> block = repeated;
        double used = fixedWidth;
        for (int c = fixed; c < grid.ColCount(); ++c) {
            const double width = widths[static_cast<std::size_t>(c)];
            if (used + width > width_ && block.size() > repeated.size()) {
                blocks.push_back(block);
                block = repeated;
                used = fixedWidth;
            }
            block.push_back(c);
            used += width;
        }
        if (block.size() > repeated.size() || blocks.empty()) {
            blocks.push_back(block);
        }
        return blocks;
    }

    void Row(const GridWindow& window, int gridIndex, const TextGrid& grid, int row,
             const std::vector<int>& columns, const std::vector<double>& widths, double height) {
        if (painter_ == nullptr) {
            return;
        }
        double x = left_;
        const bool heading = row < grid.FixedRows;
        for (int c : columns) {
            const double width = widths[static_cast<std::size_t>(c)];
            const QRectF cell(x, y_, width, height);
            const CellRole role = heading ? CellRole::Heading : window.Role(gridIndex, row, c);
            const CellLook look = LookOf(role);
            painter_->fillRect(cell, look.Background);
            painter_->setPen(QPen(QColor(150, 150, 150), 0));
            painter_->drawRect(cell);
            const std::string_view text = grid.Cell(row, c);
            if (!text.empty()) {
                painter_->setFont(window.Bold(gridIndex, row, c) ? bodyBold_ : body_);
                painter_->setPen(look.Text);
                int flags = Qt::AlignVCenter;
                if (heading) {
                    flags |= Qt::AlignHCenter;
                } else if (IsNumberText(text)) {
                    flags |= Qt::AlignRight;
                } else {
                    flags |= Qt::AlignLeft;
                }
                painter_->drawText(cell.adjusted(Mm(1.2), 0, -Mm(1.2), 0), flags,
                                   Text(TrimmedCell(text)));
            }
            x += width;
        }
    }

    static std::string_view TrimmedCell(std::string_view text) {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) {
            return {};
        }
        const std::size_t last = text.find_last_not_of(' ');
        return text.substr(first, last - first + 1);
    }

    void Table(const TypesetTable& table) {
        const TextGrid& grid = table.Window->Grid(table.Grid);
        const double height = bodyMetrics_.height() * 1.45;
        if (!table.Title.empty()) {
            Need(height * 3);
            TextLine(Text(table.Title), SansPoints(9.5, true));
        }
        const std::vector<double> widths = ColumnWidths(grid);
        const int headingRows = std::min(grid.FixedRows, grid.RowCount());
        for (const std::vector<int>& columns : ColumnBlocks(grid, widths)) {
            Need(height * (headingRows + 2));
            const auto headings = [&] {
                for (int r = 0; r < headingRows; ++r) {
                    Row(*table.Window, table.Grid, grid, r, columns, widths, height);
                    y_ += height;
                }
            };
            headings();
            for (int r = headingRows; r < grid.RowCount(); ++r) {
                if (y_ + height > bottom_) {
                    NewPage();
                    headings();
                }
                Row(*table.Window, table.Grid, grid, r, columns, widths, height);
                y_ += height;
            }
            Gap(2);
        }
    }

    // The chart laid out at the logical size and scaled to the width: a smaller logical size
    // gives larger letters on paper.
    void Chart(ChartPage page, int item, double x, double width, QSize logical) {
        const double height = width * logical.height() / logical.width();
        if (painter_ != nullptr) {
            RenderChart(grafik_, page, item, *painter_, QRectF(x, y_, width, height), logical);
        }
    }

    void Charts() {
        if (!report_.HasCharts && report_.ChartProblem.empty()) {
            return;
        }
        const double fullHeight = width_ * FullChart.height() / FullChart.width();
        // The heading goes with the first chart, not alone at a page's foot.
        Need(fullHeight + Mm(12));
        Heading("GRAFIK");
        if (!report_.HasCharts) {
            TextLine(Text(report_.ChartProblem), SansPoints(9, false, true), Maroon);
            return;
        }
        for (ChartPage page : {ChartPage::Distribusi, ChartPage::Peta}) {
            Need(fullHeight);
            Chart(page, 0, left_, width_, FullChart);
            y_ += fullHeight + Mm(4);
        }
        if (report_.TraceItems.empty()) {
            return;
        }
        // Two trace plots side by side.
        const double half = (width_ - Mm(4)) / 2;
        const double halfHeight = half * HalfChart.height() / HalfChart.width();
        Need(halfHeight + Mm(12));
        Heading("GRAFIK OPSI BUTIR YANG DIREVISI ATAU DITOLAK");
        for (std::size_t i = 0; i < report_.TraceItems.size(); i += 2) {
            Need(halfHeight);
            Chart(ChartPage::Opsi, report_.TraceItems[i], left_, half, HalfChart);
            if (i + 1 < report_.TraceItems.size()) {
                Chart(ChartPage::Opsi, report_.TraceItems[i + 1], left_ + half + Mm(4), half,
                      HalfChart);
            }
            y_ += halfHeight + Mm(3);
        }
    }

    QPdfWriter& writer_;
    const TypesetReport& report_;
    const TFGrafik& grafik_;
    QPainter* painter_;
    int totalPages_;
    QFont body_;
    QFont bodyBold_;
    QFontMetricsF bodyMetrics_;
    QFontMetricsF boldMetrics_;
    double left_ = 0;
    double width_ = 0;
    double top_ = 0;
    double bottom_ = 0;
    double pageHeight_ = 0;
    double y_ = 0;
    int page_ = 0;
};

[[noreturn]] void CannotWrite(const std::string& path, const QString& problem) {
    throw TaviroError("Laporan PDF tidak dapat disimpan ke \"" + ShortPathText(path) +
                      "\": " + problem.toStdString() + ".");
}

} // namespace

int WritePdfReport(const TypesetReport& report, const TFGrafik& grafik, const std::string& path) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        CannotWrite(path, file.errorString());
    }
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(Resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(Text(report.Title + " - " + report.TitleBlock.front().second));
        writer.setCreator("Taviro");
        const int total = Typesetter(writer, report, grafik, nullptr, 0).Run();
        QPainter painter(&writer);
        pages = Typesetter(writer, report, grafik, &painter, total).Run();
        painter.end();
    }
    if (!file.commit()) {
        CannotWrite(path, file.errorString());
    }
    return pages;
}

} // namespace taviro::gui
