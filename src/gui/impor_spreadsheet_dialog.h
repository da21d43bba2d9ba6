#pragma once

#include "views/impor_spreadsheet.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace taviro::gui {

class ImporPreviewModel;

// "Impor dari Spreadsheet": the first rows of the sheet, whose column headings choose each
// column's role through a small menu, the heading box, the key source and the check of the whole
// sheet, redone by the logic after every change.
class ImporSpreadsheetDialog : public QDialog {
    Q_OBJECT
public:
    ImporSpreadsheetDialog(TFImporSpreadsheet& logic, QWidget* parent = nullptr);
    ~ImporSpreadsheetDialog() override;

    // exec(): true when closed with "Impor".
    bool Run();

    QTableView* Preview() const { return preview_; }
    QCheckBox* Header() const { return header_; }
    QRadioButton* KeyNamedRow() const { return keyNamedRow_; }
    QRadioButton* KeyRow() const { return keyRow_; }
    QRadioButton* KeyText() const { return keyText_; }
    QSpinBox* KeyRowNumber() const { return keyRowNumber_; }
    QLineEdit* KeyTextEdit() const { return keyTextEdit_; }
    QListWidget* CheckList() const { return checkList_; }
    QPushButton* Impor() const { return impor_; }
    QPushButton* Batal() const { return batal_; }
    // The role menu of a column heading, shown by a click on it (a popup: it does not block).
    QMenu* RoleMenu() const { return roleMenu_; }

private:
    void ShowRoleMenu(int column);
    void KeyChanged();
    void Refresh();

    TFImporSpreadsheet& logic_;
    ImporPreviewModel* model_;
    QTableView* preview_;
    QCheckBox* header_;
    QRadioButton* keyNamedRow_;
    QRadioButton* keyRow_;
    QRadioButton* keyText_;
    QSpinBox* keyRowNumber_;
    QLineEdit* keyTextEdit_;
    QListWidget* checkList_;
    QPushButton* impor_;
    QPushButton* batal_;
    QMenu* roleMenu_;
    int menuColumn_ = 0;
};

} // namespace taviro::gui
