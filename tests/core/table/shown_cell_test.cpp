#include "core/table/shown_cell.h"

#include <gtest/gtest.h>

#include <string>

namespace taviro {
namespace {

using Kind = ShownCell::Kind;

TEST(ShownCell, ReadsWhatTheNumberFormatShowsAsNumbersAndLeavesTheRestText) {
    struct Case {
        std::string Shown;
        char Separator;
        Kind Type;
        std::string Text;
        double Value;
        std::string Format;
    };
    const Case cases[] = {
        {"", '.', Kind::Empty, "", 0, ""},
        {"    ", '.', Kind::Empty, "", 0, ""},
        {"12", '.', Kind::Number, "12", 12, "0"},
        {"  0.75", '.', Kind::Number, "0.75", 0.75, "0.00"},
        {"-3.125", '.', Kind::Number, "-3.125", -3.125, "0.000"},
        {"0,75", ',', Kind::Number, "0.75", 0.75, "0.00"},
        {"  72,7", ',', Kind::Number, "72.7", 72.7, "0.0"},
        {"1.5E-7", '.', Kind::Number, "1.5E-7", 1.5e-7, "0.00E+00"},
        {"2,5E+20", ',', Kind::Number, "2.5E+20", 2.5e20, "0.00E+00"},
        {"0", '.', Kind::Number, "0", 0, "0"},
        // With ',' as the separator a '.' is no decimal point, and the other way round.
        {"0.75", ',', Kind::Text, "0.75", 0, ""},
        {"1,5", '.', Kind::Text, "1,5", 0, ""},
        // A leading zero is kept: a subject number "007" is a code.
        {"007", '.', Kind::Text, "007", 0, ""},
        {" NAN", '.', Kind::Text, "NAN", 0, ""},
        {"INF", '.', Kind::Text, "INF", 0, ""},
        {"Sedang", '.', Kind::Text, "Sedang", 0, ""},
        {" Nama Subyek | Kunci ->", '.', Kind::Text, "Nama Subyek | Kunci ->", 0, ""},
        {"1.", '.', Kind::Text, "1.", 0, ""},
        {".5", '.', Kind::Text, ".5", 0, ""},
        {"-", '.', Kind::Text, "-", 0, ""},
        {"1E", '.', Kind::Text, "1E", 0, ""},
        {"12a", '.', Kind::Text, "12a", 0, ""},
        {"+1", '.', Kind::Text, "+1", 0, ""},
        {"1-11", '.', Kind::Text, "1-11", 0, ""},
        {"1E999", '.', Kind::Text, "1E999", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.Shown + "\" with '" + c.Separator + "'");
        const ShownCell cell = ReadShownCell(c.Shown, c.Separator);
        EXPECT_EQ(cell.Type, c.Type);
        EXPECT_EQ(cell.Text, c.Text);
        if (c.Type == Kind::Number) {
            EXPECT_DOUBLE_EQ(cell.Value, c.Value);
            EXPECT_EQ(NumberFormatCode(cell), c.Format);
        }
    }
}

} // namespace
} // namespace taviro
