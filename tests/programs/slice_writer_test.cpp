#include "programs/olah/slice_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace taviro {
namespace {

// Slices of very different sizes, as a report's parts give them, reach the stream whole and in
// order however few may wait, also when the writer goes before anyone waits for it.
TEST(SliceWriter, WritesEverySliceInOrder) {
    for (const std::size_t waiting : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        for (const bool finish : {true, false}) {
            SCOPED_TRACE(std::to_string(waiting) + (finish ? " selesai" : " dibuang"));
            std::ostringstream out;
            std::string expected;
            {
                SliceWriter writer(out, waiting);
                for (int slice = 0; slice < 200; ++slice) {
                    std::string& text = writer.Next();
                    EXPECT_TRUE(text.empty());
                    text = std::to_string(slice) + std::string(slice % 7 == 0 ? 100000 : 3, '.');
                    expected += text;
                    writer.Send();
                }
                if (finish) {
                    writer.Finish();
                    EXPECT_EQ(out.str(), expected);
                }
            }
            EXPECT_EQ(out.str(), expected);
        }
    }
}

} // namespace
} // namespace taviro
