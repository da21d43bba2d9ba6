#include "gui/preview_dialog.h"

#include "core/global.h"
#include "core/taviro_error.h"
#include "gui/colours.h"
#include "gui/report_printer.h"
#include "gui/widgets.h"

#include "views/recent_documents.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace taviro::gui {

PreviewDialog::PreviewDialog(TFMemoCetak& preview, const TGlobal& global, QWidget* parent)
    : QDialog(parent), preview_(preview), global_(global), text_(new QPlainTextEdit(this)) {
    setWindowTitle("Preview");
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QString("background-color: %1;").arg(MoneyGreen.name()));
    auto* title = TitleLabel("Preview", bar);
    auto* back = LinkButton("Kembali Ke Menu Sebelumnya", bar);
    auto* toFile = LinkButton("Cetak ke file", bar);
    auto* toPrinter = LinkButton("Cetak ke printer", bar);
    toPrinter->setObjectName("CetakKePrinter");
    toFile->setObjectName("CetakKeFile");
    toPrinter->setShortcut(QKeySequence("Ctrl+P"));
    toPrinter->setToolTip("Cetak ke printer (" +
                          toPrinter->shortcut().toString(QKeySequence::NativeText) + ")");
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(title);
    barLayout->addStretch();
    barLayout->addWidget(back);
    barLayout->addWidget(toFile);
    barLayout->addWidget(toPrinter);

    QFont mono(MonoFont);
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(15);
    text_->setFont(mono);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(text_, 1);
    resize(900, 650);

    ChooseTextFile = [this](const QString& proposedName) -> std::optional<QString> {
        // The document's folder, where a teacher looks for the report beside the document.
        const QString folder = QString::fromStdString(
            StartFolder(global_.FileName, QFileInfo::exists(gui::Text(global_.FileName)),
                        std::string(), global_.DocumentsFolder));
        QFileDialog dialog(this, "Cetak ke file", folder, "Text files (*.txt)");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("txt");
        // An existing file gets the program's own question: add to it, or overwrite it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(proposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().front();
    };
    AskExistingFile = [this](const QString& path) -> std::optional<TFMemoCetak::SaveMode> {
        QMessageBox box(QMessageBox::Question, "Cetak ke file",
                        gui::Text(TFMemoCetak::ExistingFileQuestion(path.toStdString())),
                        QMessageBox::NoButton, this);
        QPushButton* append = box.addButton("Tambahkan", QMessageBox::AcceptRole);
        QPushButton* overwrite = box.addButton("Timpa", QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton("Batal", QMessageBox::RejectRole);
        box.setDefaultButton(append);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == append) {
            return TFMemoCetak::SaveMode::Tambahkan;
        }
        if (box.clickedButton() == overwrite) {
            return TFMemoCetak::SaveMode::Timpa;
        }
        return std::nullopt;
    };
    SetUpPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };

    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    connect(toFile, &QPushButton::clicked, this, &PreviewDialog::SaveToFile);
    connect(toPrinter, &QPushButton::clicked, this, &PreviewDialog::Print);
    Reload();
}

void PreviewDialog::Reload() {
    QString text;
    for (const std::string& line : preview_.MCetak) {
        text += QString::fromUtf8(line);
        text += '\n';
    }
    text_->setPlainText(text);
}

void PreviewDialog::SaveToFile() {
    const auto path =
        ChooseTextFile(QString::fromStdString(TFMemoCetak::ProposedFileName(global_.FileName)));
    if (!path) {
        return;
    }
    TFMemoCetak::SaveMode mode = TFMemoCetak::SaveMode::Tambahkan;
    if (QFileInfo::exists(*path)) {
        const auto chosen = AskExistingFile(*path);
        if (!chosen) {
            return;
        }
        mode = *chosen;
    }
    try {
        preview_.SaveToFile(path->toStdString(), mode);
    } catch (const TaviroError& error) {
        QMessageBox::critical(this, "Taviro", QString::fromStdString(error.what()));
    }
}

void PreviewDialog::Print() {
    QPrinter printer(QPrinter::HighResolution);
    if (SetUpPrinter(printer)) {
        PrintTo(printer);
    }
}

int PreviewDialog::PrintTo(QPrinter& printer) {
    return PrintLines(printer, preview_.MCetak);
}

} // namespace taviro::gui
