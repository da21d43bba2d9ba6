#include "gui/progress_dialog.h"

#include "gui/widgets.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace taviro::gui {

namespace {

// How often a shown dialog lets the window system in: often enough to feel live, rarely enough to
// cost nothing beside the work.
constexpr qint64 PumpMilliseconds = 50;

// The bar's range is an int; the steps are scaled into it.
int BarValue(std::int64_t done, std::int64_t steps) {
    if (steps <= 0) {
        return 0;
    }
    const std::int64_t clamped = std::clamp<std::int64_t>(done, 0, steps);
    return static_cast<int>(clamped * 1000 / steps);
}

} // namespace

ProgressDialog::ProgressDialog(const QString& title, QWidget* parent,
                               std::chrono::milliseconds delay)
    : title_(title), parent_(parent), delay_(delay) {
    started_.start();
    pumped_.start();
}

ProgressDialog::~ProgressDialog() {
    delete dialog_.data();
}

void ProgressDialog::Stage(std::string_view label, std::int64_t steps) {
    label_ = Text(label);
    steps_ = steps;
    done_ = 0;
    if (dialog_ != nullptr) {
        dialog_->setLabelText(label_);
        // A stage without steps shows a busy bar.
        dialog_->setMaximum(steps_ > 0 ? 1000 : 0);
        dialog_->setValue(0);
        cancel_->setEnabled(steps_ > 0);
    }
    Update();
}

void ProgressDialog::Step(std::int64_t done) {
    done_ = done;
    Update();
    if (cancelled_) {
        throw OperationCancelled();
    }
}

void ProgressDialog::Update() {
    if (dialog_ == nullptr) {
        if (started_.elapsed() < delay_.count()) {
            return;
        }
        ShowDialog();
    }
    if (pumped_.elapsed() < PumpMilliseconds && delay_.count() > 0) {
        return;
    }
    pumped_.restart();
    if (steps_ > 0) {
        dialog_->setValue(BarValue(done_, steps_));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (dialog_ == nullptr) {
        // The window system closed it: as "Batal".
        cancelled_ = true;
    }
}

void ProgressDialog::ShowDialog() {
    dialog_ = new QProgressDialog(parent_);
    dialog_->setWindowTitle(title_);
    dialog_->setLabelText(label_);
    cancel_ = new QPushButton("Batal", dialog_);
    cancel_->setObjectName("Batal");
    dialog_->setCancelButton(cancel_);
    cancel_->setEnabled(steps_ > 0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // Shown here and now, not by the dialog's own timer.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
    dialog_->setMinimumWidth(360);
    dialog_->setRange(0, steps_ > 0 ? 1000 : 0);
    dialog_->setValue(BarValue(done_, steps_));
    // Modal: the windows behind cannot start another command while this one runs.
    dialog_->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] {
        if (cancel_ != nullptr && cancel_->isEnabled()) {
            cancelled_ = true;
        }
    });
    dialog_->show();
    pumped_.invalidate();
    pumped_.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace taviro::gui
