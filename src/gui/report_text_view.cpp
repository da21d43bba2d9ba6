#include "gui/report_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace taviro::gui {

namespace {} // namespace

ReportTextView::ReportTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ReportTextView::SetLines(const MemoLines* lines) {
    lines_ = lines;
    current_ = 0;
    anchor_ = 0;
    found_.clear();
    widest_ = 0;
    if (lines_ != nullptr) {
        // The report is ASCII save for a name here and there; bytes are near enough for a bar.
        for (const std::string_view line : *lines_) {
            widest_ = std::max(widest_, line.size());
        }
    }
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

std::size_t ReportTextView::LineCount() const {
    return lines_ == nullptr ? 0 : lines_->size();
}

std::string_view ReportTextView::Line(std::size_t index) const {
    return index < LineCount() ? (*lines_)[index] : std::string_view();
}

int ReportTextView::LineHeight() const {
    return std::max(fontMetrics().lineSpacing(), 1);
}

int ReportTextView::VisibleLines() const {
    return std::max(viewport()->height() / LineHeight(), 1);
}

std::size_t ReportTextView::TopLine() const {
    return static_cast<std::size_t>(std::max(verticalScrollBar()->value(), 0));
}

void ReportTextView::UpdateScrollBars() {
    // The scroll bar counts lines; a report longer than an int's range is beyond any screen.
    const auto lines = static_cast<int>(std::min<std::size_t>(LineCount(), 1u << 30));
    verticalScrollBar()->setRange(0, std::max(lines - VisibleLines(), 0));
    verticalScrollBar()->setPageStep(VisibleLines());
    verticalScrollBar()->setSingleStep(1);
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const int width = static_cast<int>(std::min<std::size_t>(widest_, 1u << 20)) * charWidth + 8;
    horizontalScrollBar()->setRange(0, std::max(width - viewport()->width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(charWidth);
}

void ReportTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void ReportTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = LineHeight();
    const int x = 4 - horizontalScrollBar()->value();
    const std::size_t top = TopLine();
    const auto [first, last] = SelectedLines();
    const bool focused = hasFocus();
    const QPalette& colours = palette();
    for (int row = 0; row <= VisibleLines(); ++row) {
        const std::size_t index = top + static_cast<std::size_t>(row);
        if (index >= LineCount()) {
            break;
        }
        const QRect band(0, row * height, viewport()->width(), height);
        const QString text = QString::fromUtf8(Line(index));
        const bool selected = index >= first && index <= last && (first != last || focused);
        if (selected) {
            painter.fillRect(band, colours.color(QPalette::Highlight));
            painter.setPen(colours.color(QPalette::HighlightedText));
        } else {
            painter.setPen(colours.color(QPalette::Text));
        }
        if (index == current_ && !found_.isEmpty()) {
            const qsizetype at = text.indexOf(found_, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                const int left = x + fontMetrics().horizontalAdvance(text.left(at));
                const int width = fontMetrics().horizontalAdvance(text.mid(at, found_.size()));
                painter.fillRect(QRect(left, band.top(), width, height), QColor(255, 230, 0));
                painter.setPen(Qt::black);
            }
        }
        painter.drawText(QRect(x, band.top(), band.width() - x + 100000, height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
        if (index == current_ && focused && !selected) {
            painter.setPen(QPen(colours.color(QPalette::Highlight), 1, Qt::DotLine));
            painter.drawRect(band.adjusted(0, 0, -1, -1));
        }
    }
}

void ReportTextView::EnsureVisible(std::size_t line) {
    const std::size_t top = TopLine();
    const auto visible = static_cast<std::size_t>(VisibleLines());
    if (line < top) {
        verticalScrollBar()->setValue(static_cast<int>(line));
    } else if (line >= top + visible) {
        verticalScrollBar()->setValue(static_cast<int>(line - visible + 1));
    }
}

void ReportTextView::SetCurrentLine(std::size_t line, bool extendSelection) {
    if (LineCount() == 0) {
        return;
    }
    current_ = std::min(line, LineCount() - 1);
    if (!extendSelection) {
        anchor_ = current_;
    }
    EnsureVisible(current_);
    viewport()->update();
}

std::pair<std::size_t, std::size_t> ReportTextView::SelectedLines() const {
    return {std::min(anchor_, current_), std::max(anchor_, current_)};
}

QString ReportTextView::SelectedText() const {
    QString text;
    if (LineCount() == 0) {
        return text;
    }
    const auto [first, last] = SelectedLines();
    for (std::size_t i = first; i <= last; ++i) {
        text += QString::fromUtf8(Line(i));
        text += '\n';
    }
    return text;
}

QString ReportTextView::toPlainText() const {
    QString text;
    for (std::size_t i = 0; i < LineCount(); ++i) {
        text += QString::fromUtf8(Line(i));
        text += '\n';
    }
    return text;
}

std::optional<std::size_t> ReportTextView::Find(const QString& text, bool backwards) {
    const std::size_t count = LineCount();
    if (text.isEmpty() || count == 0) {
        return std::nullopt;
    }
    // Compared as UTF-8 bytes, ASCII letters folded: no line is converted that does not match.
    const std::string wanted = text.toLower().toStdString();
    const auto lower = [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    const auto matches = [&](std::string_view line) {
        return std::search(line.begin(), line.end(), wanted.begin(), wanted.end(),
                           [&](char a, char b) {
                               return lower(static_cast<unsigned char>(a)) == b;
                           }) != line.end();
    };
    for (std::size_t k = 1; k <= count; ++k) {
        const std::size_t index =
            backwards ? (current_ + count - k % count) % count : (current_ + k) % count;
        if (matches(Line(index))) {
            found_ = text;
            SetCurrentLine(index);
            return index;
        }
    }
    return std::nullopt;
}

void ReportTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        if (LineCount() > 0) {
            anchor_ = 0;
            current_ = LineCount() - 1;
            viewport()->update();
        }
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const auto page = static_cast<std::size_t>(std::max(VisibleLines() - 1, 1));
    QScrollBar* across = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        SetCurrentLine(current_ > 0 ? current_ - 1 : 0, extend);
        return;
    case Qt::Key_Down:
        SetCurrentLine(current_ + 1, extend);
        return;
    case Qt::Key_PageUp:
        SetCurrentLine(current_ > page ? current_ - page : 0, extend);
        return;
    case Qt::Key_PageDown:
        SetCurrentLine(current_ + page, extend);
        return;
    case Qt::Key_Home:
        if (ctrl) {
            SetCurrentLine(0, extend);
        }
        across->setValue(0);
        return;
    case Qt::Key_End:
        if (ctrl) {
            SetCurrentLine(LineCount() > 0 ? LineCount() - 1 : 0, extend);
            across->setValue(0);
        } else {
            const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('M'));
            const int end = static_cast<int>(Line(current_).size()) * charWidth + 8;
            across->setValue(end - viewport()->width());
        }
        return;
    case Qt::Key_Left:
        across->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

std::size_t ReportTextView::LineAt(int y) const {
    return TopLine() + static_cast<std::size_t>(std::max(y, 0) / LineHeight());
}

void ReportTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SetCurrentLine(LineAt(event->position().toPoint().y()),
                       event->modifiers().testFlag(Qt::ShiftModifier));
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ReportTextView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton)) {
        SetCurrentLine(LineAt(event->position().toPoint().y()), true);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

} // namespace taviro::gui
