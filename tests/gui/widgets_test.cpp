#include "gui/widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace taviro::gui {
namespace {

// The logic hands out views into longer texts (grid cells, parts of a line): the conversion
// must stop at the view's end and read the bytes as UTF-8.
TEST(Text, ConvertsExactlyTheViewFromUtf8) {
    const std::string line = "Rata2= 4,5 \xC2\xB1 0,2|sisa";
    const struct {
        std::string_view Input;
        QString Expected;
    } cases[] = {
        {std::string_view(line).substr(0, line.find('|')), QString::fromUtf16(u"Rata2= 4,5 ± 0,2")},
        {std::string_view(line).substr(0, 5), "Rata2"},
        {std::string_view(line).substr(line.size()), ""},
        {"Nama\xC3\xA9", QString::fromUtf16(u"Namaé")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Input));
        EXPECT_EQ(Text(c.Input), c.Expected);
    }
}

} // namespace
} // namespace taviro::gui
