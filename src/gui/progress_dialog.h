#pragma once

#include "core/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <chrono>

class QPushButton;
class QWidget;

namespace taviro::gui {

// The progress of one long operation that runs on the GUI thread: nothing shows for the first
// Delay, so quick operations do not flash a dialog; then a modal dialog with the operation's title,
// the stage's text, a bar and "Batal". While it shows, the steps let the window system draw and
// take the click on "Batal" (throttled, so reporting a step is cheap); the next step after the
// click throws OperationCancelled. In a stage of zero steps "Batal" is disabled.
class ProgressDialog final : public Progress {
public:
    static constexpr std::chrono::milliseconds Delay{500};

    ProgressDialog(const QString& title, QWidget* parent, std::chrono::milliseconds delay = Delay);
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    void Stage(std::string_view label, std::int64_t steps) override;
    void Step(std::int64_t done) override;
    bool MayCancel() const override { return true; }

    // The dialog once shown, null before.
    QProgressDialog* Dialog() const { return dialog_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    // Shows the dialog when the delay has passed, and lets events in now and then.
    void Update();
    void ShowDialog();

    QString title_;
    QPointer<QWidget> parent_;
    std::chrono::milliseconds delay_;
    QElapsedTimer started_;
    QElapsedTimer pumped_;
    QString label_;
    std::int64_t steps_ = 0;
    std::int64_t done_ = 0;
    bool cancelled_ = false;
    QPointer<QProgressDialog> dialog_;
    QPushButton* cancel_ = nullptr;
};

} // namespace taviro::gui
