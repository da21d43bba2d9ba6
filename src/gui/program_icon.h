#pragma once

#include <QString>

namespace taviro::gui {

// Ties the running program to its menu entry and icon: the desktop file name (without
// ".desktop"), which the desktop matches the windows to, and the window icon of that name, from
// the icon theme where the package installed it, else from the program's own resources
// (":/icons/<name>.svg").
void SetProgramIcon(const QString& name);

} // namespace taviro::gui
