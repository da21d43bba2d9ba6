#include "gui/program_icon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

namespace taviro::gui {

void SetProgramIcon(const QString& name) {
    QGuiApplication::setDesktopFileName(name);
    QApplication::setWindowIcon(QIcon::fromTheme(name, QIcon(":/icons/" + name + ".svg")));
}

} // namespace taviro::gui
