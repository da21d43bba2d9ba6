#pragma once

#include "views/grafik.h"

#include <QDialog>

#include <functional>
#include <optional>

class QChartView;
class QComboBox;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace taviro {
class UserInterface;
}

namespace taviro::gui {

// "Grafik": the score histogram, the item map and the option trace plots in three pages, each
// savable as PNG or SVG and printable. Showing it refreshes the logic; clicking a point of the
// item map shows that item's trace plot; on the trace page the chooser, its two buttons and the
// Left/Right (or Page Up/Page Down) keys move between items.
class GrafikWindow : public QDialog {
    Q_OBJECT
public:
    GrafikWindow(TFGrafik& logic, UserInterface& ui, QWidget* parent = nullptr);

    // Asks for the picture file; the file dialog unless a test replaces it.
    std::function<std::optional<QString>(const QString& proposedName)> ChooseImageFile;
    // Asks how to print; the print dialog unless a test replaces it.
    std::function<bool(QPrinter&)> SetUpPrinter;

    // RefreshView of the logic, then every page again; an error is shown and leaves the pages
    // empty.
    void Refresh();
    // The pages as the logic holds them now.
    void Reload();
    // Shows the window maximised and modal; returns when it is closed.
    void ShowModal();

    // The page shown and its chart view.
    ChartPage CurrentPage() const;
    void ShowPage(ChartPage page);
    QChartView* View(ChartPage page) const;
    QTabWidget* Pages() const { return pages_; }
    QComboBox* ItemChooser() const { return chooser_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* BackButton() const { return back_; }

    // The item map was clicked at the value: the nearest item's trace plot is shown.
    void MapClicked(const QPointF& value);
    void SaveImage();
    void Print();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildTopPanel();
    QWidget* BuildTracePage();
    void ReloadTrace();
    void SetChart(ChartPage page);

    TFGrafik& logic_;
    UserInterface& ui_;
    QTabWidget* pages_ = nullptr;
    QChartView* views_[3] = {nullptr, nullptr, nullptr};
    QComboBox* chooser_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* back_ = nullptr;
    // The chooser is being filled by the program, not by the user.
    bool filling_ = false;
};

} // namespace taviro::gui
