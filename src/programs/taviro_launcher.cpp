#include "gui/launcher_window.h"
#include "gui/program_icon.h"
#include "gui/screen_fit.h"
#include "gui/translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    taviro::gui::InstallIndonesianTranslation(application);
    taviro::gui::FitWindowsToScreen(application);
    QApplication::setApplicationDisplayName("Taviro");
    taviro::gui::SetProgramIcon("taviro");
    taviro::gui::LauncherWindow window;
    window.show();
    return QApplication::exec();
}
