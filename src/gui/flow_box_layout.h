#pragma once

#include <QHBoxLayout>

namespace taviro::gui {

// A horizontal box for a window's bar of buttons, labels and values that wraps onto further lines
// when the window is narrower than the bar (a small screen, a large scale factor), so nothing of
// it ever lies off-screen. As wide as its contents or wider, it is exactly the QHBoxLayout it
// replaces, stretches and spacings included; wrapped, the stretches give way and the items stand
// at their preferred widths from the left, line under line.
class FlowBoxLayout : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;

    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override { return heightForWidth(width); }
    QSize minimumSize() const override;

private:
    // Lays the items out in lines within the width (or only measures, when place is false) and
    // returns the height used, margins included.
    int Flow(const QRect& rect, bool place) const;
    // Whether the items fit side by side as a plain box lays them.
    bool FitsOnOneLine(int width) const;
};

} // namespace taviro::gui
