#include "gui/analyzer_app.h"

#include "core/analysis/data_analisis_lanjut.h"
#include "core/taviro_error.h"
#include "gui/about_dialog.h"
#include "gui/batas_keputusan_settings.h"
#include "gui/confirm_dialogs.h"
#include "gui/editor_dialogs_qt.h"
#include "gui/editor_window.h"
#include "gui/grafik_window.h"
#include "gui/main_window.h"
#include "gui/new_file_dialog.h"
#include "gui/pdf_report_writer.h"
#include "gui/result_windows.h"
#include "views/typeset_report.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <filesystem>

namespace taviro::gui {

AnalyzerApp::AnalyzerApp(AnalyzerKind kind, std::vector<std::string> arguments,
                         const Environment& environment)
    : session_(kind), windows_(session_, ui_), ui_(kind, session_.Global(), windows_.Preview),
      utama_(session_, ui_, windows_), grafik_(session_),
      editor_(session_, ui_, windows_.Preview, utama_.FInfoJawaban),
      safety_(session_, ui_, RecoveryFolder(environment)) {
    session_.Global().DecimalSeparator = SystemDecimalSeparator();
    // Essay scores with decimals can then be typed in every region, ',' ones included.
    session_.Global().EssayPoint = EssayPointFor(session_.Global().DecimalSeparator);
    if (auto* lanjut = session_.Find<TDataAnalisisLanjut>()) {
        LoadBatasKeputusan(*lanjut);
    }
    main_ = std::make_unique<MainWindow>(utama_, std::move(arguments));
    ui_.Parent = main_.get();
    connections_.push_back(utama_.OnSetUpGrid.Connect([this] { editor_.SetUpGrid(); }));
    connections_.push_back(utama_.OnLoadGridFromData.Connect(
        [this](Progress& progress) { editor_.LoadGridFromData(progress); }));
    connections_.push_back(utama_.OnGoToAnswer.Connect(
        [this](int subject, int item) { editor_.GoToAnswer(subject, item); }));
    LoadSettings();
    connections_.push_back(utama_.OnRecentChanged.Connect([this] { SaveSettings(); }));
    ui_.OnFolderUsed = [this] { SaveSettings(); };
    RegisterDialogs();
    for (Connection& connection : RegisterEditorDialogs(ui_, main_.get())) {
        connections_.push_back(std::move(connection));
    }
    editorWindow_ = new EditorWindow(editor_, ui_, session_.Global(), main_.get());
    connections_.push_back(ui_.Windows[Window::EditDataMentah].Connect([this] {
        editorWindow_->setWindowState(editorWindow_->windowState() | Qt::WindowMaximized);
        editorWindow_->exec();
    }));
    RegisterResultWindows(*this);
    RegisterGrafik();
    for (DocumentEvents* events : {&utama_.Events, &editor_.Events}) {
        for (Connection& connection : safety_.Watch(*events)) {
            connections_.push_back(std::move(connection));
        }
    }
    // The copy is taken from the grid, where the typing is until the editor closes.
    safety_.FillRawData = [this](TDataMentah& data) { editor_.FillDataFromGrid(data); };
    autosaveTimer_ = new QTimer(main_.get());
    autosaveTimer_->setInterval(std::chrono::seconds(DocumentSafety::TickSeconds));
    QObject::connect(autosaveTimer_, &QTimer::timeout, main_.get(), [this] { safety_.Tick(); });
    autosaveTimer_->start();
}

void AnalyzerApp::OfferRecovery() {
    if (safety_.OfferRecovery([this] { utama_.DocumentRecovered(); })) {
        // The document named on the command line would replace the restored work unasked.
        utama_.IsFirstShow = false;
    }
    main_->UpdateFromLogic();
}

// The connections end first, then the windows, the logic and the session.
AnalyzerApp::~AnalyzerApp() = default;

QWidget* AnalyzerApp::Parent() {
    return main_.get();
}

QWidget* AnalyzerApp::DialogParent() {
    // The editor window takes the dialogs over itself while it is shown.
    return ui_.Parent != nullptr ? ui_.Parent.data() : main_.get();
}

void AnalyzerApp::RegisterDialogs() {
    infoJawabanDialog_ = new NewFileDialog(utama_.FInfoJawaban, ui_, main_.get());
    connections_.push_back(ui_.NewFileDialog.Connect([this](TFInfoJawaban& logic) {
        if (&logic != &infoJawabanDialog_->Logic()) {
            NewFileDialog other(logic, ui_, DialogParent());
            return other.Run();
        }
        // The one kept dialog opens over whichever window asks, then goes back to the menu.
        const Qt::WindowFlags flags = infoJawabanDialog_->windowFlags();
        infoJawabanDialog_->setParent(DialogParent(), flags);
        const bool ok = infoJawabanDialog_->Run();
        infoJawabanDialog_->setParent(main_.get(), flags);
        return ok;
    }));
    connections_.push_back(ui_.SaveFirstDialog.Connect([this] {
        ConfirmSaveDialog dialog(DialogParent());
        return dialog.Ask();
    }));
    connections_.push_back(ui_.YesNoDialog.Connect([this](const std::string& question) {
        ConfirmDialog dialog(konfirmasi_, DialogParent());
        return dialog.Ask(question);
    }));
    connections_.push_back(ui_.Windows[Window::About].Connect([this] {
        AboutDialog dialog(utama_.FAbout, ui_, DialogParent());
        dialog.exec();
    }));
}

void AnalyzerApp::RegisterGrafik() {
    auto* window = new GrafikWindow(grafik_, ui_, main_.get());
    connections_.push_back(ui_.Windows[Window::Grafik].Connect([window] { window->ShowModal(); }));
    ui_.SavePdf = [this](QWidget* over) { SavePdf(over); };
}

void AnalyzerApp::SavePdf(QWidget* over) {
    const int subjects = session_.DataSkor().Count();
    bool withSubjects = false;
    if (!ListsSubjects(subjects, false)) {
        withSubjects = ui_.AskYesNo("Dokumen ini berisi " + std::to_string(subjects) +
                                    " subyek. Cetak juga daftar subyeknya (skor, belahan "
                                    "reliabilitas, kelompok unggul dan asor) ke PDF?");
    }
    const QString proposed = QString::fromStdString(
        std::filesystem::path(session_.Global().FileName).stem().string() + ".pdf");
    const QString path =
        QFileDialog::getSaveFileName(over, "Simpan PDF", proposed, "Dokumen PDF (*.pdf)");
    if (path.isEmpty()) {
        return;
    }
    try {
        const TypesetReport report =
            BuildTypesetReport(windows_, grafik_, withSubjects, TodayText());
        WritePdfReport(report, grafik_, path.toStdString());
    } catch (const TaviroError& error) {
        ui_.ShowError(error.what());
    }
}

void AnalyzerApp::Show() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        main_->setGeometry(screen->availableGeometry());
    }
    main_->showMaximized();
}

namespace {

// Kept per analyzer: the two open different documents.
QString SettingsGroup(AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? "PilihanGanda" : "Uraian";
}

} // namespace

void AnalyzerApp::LoadSettings() {
    QSettings settings(SettingsOrganization, SettingsApplication);
    settings.beginGroup(SettingsGroup(Kind()));
    std::vector<std::string> paths;
    for (const QString& path : settings.value("FileTerakhir").toStringList()) {
        paths.push_back(path.toStdString());
    }
    utama_.Recent.Assign(paths);
    ui_.LastFolder = settings.value("FolderTerakhir").toString().toStdString();
}

void AnalyzerApp::SaveSettings() {
    QSettings settings(SettingsOrganization, SettingsApplication);
    settings.beginGroup(SettingsGroup(Kind()));
    QStringList paths;
    for (const std::string& path : utama_.Recent.Paths()) {
        paths.push_back(QString::fromStdString(path));
    }
    settings.setValue("FileTerakhir", paths);
    settings.setValue("FolderTerakhir", QString::fromStdString(ui_.LastFolder));
}

char AnalyzerApp::SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80) {
        return static_cast<char>(point.front().unicode());
    }
    return '.';
}

} // namespace taviro::gui
