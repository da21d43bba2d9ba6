#include "gui/preview_dialog.h"

#include "core/global.h"
#include "core/taviro_error.h"
#include "gui/colours.h"
#include "gui/flow_box_layout.h"
#include "gui/report_printer.h"
#include "gui/report_text_view.h"
#include "gui/widgets.h"

#include "views/recent_documents.h"
#include <QApplication>

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace taviro::gui {

PreviewDialog::PreviewDialog(TFMemoCetak& preview, const TGlobal& global, QWidget* parent)
    : QDialog(parent), preview_(preview), global_(global), text_(new ReportTextView(this)) {
    setWindowTitle("Preview");
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QString("background-color: %1;").arg(MoneyGreen.name()));
    auto* title = TitleLabel("Preview", bar);
    auto* back = LinkButton("Kembali Ke Menu Sebelumnya", bar);
    auto* toFile = LinkButton("Cetak ke file", bar);
    auto* toPrinter = LinkButton("Cetak ke printer", bar);
    auto* toPdf = LinkButton("Simpan PDF", bar);
    toPdf->setObjectName("SBSimpanPdf");
    auto* barLayout = new FlowBoxLayout(bar);
    toPrinter->setObjectName("CetakKePrinter");
    toFile->setObjectName("CetakKeFile");
    toPrinter->setShortcut(QKeySequence("Ctrl+P"));
    toPrinter->setToolTip("Cetak ke printer (" +
                          toPrinter->shortcut().toString(QKeySequence::NativeText) + ")");
    barLayout->addWidget(title);
    barLayout->addStretch();
    barLayout->addWidget(back);
    barLayout->addWidget(toFile);
    barLayout->addWidget(toPrinter);
    barLayout->addWidget(toPdf);

    QFont mono(MonoFont);
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(15);
    text_->setFont(mono);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(text_, 1);
    layout->addWidget(BuildFindBar());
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
    connect(toPdf, &QPushButton::clicked, this, [this] {
        if (SavePdf) {
            SavePdf();
        }
    });
    Reload();
}

QWidget* PreviewDialog::BuildFindBar() {
    findBar_ = new QWidget(this);
    findBar_->setObjectName("FindBar");
    auto* label = new QLabel("Cari:", findBar_);
    findField_ = new QLineEdit(findBar_);
    findField_->setObjectName("FindField");
    label->setBuddy(findField_);
    auto* next = new QPushButton("Berikutnya", findBar_);
    next->setToolTip("Berikutnya (F3)");
    auto* previous = new QPushButton("Sebelumnya", findBar_);
    previous->setToolTip("Sebelumnya (Shift+F3)");
    auto* close = new QPushButton("Tutup", findBar_);
    for (QPushButton* button : {next, previous, close}) {
        // Enter in the field finds; it must not close the preview through a default button.
        button->setAutoDefault(false);
    }
    findStatus_ = new QLabel(findBar_);
    auto* barLayout = new QHBoxLayout(findBar_);
    barLayout->setContentsMargins(6, 3, 6, 3);
    barLayout->addWidget(label);
    barLayout->addWidget(findField_, 1);
    barLayout->addWidget(next);
    barLayout->addWidget(previous);
    barLayout->addWidget(findStatus_);
    barLayout->addWidget(close);
    findBar_->hide();

    connect(findField_, &QLineEdit::returnPressed, this,
            [this] { FindNext(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(next, &QPushButton::clicked, this, [this] { FindNext(false); });
    connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(close, &QPushButton::clicked, this, [this] {
        findBar_->hide();
        text_->setFocus();
    });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &PreviewDialog::ShowFindBar);
    auto* again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, [this] { FindNext(false); });
    auto* back = new QShortcut(QKeySequence::FindPrevious, this);
    connect(back, &QShortcut::activated, this, [this] { FindNext(true); });
    return findBar_;
}

void PreviewDialog::ShowFindBar() {
    findBar_->show();
    findField_->setFocus(Qt::ShortcutFocusReason);
    findField_->selectAll();
}

bool PreviewDialog::FindNext(bool backwards) {
    if (findField_->text().isEmpty()) {
        ShowFindBar();
        return false;
    }
    const bool found = text_->Find(findField_->text(), backwards).has_value();
    findStatus_->setText(found ? QString() : "Tidak ditemukan");
    return found;
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
    // Enter in the find field has found already; passed on, it would press the default button and
    // close the preview.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        findField_->hasFocus()) {
        return;
    }
    // Escape closes the find bar first, the preview only then.
    if (event->key() == Qt::Key_Escape && findBar_->isVisible()) {
        findBar_->hide();
        text_->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewDialog::Reload() {
    text_->SetLines(&preview_.MCetak);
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
