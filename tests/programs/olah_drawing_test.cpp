#include "support/olah_runner.h"
#include "support/test_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace taviro {
namespace {

using testing::HasSubstr;

// Without the GUI layer the drawing commands exist, tell that this build cannot draw and write
// nothing; the other commands do not notice.
TEST(OlahDrawing, CommandsThatDrawSayTheBuildCannotAndWriteNothing) {
    test::TempFolder folder;
    const std::string document = std::string(TAVIRO_EXAMPLES_DIR) + "/contoh.tav";
    const std::vector<std::vector<std::string>> commands = {
        {"chart", document, "--type", "peta", folder.File("peta.png")},
        {"report", document, "--pdf", folder.File("laporan.pdf")},
        {"report", document, "--pdf", folder.File("laporan.pdf"), "--subjects"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        const test::Outcome outcome = test::RunCommand(command);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_THAT(outcome.Err, HasSubstr("tanpa antarmuka grafis"));
        EXPECT_TRUE(outcome.Out.empty());
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
    const test::Outcome help = test::RunCommand({"--help"});
    EXPECT_THAT(help.Out, HasSubstr("chart"));
    const test::Outcome chartHelp = test::RunCommand({"chart", "--help"});
    EXPECT_THAT(chartHelp.Out, HasSubstr("distribusi, peta atau opsi"));
    EXPECT_EQ(test::RunCommand({"report", document}).Status, 0);
}

} // namespace
} // namespace taviro
