#pragma once

#include "core/report/cetak_sg.h"

#include <QAbstractScrollArea>
#include <QString>

#include <cstddef>
#include <optional>

namespace taviro::gui {

// The report's lines, read-only, in a fixed-pitch font, drawn straight from the lines as they
// scroll into view: a report of a hundred thousand subjects costs what the lines already cost,
// never a text document of its own. Keys: the arrows, Page Up/Down, Home/End (the line's start and
// end), Ctrl+Home/Ctrl+End (the first and last line), Ctrl+A and Ctrl+C (whole lines to the
// clipboard); a click puts the cursor on a line, Shift or dragging selects lines.
class ReportTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportTextView(QWidget* parent = nullptr);

    // The lines shown; they are read, not copied, so they must outlive the view or be replaced.
    void SetLines(const MemoLines* lines);
    std::size_t LineCount() const;

    // The line under the cursor, and the selected lines (first, last; the cursor's alone when
    // nothing else is selected).
    std::size_t CurrentLine() const { return current_; }
    void SetCurrentLine(std::size_t line, bool extendSelection = false);
    std::pair<std::size_t, std::size_t> SelectedLines() const;
    // The selected lines, each followed by a line break.
    QString SelectedText() const;
    // The first visible line.
    std::size_t TopLine() const;

    // Finds the text, letter case ignored, in the lines after the cursor's (before it, backwards),
    // going round at the end; the found line becomes the cursor's and is scrolled into view with
    // the text marked. Nothing changes when the text is nowhere.
    std::optional<std::size_t> Find(const QString& text, bool backwards = false);

    // As a QPlainTextEdit answers them, for those who read the view as a text: every line
    // followed by a line break; always read-only.
    QString toPlainText() const;
    bool isReadOnly() const { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::string_view Line(std::size_t index) const;
    int LineHeight() const;
    int VisibleLines() const;
    void UpdateScrollBars();
    void EnsureVisible(std::size_t line);
    std::size_t LineAt(int y) const;

    const MemoLines* lines_ = nullptr;
    std::size_t current_ = 0;
    std::size_t anchor_ = 0;
    // The longest line in characters, for the horizontal scroll bar.
    std::size_t widest_ = 0;
    // What the last Find marked in the cursor's line.
    QString found_;
};

} // namespace taviro::gui
