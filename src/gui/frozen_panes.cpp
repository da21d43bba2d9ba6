#include "gui/frozen_panes.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace taviro::gui {

FrozenPanes::FrozenPanes(QTableView& table, int rows, int columns)
    : QObject(&table), table_(table), rows_(rows), columns_(columns) {
    // Pixel scrolling, so that a cell can be scrolled exactly clear of the panes.
    table_.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QPointer<QTableView>& pane : panes_) {
        pane = MakePane();
    }
    // The frozen columns carry their headings, the frozen rows theirs: each pane lies over the
    // table's own header there, which would scroll.
    panes_[0]->horizontalHeader()->show();
    panes_[1]->verticalHeader()->show();
    panes_[2]->horizontalHeader()->show();
    panes_[2]->verticalHeader()->show();
    QTableView* columnsPane = panes_[0];
    QTableView* rowsPane = panes_[1];
    connect(table_.verticalScrollBar(), &QScrollBar::valueChanged, columnsPane->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(table_.horizontalScrollBar(), &QScrollBar::valueChanged,
            rowsPane->horizontalScrollBar(), &QScrollBar::setValue);
    connect(table_.horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        CopySizes();
        Place();
    });
    connect(table_.verticalHeader(), &QHeaderView::sectionResized, this, [this] {
        CopySizes();
        Place();
    });
    connect(table_.model(), &QAbstractItemModel::modelReset, this, [this] {
        CopySizes();
        Place();
    });
    table_.installEventFilter(this);
    table_.viewport()->installEventFilter(this);
    CopySizes();
    Place();
}

QTableView* FrozenPanes::MakePane() {
    auto* pane = new QTableView(&table_);
    pane->setModel(table_.model());
    pane->setSelectionModel(table_.selectionModel());
    pane->setItemDelegate(table_.itemDelegate());
    pane->setFont(table_.font());
    pane->setStyleSheet(table_.styleSheet());
    pane->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pane->setSelectionMode(table_.selectionMode());
    pane->setWordWrap(false);
    pane->setShowGrid(table_.showGrid());
    pane->horizontalHeader()->hide();
    pane->verticalHeader()->hide();
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    pane->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setFocusPolicy(Qt::NoFocus);
    // The shared cursor must not scroll a pane to a cell beyond its frozen part.
    pane->setAutoScroll(false);
    pane->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane->verticalHeader()->setDefaultAlignment(table_.verticalHeader()->defaultAlignment());
    pane->horizontalHeader()->setSectionsClickable(false);
    pane->verticalHeader()->setSectionsClickable(false);
    pane->verticalHeader()->setDefaultSectionSize(table_.verticalHeader()->defaultSectionSize());
    pane->horizontalHeader()->setDefaultSectionSize(
        table_.horizontalHeader()->defaultSectionSize());
    // The typing goes on in the table after a click here.
    connect(pane, &QAbstractItemView::pressed, &table_, [this] { table_.setFocus(); });
    pane->show();
    return pane;
}

void FrozenPanes::CopySizes() {
    const QAbstractItemModel* model = table_.model();
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    for (QTableView* pane : panes_) {
        if (pane == nullptr) {
            continue;
        }
        // Only the frozen sections can differ from the defaults the panes were given... except
        // columns resized by the user or the window, which the frozen rows must follow too.
        for (int column = 0; column < columns; ++column) {
            pane->setColumnWidth(column, table_.columnWidth(column));
        }
        for (int row = 0; row < std::min(rows, rows_); ++row) {
            pane->setRowHeight(row, table_.rowHeight(row));
        }
    }
    for (QTableView* pane : panes_) {
        if (pane != nullptr) {
            pane->horizontalHeader()->setFixedHeight(table_.horizontalHeader()->height());
            pane->verticalHeader()->setFixedWidth(table_.verticalHeader()->width());
        }
    }
    if (panes_[0] != nullptr) {
        panes_[0]->horizontalScrollBar()->setValue(0);
        panes_[0]->verticalScrollBar()->setValue(table_.verticalScrollBar()->value());
    }
    if (panes_[1] != nullptr) {
        panes_[1]->horizontalScrollBar()->setValue(table_.horizontalScrollBar()->value());
        panes_[1]->verticalScrollBar()->setValue(0);
    }
    if (panes_[2] != nullptr) {
        panes_[2]->horizontalScrollBar()->setValue(0);
        panes_[2]->verticalScrollBar()->setValue(0);
    }
}

int FrozenPanes::FrozenWidth() const {
    const int columns = std::min(columns_, table_.model()->columnCount());
    int width = 0;
    for (int column = 0; column < columns; ++column) {
        width += table_.columnWidth(column);
    }
    return width;
}

int FrozenPanes::FrozenHeight() const {
    const int rows = std::min(rows_, table_.model()->rowCount());
    int height = 0;
    for (int row = 0; row < rows; ++row) {
        height += table_.rowHeight(row);
    }
    return height;
}

void FrozenPanes::Place() {
    CopySizes();
    const QRect viewport = table_.viewport()->geometry();
    const int width = std::min(FrozenWidth(), viewport.width());
    const int height = std::min(FrozenHeight(), viewport.height());
    // The headers' room, left of and above the viewport.
    const int left = table_.verticalHeader()->isVisible() ? table_.verticalHeader()->width() : 0;
    const int top =
        table_.horizontalHeader()->isVisible() ? table_.horizontalHeader()->height() : 0;
    const auto put = [](QTableView* pane, const QRect& place) {
        if (pane == nullptr) {
            return;
        }
        pane->setVisible(!place.isEmpty());
        pane->setGeometry(place);
        pane->raise();
    };
    panes_[0]->horizontalHeader()->setVisible(top > 0);
    panes_[1]->verticalHeader()->setVisible(left > 0);
    panes_[2]->horizontalHeader()->setVisible(top > 0);
    panes_[2]->verticalHeader()->setVisible(left > 0);
    put(panes_[0], QRect(viewport.x(), viewport.y() - top, width, viewport.height() + top));
    put(panes_[1], QRect(viewport.x() - left, viewport.y(), viewport.width() + left, height));
    put(panes_[2], QRect(viewport.x() - left, viewport.y() - top, width + left, height + top));
    // A heading the table lays over its corner (GridView's) stays on top.
    for (QLabel* label : table_.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        label->raise();
    }
}

void FrozenPanes::KeepClear(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const QRect cell = table_.visualRect(index);
    if (index.column() >= columns_ && cell.left() < FrozenWidth()) {
        QScrollBar* across = table_.horizontalScrollBar();
        across->setValue(across->value() - (FrozenWidth() - cell.left()));
    }
    if (index.row() >= rows_ && cell.top() < FrozenHeight()) {
        QScrollBar* down = table_.verticalScrollBar();
        down->setValue(down->value() - (FrozenHeight() - cell.top()));
    }
}

bool FrozenPanes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::Show) {
        Place();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace taviro::gui
