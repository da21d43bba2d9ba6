// Windows larger than their screen's available area, made to fit it as they show.
#include "gui/screen_fit.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace taviro::gui {
namespace {

struct FitCase {
    const char* Name;
    QRect Window;
    QSize Minimum;
    QRect Fitted;
};

TEST(ScreenFit, FittedGeometryShrinksAndMovesTheWindowIntoTheArea) {
    // An area as a 1366 x 768 screen at 150 % gives, below a panel of 24 pixels.
    const QRect available(0, 24, 910, 488);
    const FitCase cases[] = {
        {"fits already", QRect(100, 100, 400, 300), {}, QRect(100, 100, 400, 300)},
        {"larger than the area", QRect(0, 0, 1000, 650), {}, QRect(0, 24, 910, 488)},
        {"wider only, off the right", QRect(300, 50, 1200, 300), {}, QRect(0, 50, 910, 300)},
        {"off the bottom right", QRect(800, 400, 300, 200), {}, QRect(610, 312, 300, 200)},
        {"off the top left", QRect(-50, -10, 300, 200), {}, QRect(0, 24, 300, 200)},
        // The minimum size wins over the area; the top left corner stays in view.
        {"minimum larger", QRect(200, 100, 1000, 600), QSize(950, 300), QRect(0, 24, 950, 488)},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FittedGeometry(c.Window, available, c.Minimum), c.Fitted);
    }
    EXPECT_EQ(FittedGeometry(QRect(5, 5, 3000, 3000), QRect()), QRect(5, 5, 3000, 3000));
}

// Installed on the application, the filter fits the program's dialogs and Qt's own windows alike,
// whatever size they asked for.
TEST(ScreenFit, EveryWindowShowsWithinTheAvailableArea) {
    ScreenFit fit;
    qApp->installEventFilter(&fit);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();

    QDialog dialog;
    dialog.resize(available.width() + 700, available.height() + 500);
    dialog.move(available.topLeft() + QPoint(40, 40));
    dialog.show();
    EXPECT_TRUE(available.contains(dialog.frameGeometry()));
    dialog.hide();

    QWidget maximized;
    maximized.resize(available.width() * 2, available.height() * 2);
    maximized.setWindowState(Qt::WindowMaximized);
    maximized.show();
    EXPECT_EQ(maximized.frameGeometry(), available);
    maximized.hide();

    // A window that fits keeps its place and size.
    QWidget small;
    const QRect place(available.topLeft() + QPoint(10, 10), QSize(200, 100));
    small.setGeometry(place);
    small.show();
    EXPECT_EQ(small.geometry(), place);
    qApp->removeEventFilter(&fit);
}

} // namespace
} // namespace taviro::gui
