#pragma once

#include <QObject>
#include <QPointer>

#include <array>

class QModelIndex;
class QTableView;

namespace taviro::gui {

// Keeps the first rows and columns of a table view's cells in view while the rest scrolls, as a
// spreadsheet freezes panes: three views over the same model, delegate and selection lie over the
// table's viewport (the frozen columns, the frozen rows, and their corner) and follow its scrolling
// along the other axis. A click in them moves the table's own cursor, and the keyboard stays with
// the table.
class FrozenPanes : public QObject {
    Q_OBJECT
public:
    FrozenPanes(QTableView& table, int rows, int columns);

    // Scrolls the table so that the cell is not hidden under the frozen panes (after the table's
    // own scrollTo, which knows nothing of them).
    void KeepClear(const QModelIndex& index);

    // The frozen widths and heights in pixels.
    int FrozenWidth() const;
    int FrozenHeight() const;

    QTableView* Columns() const { return panes_[0]; }
    QTableView* Rows() const { return panes_[1]; }
    QTableView* Corner() const { return panes_[2]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* MakePane();
    void Place();
    void CopySizes();

    QTableView& table_;
    int rows_;
    int columns_;
    std::array<QPointer<QTableView>, 3> panes_;
};

} // namespace taviro::gui
