#include "gui/flow_box_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace taviro::gui {
namespace {

const char* const Captions[] = {"Kembali Ke Menu Utama", "Cetak", "Ganti Bobot",
                                "Tambah Nama Subyek dari File Lain", "Hapus Banyak Subyek"};

// A bar as the windows build theirs: a title, a stretch, buttons, a fixed spacing.
template <typename Layout> std::vector<QWidget*> FillBar(QWidget& bar) {
    auto* layout = new Layout(&bar);
    std::vector<QWidget*> items;
    items.push_back(new QLabel("Skor Dibobot", &bar));
    layout->addWidget(items.back());
    layout->addStretch();
    for (const char* caption : Captions) {
        items.push_back(new QPushButton(caption, &bar));
        layout->addWidget(items.back());
        layout->addSpacing(12);
    }
    return items;
}

// Wide enough, the bar is the plain box it replaces, to the pixel.
TEST(FlowBoxLayout, LaysOutAsTheBoxWhenWideEnough) {
    QWidget flowBar;
    QWidget boxBar;
    const std::vector<QWidget*> flowItems = FillBar<FlowBoxLayout>(flowBar);
    const std::vector<QWidget*> boxItems = FillBar<QHBoxLayout>(boxBar);
    const int width = boxBar.sizeHint().width() + 200;
    flowBar.resize(width, boxBar.sizeHint().height());
    boxBar.resize(width, boxBar.sizeHint().height());
    flowBar.show();
    boxBar.show();
    for (std::size_t i = 0; i < flowItems.size(); ++i) {
        EXPECT_EQ(flowItems[i]->geometry(), boxItems[i]->geometry()) << i;
    }
    EXPECT_EQ(flowBar.layout()->sizeHint(), boxBar.layout()->sizeHint());
}

// Narrower than its items, the bar wraps: every item whole inside the bar, none over another, and
// the bar asks for the height of its lines. Its minimum is its widest item.
TEST(FlowBoxLayout, WrapsOntoLinesWhenNarrow) {
    QWidget measure;
    FillBar<QHBoxLayout>(measure);
    const int oneLine = measure.sizeHint().width();
    for (const int width : {oneLine - 1, oneLine * 2 / 3, oneLine / 3, 1}) {
        SCOPED_TRACE(width);
        QWidget bar;
        const std::vector<QWidget*> items = FillBar<FlowBoxLayout>(bar);
        QLayout* layout = bar.layout();
        const int minimum = layout->minimumSize().width();
        const int shown = std::max(width, minimum);
        const int height = layout->heightForWidth(shown);
        EXPECT_GT(height, measure.sizeHint().height());
        bar.resize(shown, height);
        bar.show();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QRect place = items[i]->geometry();
            EXPECT_TRUE(bar.rect().contains(place)) << i;
            EXPECT_GE(place.width(), items[i]->sizeHint().width()) << i;
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(place.intersects(items[j]->geometry())) << i << " and " << j;
            }
        }
    }
}

TEST(FlowBoxLayout, ItsMinimumWidthIsItsWidestItem) {
    QWidget bar;
    const std::vector<QWidget*> items = FillBar<FlowBoxLayout>(bar);
    int widest = 0;
    for (QWidget* item : items) {
        widest = std::max(widest, item->sizeHint().width());
    }
    const QMargins margins = bar.layout()->contentsMargins();
    EXPECT_EQ(bar.layout()->minimumSize().width(), widest + margins.left() + margins.right());
}

} // namespace
} // namespace taviro::gui
