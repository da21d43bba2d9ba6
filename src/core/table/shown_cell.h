#pragma once

#include <string>
#include <string_view>

namespace taviro {

// A grid cell as a spreadsheet should hold it. The grids hold what the windows show, so a number
// is read back from its shown text: its value and the number of decimals it was shown with.
struct ShownCell {
    enum class Kind { Empty, Text, Number };
    Kind Type = Kind::Empty;
    // The text without the blanks that only align it; for a number, the shown digits with '.' as
    // the decimal separator.
    std::string Text;
    double Value = 0;
    // The decimals shown; -1 for a number shown in the scientific form.
    int Decimals = 0;
};

// Reads a shown text: a decimal number with the given separator (an optional '-', digits, an
// optional fraction and exponent) is a number; anything else (a name, "NAN", a subject number with
// a leading zero such as "007", which would lose the zero) stays text.
ShownCell ReadShownCell(std::string_view shown, char decimalSeparator);

// The number format code of a spreadsheet for the decimals shown: "0", "0.00", "0.00E+00", ...
std::string NumberFormatCode(const ShownCell& cell);

} // namespace taviro
