#include "gui/frozen_panes.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace taviro::gui {
namespace {

// A table of 200 subjects by 60 items, the first two columns (number, name) and the first row
// (the key) frozen.
class FrozenPanesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                model.setItem(row, column, new QStandardItem(QString::number(row * 100 + column)));
            }
        }
        table.setModel(&model);
        table.horizontalHeader()->setDefaultSectionSize(30);
        table.resize(500, 300);
        table.show();
        frozen = new FrozenPanes(table, 1, 2);
        table.setColumnWidth(0, 64);
        table.setColumnWidth(1, 150);
    }
    QStandardItemModel model{200, 60};
    QTableView table;
    FrozenPanes* frozen = nullptr;
};

TEST_F(FrozenPanesTest, ThePanesMatchTheTableAndFollowItsScrolling) {
    EXPECT_EQ(frozen->FrozenWidth(), 214);
    EXPECT_EQ(frozen->FrozenHeight(), table.rowHeight(0));
    for (QTableView* pane : {frozen->Columns(), frozen->Rows(), frozen->Corner()}) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(pane->columnWidth(column), table.columnWidth(column)) << column;
        }
        EXPECT_TRUE(pane->isVisible());
    }
    EXPECT_EQ(frozen->Columns()->viewport()->width(), frozen->FrozenWidth());
    EXPECT_EQ(frozen->Rows()->viewport()->height(), frozen->FrozenHeight());

    // The cursor on an item far right moves the table, never a pane's frozen part.
    table.setCurrentIndex(model.index(0, 40));
    table.horizontalScrollBar()->setValue(400);
    table.verticalScrollBar()->setValue(900);
    EXPECT_EQ(frozen->Rows()->horizontalScrollBar()->value(), 400);
    EXPECT_EQ(frozen->Columns()->verticalScrollBar()->value(), 900);
    // The corner and the frozen parts themselves never scroll along the frozen axis.
    EXPECT_EQ(frozen->Columns()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->Rows()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->Corner()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->Corner()->verticalScrollBar()->value(), 0);
}

// A cell that the table scrolled into view under a frozen pane is pulled out from under it.
TEST_F(FrozenPanesTest, KeepsTheCursorsCellClearOfThePanes) {
    const struct {
        const char* Name;
        int Row;
        int Column;
    } cases[] = {
        {"first item after scrolling right", 5, 2},
        {"first subject after scrolling down", 1, 10},
        {"both", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
        table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        const QModelIndex index = model.index(c.Row, c.Column);
        table.scrollTo(index);
        frozen->KeepClear(index);
        const QRect cell = table.visualRect(index);
        EXPECT_GE(cell.left(), frozen->FrozenWidth());
        EXPECT_GE(cell.top(), frozen->FrozenHeight());
    }
}

} // namespace
} // namespace taviro::gui
