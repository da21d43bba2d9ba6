#include "gui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace taviro::gui {

QRect FittedGeometry(const QRect& window, const QRect& available, const QSize& minimum) {
    if (!available.isValid()) {
        return window;
    }
    const QSize size = window.size().boundedTo(available.size()).expandedTo(minimum);
    // The left and top edges win when even the minimum size is larger than the area: the title
    // and the first controls stay in view.
    const int left =
        std::max(available.left(), std::min(window.left(), available.right() + 1 - size.width()));
    const int top =
        std::max(available.top(), std::min(window.top(), available.bottom() + 1 - size.height()));
    return {QPoint(left, top), size};
}

namespace {

// The screen the window shows on: its own, else its parent's, else the primary one.
const QScreen* ScreenOf(const QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

void FitToScreen(QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) {
        return;
    }
    // The frame, where the window system has told it yet, must fit too: it holds the title.
    const QMargins frame =
        window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
    const QRect current = window.geometry().marginsAdded(frame);
    const QRect available = screen->availableGeometry();
    // A window that asks to be maximized gets the whole area even where no window manager
    // maximizes it; with one, this is the size it maximizes to anyway.
    const QRect wanted = window.windowState().testFlag(Qt::WindowMaximized) ? available : current;
    const QSize minimum = window.minimumSize().grownBy(frame);
    const QRect fitted = FittedGeometry(wanted, available, minimum);
    if (fitted.size() != current.size()) {
        window.resize(fitted.marginsRemoved(frame).size());
    }
    // A window's position is that of its frame.
    if (fitted.topLeft() != current.topLeft()) {
        window.move(fitted.topLeft());
    }
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    // Before the window system maps the window: Qt sends the show event first.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowType() != Qt::Popup &&
            widget->windowType() != Qt::ToolTip) {
            FitToScreen(*widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FitWindowsToScreen(QApplication& application) {
    application.installEventFilter(new ScreenFit(&application));
}

} // namespace taviro::gui
