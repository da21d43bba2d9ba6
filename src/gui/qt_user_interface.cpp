#include "gui/qt_user_interface.h"

#include "core/global.h"
#include "gui/impor_spreadsheet_dialog.h"
#include "gui/preview_dialog.h"
#include "gui/progress_dialog.h"
#include "gui/recovery_dialog.h"

#include "core/analyzer_kind.h"
#include "views/document_commands.h"
#include "views/recent_documents.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace taviro::gui {

QtUserInterface::QtUserInterface(AnalyzerKind kind, const TGlobal& global, TFMemoCetak& preview)
    : kind_(kind), global_(global), preview_(preview) {
    OpenAddress = [](const QString& address) { return QDesktopServices::openUrl(QUrl(address)); };
}

QString QtUserInterface::StartFolder() const {
    const bool named = FileNamePart(global_.FileName) != UnnamedDocument(kind_);
    return QString::fromStdString(
        taviro::StartFolder(global_.FileName, named, LastFolder, global_.DocumentsFolder));
}

void QtUserInterface::FolderUsed(const QString& file) {
    LastFolder = QFileInfo(file).absolutePath().toStdString();
    if (OnFolderUsed) {
        OnFolderUsed();
    }
}

QString QtUserInterface::Filter(bool withAllFiles) const {
    const QString pattern = kind_ == AnalyzerKind::PilihanGanda ? "*.tav" : "*.tur";
    QString filter = "File taviro (" + pattern + ")";
    if (withAllFiles) {
        filter += ";;Semua File (*)";
    }
    return filter;
}

void QtUserInterface::ShowMessage(const std::string& text) {
    QMessageBox::information(Parent, QApplication::applicationDisplayName(),
                             QString::fromStdString(text));
}

void QtUserInterface::ShowError(const std::string& text) {
    QApplication::beep();
    QMessageBox::critical(Parent, QApplication::applicationDisplayName(),
                          QString::fromStdString(text));
}

void QtUserInterface::Beep() {
    QApplication::beep();
}

bool QtUserInterface::AskYesNo(const std::string& question) {
    if (YesNoDialog.IsConnected()) {
        return YesNoDialog(question);
    }
    return QMessageBox::question(Parent, "Konfirmasi", QString::fromStdString(question)) ==
           QMessageBox::Yes;
}

UserInterface::SaveAnswer QtUserInterface::AskSaveFirst() {
    if (SaveFirstDialog.IsConnected()) {
        return SaveFirstDialog();
    }
    const auto answer = QMessageBox::question(
        Parent, "Konfirmasi",
        "Simpan dulu file yang terbuka? Jika anda menjawab \"TIDAK\" maka perubahan data pada "
        "file tersebut akan hilang.",
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return answer == QMessageBox::Yes  ? SaveAnswer::Yes
           : answer == QMessageBox::No ? SaveAnswer::No
                                       : SaveAnswer::Cancel;
}

std::optional<std::string> QtUserInterface::ChooseFileToOpen() {
    QFileDialog dialog(Parent, "Baca File", StartFolder(), Filter(true));
    // Qt's own dialog, which speaks Indonesian whatever the desktop's dialog would.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(kind_ == AnalyzerKind::PilihanGanda ? "tav" : "tur");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    FolderUsed(dialog.selectedFiles().front());
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtUserInterface::ChooseSpreadsheetToOpen() {
    if (SpreadsheetFileDialog.IsConnected()) {
        return SpreadsheetFileDialog();
    }
    QFileDialog dialog(Parent, "Impor dari Spreadsheet", StartFolder(),
                       "Spreadsheet (*.csv *.tsv *.txt *.xlsx *.ods);;Semua File (*)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    FolderUsed(dialog.selectedFiles().front());
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtUserInterface::ChooseFileToSave(const std::string& proposedName) {
    QFileDialog dialog(Parent, "Simpan File", StartFolder(), Filter(false));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind_ == AnalyzerKind::PilihanGanda ? "tav" : "tur");
    dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    FolderUsed(dialog.selectedFiles().front());
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtUserInterface::ChooseExportFile(const std::string& proposedName) {
    if (ExportFileDialog.IsConnected()) {
        return ExportFileDialog(proposedName);
    }
    const QString xlsx = "Buku Kerja Excel (*.xlsx)";
    const QString csv = "CSV (*.csv)";
    QFileDialog dialog(Parent, "Ekspor", QString::fromStdString(global_.DocumentsFolder),
                       xlsx + ";;" + csv);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("xlsx");
    // The suffix follows the chosen type, so that choosing CSV writes CSV.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, csv](const QString& filter) {
                         dialog.setDefaultSuffix(filter == csv ? "csv" : "xlsx");
                     });
    dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

void QtUserInterface::ShowPreview() {
    PreviewDialog dialog(preview_, global_, Parent);
    if (SavePdf) {
        dialog.SavePdf = [this, &dialog] { SavePdf(&dialog); };
    }
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

std::unique_ptr<Progress> QtUserInterface::StartProgress(const std::string& title) {
    return std::make_unique<ProgressDialog>(QString::fromStdString(title), Parent, ProgressDelay);
}

void QtUserInterface::ShowWindow(Window window) {
    if (const auto found = Windows.find(window);
        found != Windows.end() && found->second.IsConnected()) {
        found->second();
    }
}

bool QtUserInterface::ShowNewFileDialog(TFInfoJawaban& dialog) {
    return NewFileDialog.IsConnected() && NewFileDialog(dialog);
}

bool QtUserInterface::ShowDeleteRangeDialog(TFHapusBanyakSubyek& dialog) {
    return DeleteRangeDialog.IsConnected() && DeleteRangeDialog(dialog);
}

bool QtUserInterface::ShowImportNamesDialog(TFAmbilNamaSubyek& dialog) {
    return ImportNamesDialog.IsConnected() && ImportNamesDialog(dialog);
}

bool QtUserInterface::ShowMergeDialog(TFGabungDuaFile& dialog) {
    return MergeDialog.IsConnected() && MergeDialog(dialog);
}

void QtUserInterface::ShowEditBobotDialog(TFEditBobot& dialog) {
    if (EditBobotDialog.IsConnected()) {
        EditBobotDialog(dialog);
    }
}

bool QtUserInterface::ShowBatasKeputusanDialog(TFBatasKeputusan& dialog) {
    return BatasKeputusanDialog.IsConnected() && BatasKeputusanDialog(dialog);
}

bool QtUserInterface::ShowImporSpreadsheetDialog(TFImporSpreadsheet& dialog) {
    ImporSpreadsheetDialog shown(dialog, Parent);
    return shown.Run();
}

UserInterface::RecoveryAnswer QtUserInterface::AskRecovery(const TFPemulihan& dialog) {
    if (RecoveryDialog.IsConnected()) {
        return RecoveryDialog(dialog);
    }
    gui::RecoveryDialog question(dialog, Parent);
    return question.Ask();
}

void QtUserInterface::OpenUrl(const std::string& url) {
    const QString address = QString::fromStdString(url);
    if (OpenAddress && OpenAddress(address)) {
        return;
    }
    QMessageBox* box = UnopenedAddressBox(address, Parent);
    box->exec();
    delete box;
}

QString QtUserInterface::UnopenedAddressText(const QString& address) {
    const QString shown = address.startsWith("mailto:") ? address.mid(7) : address;
    return "Tidak ada program yang dapat membuka alamat ini:\n\n" + shown +
           "\n\nSalin alamat itu lalu tempelkan di program surel atau peramban web.";
}

QMessageBox* QtUserInterface::UnopenedAddressBox(const QString& address, QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(),
                                UnopenedAddressText(address), QMessageBox::Close, parent);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* copy = box->addButton("Salin", QMessageBox::ActionRole);
    copy->setObjectName("Salin");
    box->setDefaultButton(copy);
    const QString shown = address.startsWith("mailto:") ? address.mid(7) : address;
    // The box stays open after the copy, so that the address can still be read.
    QObject::disconnect(copy, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(copy, &QPushButton::clicked, box,
                     [shown] { QGuiApplication::clipboard()->setText(shown); });
    return box;
}

} // namespace taviro::gui
