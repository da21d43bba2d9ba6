#pragma once

#include <functional>
#include <string>
#include <vector>

namespace taviro {

// What one result window shows beyond its grids: its title, its information bar, optional check
// boxes, extra link buttons and notes, and the widths of its grid columns. The GUI builds the
// window from it; every text is shown as it stands.
struct WindowLayout {
    struct Value {
        std::string Caption;
        // The window's label, read again whenever the window reloads.
        const std::string* Text;
        // The window's main figure: larger and bold.
        bool Large = false;
        // Bold at the bar's size.
        bool Bold = false;
        // The object name of the value's label, so that it can be found by name.
        std::string Name = {};
    };
    struct CheckBox {
        std::string Caption;
        std::function<bool()> Get;
        std::function<void(bool)> Set;
        std::string Name = {};
    };
    // Where an extra link button sits.
    enum class Place {
        // In the top panel, before "Kembali Ke Menu Utama".
        TopPanel,
        // In the information bar, after the values and check boxes.
        InformationBar,
        // In the information bar on an inset money-green panel of its own, in a larger font.
        InsetPanel,
    };
    struct Button {
        std::string Caption;
        std::function<void()> Run;
        Place Where = Place::TopPanel;
        std::string Name = {};
    };

    // The window's caption; the title when empty.
    std::string Caption;
    std::string Title;
    std::vector<Value> Values;
    std::vector<CheckBox> CheckBoxes;
    // The check boxes come before the values in the information bar.
    bool CheckBoxesFirst = false;
    std::vector<Button> Buttons;
    // Fixed texts at the end of the information bar, one above the other (legends).
    std::vector<std::string> Notes;
    // One heading per grid when the window shows two grids, one above the other.
    std::vector<std::string> GridTitles;
    // The object name of each grid.
    std::vector<std::string> GridNames;
    // The width in pixels of a grid column that ColumnWidths leaves open; 0 keeps the grid's
    // own default.
    int DefaultColumnWidth = 0;
    // The width in pixels of each grid column from column 0 on (the fixed column included); 0
    // keeps the default. Every grid of the window uses the same widths. A column is widened
    // beyond its width when its heading or a visible cell would not fit.
    std::vector<int> ColumnWidths;
};

} // namespace taviro
