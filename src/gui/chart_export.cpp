#include "gui/chart_export.h"

#include "core/taviro_error.h"
#include "core/text/text_helpers.h"
#include "gui/chart_builder.h"
#include "gui/widgets.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace taviro::gui {

namespace {

[[noreturn]] void CannotSave(const std::string& path, const QString& problem) {
    throw TaviroError("Grafik tidak dapat disimpan ke \"" + ShortPathText(path) +
                      "\": " + problem.toStdString() + ".");
}

QByteArray PngBytes(const TFGrafik& grafik, ChartPage page, int item) {
    QImage image(ChartFileSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        RenderChart(grafik, page, item, painter, QRectF(QPointF(0, 0), QSizeF(ChartFileSize)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SvgBytes(const TFGrafik& grafik, ChartPage page, int item) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(ChartFileSize);
    generator.setViewBox(QRect(QPoint(0, 0), ChartFileSize));
    generator.setTitle(
        Text(page == ChartPage::Opsi ? grafik.TraceTitle(item) : grafik.Title(page)));
    {
        QPainter painter(&generator);
        RenderChart(grafik, page, item, painter, QRectF(QPointF(0, 0), QSizeF(ChartFileSize)));
    }
    return bytes;
}

} // namespace

void SaveChartFile(const TFGrafik& grafik, ChartPage page, int item, const std::string& path) {
    const ChartFileType type = TFGrafik::FileTypeOf(path);
    const QByteArray bytes =
        type == ChartFileType::Png ? PngBytes(grafik, page, item) : SvgBytes(grafik, page, item);
    // Written beside the target and renamed over it only when complete.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        CannotSave(path, file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        CannotSave(path, file.errorString());
    }
}

void PrintChart(const TFGrafik& grafik, ChartPage page, int item, QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    QSizeF size(ChartFileSize);
    size.scale(area.size(), Qt::KeepAspectRatio);
    RenderChart(grafik, page, item, painter, QRectF(QPointF(0, 0), size));
}

} // namespace taviro::gui
