#include "core/text/json_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace taviro {
namespace {

std::string Streamed(double value) {
    std::ostringstream out;
    {
        JsonStream json(out);
        json.Real(value);
    }
    return out.str();
}

std::string Dumped(double value) {
    return nlohmann::ordered_json(value).dump();
}

// Whole numbers take a shorter way than the others; both must write what the dump writes, on
// both sides of every edge of that way.
TEST(JsonStream, WritesEveryRealAsTheDumpDoes) {
    const double largestExact = 999999999999999.0; // the last whole number below 10^15
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        57.0,
        -57.0,
        100.0,
        1e14,
        largestExact,
        -largestExact,
        1e15,
        -1e15,
        1e15 + 2,
        9007199254740992.0, // 2^53
        1e17,
        1e300,
        0.5,
        -0.5,
        57.25,
        1.0 / 3.0,
        0.1,
        1e-5,
        largestExact + 0.5,
        std::nextafter(1.0, 2.0),
        std::nextafter(1.0, 0.0),
        std::nextafter(1e15, 0.0),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double value : values) {
        SCOPED_TRACE(Dumped(value));
        EXPECT_EQ(Streamed(value), Dumped(value));
    }
}

TEST(JsonStream, WritesEveryWholeScoreAsTheDumpDoes) {
    // Sums of scores and of weighted scores of a big test, and their negatives.
    for (double value = 1; value < 1e15; value = value * 3 + 1) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Streamed(value), Dumped(value));
        EXPECT_EQ(Streamed(-value), Dumped(-value));
    }
}

std::string StreamedString(const std::string& value) {
    std::ostringstream out;
    {
        JsonStream json(out);
        json.String(value);
    }
    return out.str();
}

// Texts are looked at eight bytes at a time: every byte that needs an escape or a replacement
// character is put at every place of a word and of the rest after the words, among the printable
// bytes nearest to those that do.
TEST(JsonStream, WritesEveryStringAsTheDumpDoes) {
    const std::vector<std::string> special = {
        std::string(1, '\0'), "\x01", "\x1F",         "\"", "\\", "\x7F", "\x80", "\xFF",
        "\xC3\xB1",           "\xC3", "\xE2\x82\xAC", "\t", "\n"};
    const std::string plain = " !#[]~0Az";
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8},
                                     std::size_t{9}, std::size_t{17}}) {
        std::string text;
        for (std::size_t k = 0; k < length; ++k) {
            text += plain[k % plain.size()];
        }
        EXPECT_EQ(StreamedString(text), nlohmann::ordered_json(text).dump()) << text;
        for (const std::string& odd : special) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::string changed = text;
                changed.insert(at, odd);
                SCOPED_TRACE(testing::PrintToString(changed));
                EXPECT_EQ(StreamedString(changed),
                          nlohmann::ordered_json(changed).dump(
                              -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            }
        }
    }
}

} // namespace
} // namespace taviro
