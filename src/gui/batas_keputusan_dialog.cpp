#include "gui/batas_keputusan_dialog.h"

#include "gui/colours.h"
#include "gui/widgets.h"
#include "views/batas_keputusan.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taviro::gui {

BatasKeputusanDialog::BatasKeputusanDialog(TFBatasKeputusan& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName("FBatasKeputusan");
    setWindowTitle(Text(TFBatasKeputusan::Caption));
    Paint(this, SkyBlue);
    QFont font(SansFont);
    font.setPixelSize(11);
    setFont(font);

    auto* heading = new QLabel(Text(TFBatasKeputusan::Heading), this);
    heading->setObjectName("Heading");
    heading->setWordWrap(true);
    QFont bold = font;
    bold.setBold(true);
    heading->setFont(bold);
    heading->setStyleSheet(QString("color: %1;").arg(Maroon.name()));

    diterima_ = new QLineEdit(this);
    diterima_->setObjectName("EBatasDiterima");
    ditolak_ = new QLineEdit(this);
    ditolak_->setObjectName("EBatasDitolak");
    auto* hint = new QLabel(Text(TFBatasKeputusan::Hint), this);
    hint->setObjectName("Hint");
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(Text(TFBatasKeputusan::LabelDiterima), this), 0, 0);
    rows->addWidget(diterima_, 0, 1);
    rows->addWidget(new QLabel(Text(TFBatasKeputusan::LabelDitolak), this), 1, 0);
    rows->addWidget(ditolak_, 1, 1);
    rows->addWidget(hint, 2, 1);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("OK");
    batal_ = new QPushButton("Batal", this);
    batal_->setObjectName("Batal");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(batal_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(rows);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    heading->setMinimumWidth(300);

    connect(diterima_, &QLineEdit::textChanged, this,
            [this](const QString& text) { logic_.EBatasDiterima = text.toStdString(); });
    connect(ditolak_, &QLineEdit::textChanged, this,
            [this](const QString& text) { logic_.EBatasDitolak = text.toStdString(); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(batal_, &QPushButton::clicked, this, &BatasKeputusanDialog::reject);
}

void BatasKeputusanDialog::showEvent(QShowEvent* event) {
    // The caller ran the logic's FormShow: the edits show the bands it wrote.
    diterima_->setText(QString::fromStdString(logic_.EBatasDiterima));
    ditolak_->setText(QString::fromStdString(logic_.EBatasDitolak));
    QDialog::showEvent(event);
    diterima_->setFocus();
    diterima_->selectAll();
}

void BatasKeputusanDialog::done(int result) {
    (void)result;
    if (!logic_.FormClose()) {
        return;
    }
    QDialog::done(logic_.Cancelled ? QDialog::Rejected : QDialog::Accepted);
}

void BatasKeputusanDialog::reject() {
    logic_.BatalClick();
    done(QDialog::Rejected);
}

} // namespace taviro::gui
