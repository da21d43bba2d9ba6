#include "core/report/memo_lines.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace taviro {
namespace {

std::string LineText(std::size_t i) {
    // Lengths from empty to well past a block, so that lines land at a block's end and beyond.
    return i % 9973 == 5 ? std::string(TextArena::MaxBlockSize + 3, 'L')
                         : std::to_string(i) + std::string(i % 90, '-');
}

TEST(MemoLines, ManyLinesReadBackInOrderAcrossBlocks) {
    MemoLines lines;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 30000; ++i) {
        if (i % 11 == 0) {
            lines.emplace_back();
            expected.emplace_back();
        } else {
            lines.push_back(LineText(i));
            expected.push_back(LineText(i));
        }
    }
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines.front(), expected.front());
    EXPECT_EQ(lines.back(), expected.back());
    EXPECT_EQ(lines.at(12), expected[12]);
    EXPECT_THROW((void)lines.at(lines.size()), std::out_of_range);
    // The iterators walk the same lines as the indexes.
    const std::vector<std::string> walked(lines.begin() + 1, lines.end());
    EXPECT_EQ(walked, std::vector<std::string>(expected.begin() + 1, expected.end()));
}

// A drained memo hands its lines over in slices of the drain's size, in order and whole, the
// last slice when asked; the slices reuse the memory of the ones before, lines past a block's
// size included.
TEST(MemoLines, ADrainGetsEveryLineInOrderInSlices) {
    for (const std::size_t every :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{40000}}) {
        SCOPED_TRACE(every);
        MemoLines lines;
        std::vector<std::string> written;
        std::vector<std::size_t> slices;
        lines.SetDrain(every, [&](const MemoLines& slice) {
            slices.push_back(slice.size());
            written.insert(written.end(), slice.begin(), slice.end());
        });
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < 30000; ++i) {
            lines.push_back(LineText(i));
            expected.push_back(LineText(i));
        }
        EXPECT_LT(lines.size(), every);
        lines.Drain();
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(written, expected);
        for (std::size_t i = 0; i < slices.size(); ++i) {
            EXPECT_TRUE(slices[i] == every || (i + 1 == slices.size() && slices[i] < every));
        }
        // Nothing left: no empty slice.
        lines.Drain();
        EXPECT_EQ(written.size(), expected.size());
    }
    // A copy holds the lines without the drain; once the drain is cleared, the lines stay.
    MemoLines lines;
    std::size_t drained = 0;
    lines.SetDrain(3, [&](const MemoLines& slice) { drained += slice.size(); });
    lines.push_back("sisa");
    MemoLines copy = lines;
    for (int i = 0; i < 5; ++i) {
        copy.push_back("salinan");
    }
    EXPECT_EQ(copy.size(), 6u);
    lines.ClearDrain();
    for (int i = 0; i < 5; ++i) {
        lines.push_back("tetap");
    }
    lines.Drain();
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(drained, 0u);
}

TEST(MemoLines, CopiesAreIndependentAndMovedFromLinesAreEmpty) {
    MemoLines lines = {"RELIABILITAS TES", "", "Rata2=  3.50"};
    MemoLines copy = lines;
    lines.push_back("baris baru");
    EXPECT_EQ(copy, (std::vector<std::string>{"RELIABILITAS TES", "", "Rata2=  3.50"}));
    EXPECT_EQ(lines.size(), 4u);

    MemoLines moved = std::move(lines);
    // The preview moves its lines aside and writes a new report into the same object.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(moved.back(), "baris baru");
    lines.push_back("sesudah dipindah");
    EXPECT_EQ(lines, std::vector<std::string>{"sesudah dipindah"});

    copy = std::move(moved);
    EXPECT_EQ(copy.size(), 4u);
    EXPECT_TRUE(moved.empty());

    copy.clear();
    EXPECT_TRUE(copy.empty());
    copy = {"a", "b"};
    EXPECT_EQ(copy, (MemoLines{"a", "b"}));
    EXPECT_FALSE(copy == (MemoLines{"a", "b", ""}));
    EXPECT_FALSE(copy == (std::vector<std::string>{"a", "c"}));
}

TEST(MemoLines, AppendsAListOfLinesAfterTheOthers) {
    MemoLines lines = {"judul"};
    const std::vector<std::string> footer = {"", "Keterangan: data terurut", "Nama berkas: A.TAV"};
    lines.Append(footer);
    // A line that is a view of the memo's own text stays whole as it is appended.
    lines.push_back(lines[2]);
    EXPECT_EQ(lines, (std::vector<std::string>{"judul", "", "Keterangan: data terurut",
                                               "Nama berkas: A.TAV", "Keterangan: data terurut"}));
}

} // namespace
} // namespace taviro
