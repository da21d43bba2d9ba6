#include "core/document/memory_budget.h"
#include "core/document/xml_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

constexpr std::uintmax_t MB = std::uintmax_t{1} << 20;

// The limit follows the memory: a load needs about three bytes per byte of the file.
TEST(DocumentSizeProblem, RefusesOnlyWhatTheMemoryCannotRead) {
    struct Case {
        std::uintmax_t File;
        std::uintmax_t Memory;
        std::string Problem;
    };
    const std::vector<Case> cases = {
        {1024 * MB, 3072 * MB, ""},
        {1024 * MB + 1, 3072 * MB,
         "berkas terlalu besar (1025 MB), padahal memori komputer ini yang masih tersedia (3072 "
         "MB) hanya cukup untuk membaca dokumen paling besar 1024 MB"},
        {600 * MB, 64 * 1024 * MB, ""},
        {5 * 1024 * MB, 8 * 1024 * MB,
         "berkas terlalu besar (5120 MB), padahal memori komputer ini yang masih tersedia (8192 "
         "MB) hanya cukup untuk membaca dokumen paling besar 2731 MB"},
        {0, 1, ""},
        {1, 1, ""},
        // Memory that cannot be told stops nothing: the load itself then tells.
        {std::uintmax_t{1} << 50, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentSizeProblem(c.File, c.Memory), c.Problem) << c.File << " " << c.Memory;
    }
}

TEST(AvailableMemoryBytes, IsToldOnThisSystem) {
    EXPECT_GT(AvailableMemoryBytes(), 0u);
}

} // namespace
} // namespace taviro
