#pragma once

class QCoreApplication;
class QTranslator;

namespace taviro::gui {

// Qt's own texts (file, print and page dialogs, message box buttons, the context menus of text
// fields) in Indonesian, from the translation built into the program, whatever the user's
// language: every text of the program itself is Indonesian, and Qt's should not be the only
// English ones. Call once, before any window is made. The translator belongs to the application;
// null when it could not be loaded.
QTranslator* InstallIndonesianTranslation(QCoreApplication& application);

} // namespace taviro::gui
