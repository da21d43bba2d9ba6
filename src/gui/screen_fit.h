#pragma once

#include <QObject>
#include <QRect>

class QApplication;
class QEvent;
class QWidget;

namespace taviro::gui {

// The geometry of a window placed within the available area of its screen: no larger than the
// area (as far as the window's minimum size allows) and moved into it as little as it takes, so
// that a window larger than the screen (a small screen, a large scale factor, no window manager
// to place it) never leaves its buttons off-screen.
QRect FittedGeometry(const QRect& window, const QRect& available, const QSize& minimum = {});

// Fits the window into the available area of its screen now; a maximized one fills it.
void FitToScreen(QWidget& window);

// Fits every window and dialog of the application as it shows: the program's own, message boxes
// and Qt's standard dialogs alike, so that no window needs code of its own for it.
class ScreenFit final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs a ScreenFit, owned by the application, on it. Call once, before any window shows.
void FitWindowsToScreen(QApplication& application);

} // namespace taviro::gui
