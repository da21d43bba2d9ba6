#pragma once

#include "views/analysis_window.h"
#include "views/window_layout.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QPushButton;
class QLabel;

namespace taviro {
class TGlobal;
class UserInterface;
} // namespace taviro

namespace taviro::gui {

class GridView;

// A result window, built from the layout that its logic describes: the top panel with the title
// and the links "Kembali Ke Menu Utama" and "Cetak", the information bar, the grids. Showing it
// refreshes its logic; an error is shown once the window shows what the logic kept.
class ResultWindow : public QDialog {
    Q_OBJECT
public:
    ResultWindow(AnalysisWindow& logic, UserInterface& ui, const TGlobal& global,
                 QWidget* parent = nullptr);

    // RefreshView of the logic, then the grids and values again.
    void Refresh();
    // The grids and values as the logic holds them now.
    void Reload();
    // Shows the window maximised and modal; returns when it is closed.
    void ShowModal();

    GridWindow& Logic() { return logic_; }
    GridView& Grid(int index = 0) { return *grids_.at(static_cast<std::size_t>(index)); }
    int GridCount() const { return static_cast<int>(grids_.size()); }
    QString ValueText(int index) const;
    QCheckBox* Check(int index = 0) { return checks_.at(static_cast<std::size_t>(index)); }
    // The extra buttons in the order of the layout.
    QPushButton* Button(int index) { return buttons_.at(static_cast<std::size_t>(index)); }
    QPushButton* BackButton() { return back_; }
    QPushButton* PrintButton() { return print_; }
    QPushButton* ExportButton() { return export_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a command of the window; its error is shown after the window shows what is left.
    void RunCommand(const std::function<void()>& command);
    QWidget* BuildTopPanel();
    QWidget* BuildInformationBar();
    void AddValues(QBoxLayout& bar);
    void AddCheckBoxes(QBoxLayout& bar);
    void AddGrids(QBoxLayout& window, const TGlobal& global);
    QPushButton* AddButton(std::size_t index, QWidget* parent);
    void FitColumns(GridView& view);

    AnalysisWindow& logic_;
    WindowLayout layout_;
    UserInterface& ui_;
    int headerFontSize_;
    std::vector<GridView*> grids_;
    std::vector<QLabel*> values_;
    std::vector<QCheckBox*> checks_;
    std::vector<QPushButton*> buttons_;
    QPushButton* back_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* export_ = nullptr;
};

} // namespace taviro::gui
