#include "gui/translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace taviro::gui {

QTranslator* InstallIndonesianTranslation(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    // Built into the program as a resource, so that it cannot be missing.
    if (!translator->load(":/i18n/qt_id.qm")) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace taviro::gui
