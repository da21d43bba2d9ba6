#include "core/table/csv_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

TEST(CsvWriter, QuotesOnlyTheFieldsThatNeedItAndEndsRowsWithCrLf) {
    struct Case {
        std::vector<std::string> Fields;
        std::string Row;
    };
    const Case cases[] = {
        {{"1", "Ani", "0.75"}, "1,Ani,0.75\r\n"},
        {{"Siregar, Lukman"}, "\"Siregar, Lukman\"\r\n"},
        {{"kata \"baik\""}, "\"kata \"\"baik\"\"\"\r\n"},
        {{"dua\nbaris", "cr\rsaja"}, "\"dua\nbaris\",\"cr\rsaja\"\r\n"},
        // ';' and tabs are plain characters in a ','-separated file.
        {{"a;b", "c\td"}, "a;b,c\td\r\n"},
        {{"", "", ""}, ",,\r\n"},
        {{}, "\r\n"},
        {{"N\xC3\xA9ng"}, "N\xC3\xA9ng\r\n"},
    };
    for (const Case& c : cases) {
        std::string out = "awal\r\n";
        AppendCsvRow(out, c.Fields);
        EXPECT_EQ(out, "awal\r\n" + c.Row);
    }
}

} // namespace
} // namespace taviro
