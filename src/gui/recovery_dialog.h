#pragma once

#include "views/pemulihan.h"
#include "views/user_interface.h"

#include <QDialog>

class QPushButton;

namespace taviro::gui {

// The recovery question for one recovery copy. Closing it without an answer restores the copy:
// the work is kept, and the teacher may still throw it away unsaved.
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecoveryDialog(const TFPemulihan& logic, QWidget* parent = nullptr);

    // Shows the question modally and returns the answer.
    UserInterface::RecoveryAnswer Ask();
    UserInterface::RecoveryAnswer Answer() const { return answer_; }

    QPushButton* PulihkanButton() const { return pulihkan_; }
    QPushButton* BuangButton() const { return buang_; }

private:
    UserInterface::RecoveryAnswer answer_ = UserInterface::RecoveryAnswer::Pulihkan;
    QPushButton* pulihkan_;
    QPushButton* buang_;
};

} // namespace taviro::gui
