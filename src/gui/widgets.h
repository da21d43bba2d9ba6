#pragma once

#include <QString>

#include <string_view>

class QColor;
class QLabel;
class QPushButton;
class QWidget;

namespace taviro::gui {

// The logic's UTF-8 text as Qt holds it.
QString Text(std::string_view text);

// Fills the widget's background with the colour. The palette, not a style sheet, so that the
// children keep their own look.
void Paint(QWidget* widget, const QColor& colour);

// A plain band in the colour, for the top panel, information bar and bottom bar of a window.
QWidget* Panel(const QColor& colour, QWidget* parent);

// The bold maroon title of a window's top panel or of a dialog.
QLabel* TitleLabel(const QString& text, QWidget* parent);

// A flat link-style button of the windows' top panels.
QPushButton* LinkButton(const QString& caption, QWidget* parent);

} // namespace taviro::gui
