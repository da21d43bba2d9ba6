#include "gui/result_windows.h"

#include "core/global.h"
#include "gui/analyzer_app.h"
#include "gui/batas_keputusan_dialog.h"
#include "gui/batas_keputusan_settings.h"
#include "gui/connection_owner.h"
#include "gui/edit_bobot_dialog.h"
#include "gui/info_batas_sig_dialog.h"
#include "gui/qt_user_interface.h"
#include "gui/result_window.h"
#include "gui/widgets.h"
#include "views/analyzer_windows.h"
#include "views/batas_keputusan.h"

#include <QApplication>
#include <QPointer>

#include <map>
#include <memory>

namespace taviro::gui {

namespace {

// The window a result window's dialog opens over: the result window that asks for it.
QWidget* DialogParent(QWidget* fallback) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : fallback;
}

// Opens the dialog over the window that asks for it; the dialog is kept, and goes with that
// window.
template <typename Dialog> void ExecOver(Dialog& dialog, QWidget* fallback) {
    QWidget* parent = DialogParent(fallback);
    if (dialog.parentWidget() != parent) {
        dialog.setParent(parent, dialog.windowFlags());
    }
    dialog.exec();
}

// The dialogs that the result windows open: one of each, created when first asked for and kept
// between showings.
void RegisterResultDialogs(QtUserInterface& ui, QWidget& parent) {
    const QPointer<QWidget> fallback(&parent);
    auto weightDialogs = std::make_shared<std::map<TFEditBobot*, QPointer<EditBobotDialog>>>();
    KeepWhileAlive(parent,
                   ui.EditBobotDialog.Connect([weightDialogs, fallback](TFEditBobot& logic) {
                       QPointer<EditBobotDialog>& dialog = (*weightDialogs)[&logic];
                       if (dialog == nullptr) {
                           dialog = new EditBobotDialog(logic, DialogParent(fallback));
                       }
                       ExecOver(*dialog, fallback);
                   }));
    // The bands are remembered as soon as they are accepted.
    // The connection ends with the parent, so the parent outlives every call.
    QWidget* const owner = &parent;
    KeepWhileAlive(parent, ui.BatasKeputusanDialog.Connect([owner](TFBatasKeputusan& logic) {
        BatasKeputusanDialog dialog(logic, DialogParent(owner));
        if (dialog.exec() != QDialog::Accepted || logic.Cancelled) {
            return false;
        }
        SaveBatasKeputusan(logic.BatasDiterima, logic.BatasDitolak);
        return true;
    }));
    auto info = std::make_shared<QPointer<InfoBatasSigDialog>>();
    KeepWhileAlive(parent, ui.Windows[Window::InfoBatasSig].Connect([info, fallback] {
        if (*info == nullptr) {
            *info = new InfoBatasSigDialog(DialogParent(fallback));
        }
        ExecOver(**info, fallback);
    }));
}

} // namespace

void RegisterResultWindows(QtUserInterface& ui, AnalyzerWindows& windows, const TGlobal& global,
                           QWidget* parent) {
    for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
        auto* window = new ResultWindow(*entry.Logic, windows.ui, global, parent);
        window->setObjectName(QString::fromUtf8(
            entry.Info->WindowName.data(), static_cast<qsizetype>(entry.Info->WindowName.size())));
        KeepWhileAlive(*window,
                       ui.Windows[entry.Info->Id].Connect([window] { window->ShowModal(); }));
    }
    RegisterResultDialogs(ui, *parent);
}

void RegisterResultWindows(AnalyzerApp& app) {
    RegisterResultWindows(app.Ui(), app.Windows(), app.Session().Global(), app.Parent());
}

} // namespace taviro::gui
