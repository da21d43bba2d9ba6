#include "gui/flow_box_layout.h"

#include <QWidget>

#include <algorithm>

namespace taviro::gui {

namespace {

// A stretch takes no room when the bar wraps; a fixed spacing keeps its width.
bool IsStretch(QLayoutItem* item) {
    return item->spacerItem() != nullptr &&
           item->spacerItem()->expandingDirections().testFlag(Qt::Horizontal);
}

bool IsShown(QLayoutItem* item) {
    return !item->isEmpty() || item->spacerItem() != nullptr;
}

} // namespace

bool FlowBoxLayout::FitsOnOneLine(int width) const {
    return width >= QHBoxLayout::sizeHint().width();
}

void FlowBoxLayout::setGeometry(const QRect& rect) {
    if (FitsOnOneLine(rect.width())) {
        QHBoxLayout::setGeometry(rect);
        return;
    }
    // The base of the box stores the rectangle without laying the items out in one row.
    QLayout::setGeometry(rect); // NOLINT(bugprone-parent-virtual-call)
    Flow(rect, true);
}

int FlowBoxLayout::heightForWidth(int width) const {
    if (FitsOnOneLine(width)) {
        return QHBoxLayout::sizeHint().height();
    }
    return Flow(QRect(0, 0, width, 0), false);
}

QSize FlowBoxLayout::minimumSize() const {
    // As narrow as the widest single item: everything else can move to a line of its own.
    const QMargins margins = contentsMargins();
    int width = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (IsShown(item) && !IsStretch(item)) {
            // Wrapped items keep their preferred width, so that no caption is cut.
            width = std::max({width, item->sizeHint().width(), item->minimumSize().width()});
        }
    }
    return {width + margins.left() + margins.right(), QHBoxLayout::minimumSize().height()};
}

int FlowBoxLayout::Flow(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    bool lineEmpty = true;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (!IsShown(item) || IsStretch(item)) {
            continue;
        }
        const QSize hint = item->sizeHint();
        const int width = std::min(std::max(hint.width(), item->minimumSize().width()),
                                   std::max(area.width(), 0));
        if (!lineEmpty && x + width > area.right() + 1) {
            x = area.x();
            y += lineHeight + gap;
            lineHeight = 0;
            lineEmpty = true;
        }
        if (lineEmpty && item->spacerItem() != nullptr) {
            // A spacing at the start of a line would only indent it.
            continue;
        }
        if (place) {
            item->setGeometry(QRect(x, y, width, hint.height()));
        }
        x += width + gap;
        lineHeight = std::max(lineHeight, hint.height());
        lineEmpty = false;
    }
    const QMargins margins = contentsMargins();
    return y + lineHeight - rect.y() + margins.bottom();
}

} // namespace taviro::gui
