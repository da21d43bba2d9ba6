// An analyzer run by the recovery test, as the teacher would run it, with two ways to go:
//   recovery_child ketik DOCUMENT TEXT  opens the document, types TEXT into the first subject's
//                                       name in the editor (enough edits for a recovery copy),
//                                       lets the autosave timer tick, prints "SIAP" and goes on
//                                       running until it is killed;
//   recovery_child pulihkan             starts like the program does and answers the recovery
//                                       question with TAVIRO_UJI_JAWABAN ("Pulihkan" or "Buang"),
//                                       then prints the open document's name and first subject's
//                                       name and ends.
// The recovery folder comes from the environment (XDG_STATE_HOME), as in the program.
#include "core/session.h"
#include "end_to_end/raw_data_text.h"
#include "gui/analyzer_app.h"
#include "gui/editor_window.h"
#include "gui/grid_model.h"
#include "gui/grid_view.h"
#include "views/pemulihan.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using taviro::AnalyzerKind;
using taviro::UserInterface;
using taviro::gui::AnalyzerApp;

constexpr int NameCol = 2;
constexpr int FirstSubjectRow = 3;

int Type(AnalyzerApp& app, const std::string& document, const std::string& text) {
    // Opening shows the editor modally; the typing happens while it is open.
    QTimer::singleShot(0, app.Parent(), [&app, document, text] {
        QTimer::singleShot(0, app.Parent(), [&app, text] {
            taviro::gui::GridView& grid = app.EditorView().Grid();
            const QModelIndex index = grid.Model().IndexOf(FirstSubjectRow, NameCol);
            grid.scrollTo(index);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
            QTest::keyClicks(&grid, QString::fromStdString(text));
            // The edits have written a copy; the characters typed after it reach the copy at
            // the timer's next tick, brought forward.
            if (!app.Safety().HasCopy()) {
                std::cout << "TANPA-SALINAN" << std::endl;
                return;
            }
            app.AutosaveTimer().start(10);
            QTest::qWait(300);
            std::cout << "SIAP" << std::endl;
        });
        app.Utama().OpenDocument(document);
    });
    app.Show();
    return QApplication::exec();
}

int Recover(AnalyzerApp& app) {
    const char* answer = std::getenv("TAVIRO_UJI_JAWABAN");
    const bool pulihkan = answer != nullptr && std::string(answer) == "Pulihkan";
    taviro::Connection hook =
        app.Ui().RecoveryDialog.Connect([pulihkan](const taviro::TFPemulihan&) {
            return pulihkan ? UserInterface::RecoveryAnswer::Pulihkan
                            : UserInterface::RecoveryAnswer::Buang;
        });
    app.OfferRecovery();
    taviro::Session& session = app.Session();
    std::cout << "dokumen=" << session.Global().FileName << '\n';
    std::cout << "berubah=" << (session.DataMentah().IsChanged ? 1 : 0) << '\n';
    std::cout << "grid=" << app.Editor().SG.Cell(FirstSubjectRow, NameCol) << '\n';
    std::cout << taviro::test::RawDataText(session.DataMentah()) << std::flush;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    AnalyzerApp app(AnalyzerKind::PilihanGanda);
    if (mode == "ketik" && argc == 4) {
        return Type(app, argv[2], argv[3]);
    }
    if (mode == "pulihkan") {
        return Recover(app);
    }
    std::cerr << "pemakaian: recovery_child ketik DOKUMEN TEKS | pulihkan\n";
    return 2;
}
