#pragma once

#include "views/grafik.h"

#include <QColor>
#include <QRectF>
#include <QSize>

class QPainter;

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace taviro::gui {

// The program's colour for a chart colour name.
QColor ChartColourOf(ChartColour colour);

// The size at which charts are laid out when drawn outside a window: its fonts and lines keep
// their proportions when the picture is scaled into a file or onto a page.
inline constexpr QSize ChartFileSize{1100, 680};

// A new chart of the page (the trace plot of the item for the trace page), owned by the caller.
// Qt Charts only draws: every figure comes from the logic.
QChart* BuildChart(const TFGrafik& grafik, ChartPage page, int item);

// Draws a new chart of the page laid out at the logical size into the target rectangle of the
// painter (an image, an SVG generator, a PDF page, a printer).
void RenderChart(const TFGrafik& grafik, ChartPage page, int item, QPainter& painter,
                 const QRectF& target, QSize logical = ChartFileSize);

} // namespace taviro::gui
