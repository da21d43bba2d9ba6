#pragma once

#include "views/memo_cetak.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPrinter;

namespace taviro {
class TGlobal;
}

namespace taviro::gui {

class ReportTextView;

// The report preview: the lines read-only in a fixed-pitch font, saved to a text file (added to
// or in place of an existing one, as the user chooses) or printed. The lines are shown where they
// are, however many (no copy of the report); Ctrl+F opens a find bar (Enter or F3 for the next,
// Shift for the previous, Escape closes it).
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(TFMemoCetak& preview, const TGlobal& global, QWidget* parent = nullptr);

    // Asks for the text file to save into; the file dialog unless a test replaces it.
    std::function<std::optional<QString>(const QString& proposedName)> ChooseTextFile;
    // Asks what becomes of a chosen text file that exists: nothing for "Batal". A question with
    // "Tambahkan", "Timpa" and "Batal" unless a test replaces it.
    std::function<std::optional<TFMemoCetak::SaveMode>(const QString& path)> AskExistingFile;
    // Asks how to print; the print dialog unless a test replaces it.
    std::function<bool(QPrinter&)> SetUpPrinter;
    // "Simpan PDF": the whole analysis as a typeset PDF; the button does nothing while unset.
    std::function<void()> SavePdf;

    // Shows the preview's current lines.
    void Reload();
    void SaveToFile();
    void Print();
    // The lines on the printer, in order; the number of pages.
    int PrintTo(QPrinter& printer);

    ReportTextView* Text() const { return text_; }

    // The find bar: shown with the text field focused, and its search.
    void ShowFindBar();
    QLineEdit* FindField() const { return findField_; }
    // Finds the find field's text after the cursor (before it, backwards); tells in the bar when
    // the text is nowhere.
    bool FindNext(bool backwards = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildFindBar();

    TFMemoCetak& preview_;
    const TGlobal& global_;
    ReportTextView* text_;
    QWidget* findBar_ = nullptr;
    QLineEdit* findField_ = nullptr;
    QLabel* findStatus_ = nullptr;
};

} // namespace taviro::gui
