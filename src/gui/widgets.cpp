#include "gui/widgets.h"

#include "gui/colours.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace taviro::gui {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Paint(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QWidget* Panel(const QColor& colour, QWidget* parent) {
    auto* panel = new QWidget(parent);
    Paint(panel, colour);
    return panel;
}

QLabel* TitleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font(SansFont);
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QString("color: %1;").arg(Maroon.name()));
    return label;
}

QPushButton* LinkButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font(SansFont);
    font.setPixelSize(13);
    font.setBold(true);
    font.setUnderline(true);
    button->setFont(font);
    button->setStyleSheet(QString("color: %1; border: none; padding: 2px 8px;").arg(Navy.name()));
    return button;
}

} // namespace taviro::gui
