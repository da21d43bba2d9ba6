#pragma once

#include "core/analyzer_kind.h"
#include "core/signal.h"
#include "gui/progress_dialog.h"
#include "views/user_interface.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPointer>
#include <QString>
#include <QWidget>

class QMessageBox;

namespace taviro {
class TGlobal;
class TFMemoCetak;
} // namespace taviro

namespace taviro::gui {

// The user interface of the window logic, with Qt: message boxes with a beep, the file dialogs
// of the analyzer's kind, the preview, and the windows and dialogs that the program registers.
class QtUserInterface : public UserInterface {
public:
    // The message when no program opened an address, which it then shows with a "Salin" button
    // that copies the address.
    static QString UnopenedAddressText(const QString& address);
    static QMessageBox* UnopenedAddressBox(const QString& address, QWidget* parent);

public:
    QtUserInterface(AnalyzerKind kind, const TGlobal& global, TFMemoCetak& preview);

    // The window over which dialogs open; null again once that window is gone.
    QPointer<QWidget> Parent;
    // How each window is shown modally; connected by the program, each for as long as the
    // window that it shows lives.
    std::map<Window, Hook<void()>> Windows;
    // How the views' dialogs are shown; connected by the program. An unconnected dialog counts
    // as cancelled; the save-first and yes/no questions fall back to a plain message box.
    Hook<bool(TFInfoJawaban&)> NewFileDialog;
    Hook<bool(TFHapusBanyakSubyek&)> DeleteRangeDialog;
    Hook<bool(TFAmbilNamaSubyek&)> ImportNamesDialog;
    Hook<bool(TFGabungDuaFile&)> MergeDialog;
    Hook<void(TFEditBobot&)> EditBobotDialog;
    Hook<bool(TFBatasKeputusan&)> BatasKeputusanDialog;
    Hook<SaveAnswer()> SaveFirstDialog;
    Hook<bool(const std::string&)> YesNoDialog;
    Hook<RecoveryAnswer(const TFPemulihan&)> RecoveryDialog;
    // Opens an address with the desktop's program for it; false when none did. Replaced by tests.
    std::function<bool(const QString&)> OpenAddress;
    // The folder of the file chosen last in a file dialog; OnFolderUsed tells the program to keep
    // it.
    std::string LastFolder;
    std::function<void()> OnFolderUsed;
    // The folder a file dialog starts in: the open document's, else the last used, else the
    // documents folder.
    QString StartFolder() const;
    // A file was chosen in a file dialog: its folder is the last used.
    void FolderUsed(const QString& file);
    Hook<std::optional<std::string>(const std::string&)> ExportFileDialog;
    // "Simpan PDF" of the preview, over the preview; set by the program.
    std::function<void(QWidget* over)> SavePdf;
    // A test connects this instead of the real file dialog of "Impor dari Spreadsheet".
    Hook<std::optional<std::string>()> SpreadsheetFileDialog;

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void Beep() override;
    bool AskYesNo(const std::string& question) override;
    SaveAnswer AskSaveFirst() override;
    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave(const std::string& proposedName) override;
    // The export dialog; a test connects ExportFileDialog instead of a real dialog.
    std::optional<std::string> ChooseExportFile(const std::string& proposedName) override;
    std::optional<std::string> ChooseSpreadsheetToOpen() override;
    void ShowPreview() override;
    void ShowWindow(Window window) override;
    bool ShowNewFileDialog(TFInfoJawaban& dialog) override;
    bool ShowDeleteRangeDialog(TFHapusBanyakSubyek& dialog) override;
    bool ShowImportNamesDialog(TFAmbilNamaSubyek& dialog) override;
    bool ShowMergeDialog(TFGabungDuaFile& dialog) override;
    void ShowEditBobotDialog(TFEditBobot& dialog) override;
    bool ShowBatasKeputusanDialog(TFBatasKeputusan& dialog) override;
    bool ShowImporSpreadsheetDialog(TFImporSpreadsheet& dialog) override;
    // Without a connected handler the recovery question is the program's own dialog.
    RecoveryAnswer AskRecovery(const TFPemulihan& dialog) override;
    void OpenUrl(const std::string& url) override;
    // A ProgressDialog over Parent, shown once the operation has run for ProgressDelay (which
    // tests shorten, to meet the dialog of a quick operation).
    std::unique_ptr<Progress> StartProgress(const std::string& title) override;
    std::chrono::milliseconds ProgressDelay = ProgressDialog::Delay;

private:
    QString Filter(bool withAllFiles) const;

    AnalyzerKind kind_;
    const TGlobal& global_;
    TFMemoCetak& preview_;
};

} // namespace taviro::gui
