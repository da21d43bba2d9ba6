#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace taviro {
class TFBatasKeputusan;
}

namespace taviro::gui {

// The dialog of the two verdict bands: the edits show and take the texts of its logic, and every
// close other than "Batal" goes through the logic, which refuses it while a band is wrong.
class BatasKeputusanDialog : public QDialog {
    Q_OBJECT

public:
    explicit BatasKeputusanDialog(TFBatasKeputusan& logic, QWidget* parent = nullptr);

    QLineEdit* BatasDiterima() const { return diterima_; }
    QLineEdit* BatasDitolak() const { return ditolak_; }
    QPushButton* Ok() const { return ok_; }
    QPushButton* Batal() const { return batal_; }

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFBatasKeputusan& logic_;
    QLineEdit* diterima_;
    QLineEdit* ditolak_;
    QPushButton* ok_;
    QPushButton* batal_;
};

} // namespace taviro::gui
