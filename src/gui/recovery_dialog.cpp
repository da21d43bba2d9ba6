#include "gui/recovery_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taviro::gui {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

RecoveryDialog::RecoveryDialog(const TFPemulihan& logic, QWidget* parent) : QDialog(parent) {
    setObjectName("FPemulihan");
    setWindowTitle(Text(TFPemulihan::Caption));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(Text(logic.Message()), this);
    message->setObjectName("LPesan");
    message->setWordWrap(true);
    layout->addWidget(message);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    pulihkan_ = new QPushButton(Text(TFPemulihan::PulihkanCaption), this);
    pulihkan_->setObjectName("BPulihkan");
    buang_ = new QPushButton(Text(TFPemulihan::BuangCaption), this);
    buang_->setObjectName("BBuang");
    buttons->addWidget(pulihkan_);
    buttons->addWidget(buang_);
    layout->addLayout(buttons);
    pulihkan_->setDefault(true);
    connect(pulihkan_, &QPushButton::clicked, this, [this] {
        answer_ = UserInterface::RecoveryAnswer::Pulihkan;
        accept();
    });
    connect(buang_, &QPushButton::clicked, this, [this] {
        answer_ = UserInterface::RecoveryAnswer::Buang;
        accept();
    });
}

UserInterface::RecoveryAnswer RecoveryDialog::Ask() {
    answer_ = UserInterface::RecoveryAnswer::Pulihkan;
    exec();
    return answer_;
}

} // namespace taviro::gui
