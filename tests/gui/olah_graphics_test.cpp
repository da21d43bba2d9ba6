#include "gui/offline_graphics.h"
#include "programs/olah/olah_app.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace taviro::gui {
namespace {

struct Outcome {
    int Status;
    std::string Out;
    std::string Err;
};

// taviro-olah in-process as it is built with the GUI layer.
Outcome Olah(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "taviro-olah");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    OfflineGraphics graphics;
    const int status = RunOlah(static_cast<int>(argv.size()), argv.data(), out, err, &graphics);
    return {status, out.str(), err.str()};
}

std::string Example(const char* name) {
    return std::string(TAVIRO_EXAMPLES_DIR) + "/" + name;
}

std::string Head(const std::string& path, std::size_t bytes) {
    std::ifstream file(path, std::ios::binary);
    std::string head(bytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return head;
}

TEST(OlahGraphics, DrawsEachChartOfBothExamplesWithoutADisplay) {
    test::TempFolder folder;
    for (const char* document : {"contoh.tav", "contoh.tur"}) {
        for (const char* type : {"distribusi", "peta", "opsi"}) {
            for (const char* extension : {".png", ".svg"}) {
                const std::string out = folder.File(std::string(document) + type + extension);
                SCOPED_TRACE(out);
                const Outcome outcome = Olah({"chart", Example(document), "--type", type, out});
                EXPECT_EQ(outcome.Status, 0) << outcome.Err;
                EXPECT_TRUE(outcome.Out.empty());
                const std::string head = Head(out, 300);
                if (std::string(extension) == ".png") {
                    EXPECT_EQ(head.substr(1, 3), "PNG");
                } else {
                    EXPECT_NE(head.find("<svg"), std::string::npos);
                }
            }
        }
    }
    const std::string item = folder.File("butir7.svg");
    EXPECT_EQ(Olah({"chart", Example("contoh.tav"), "--type", "opsi", "--item", "7", item}).Status,
              0);
    EXPECT_NE(Head(item, 100000).find("Butir 7"), std::string::npos);
}

TEST(OlahGraphics, ImpossibleChartCommandsSayWhyAndWriteNothing) {
    test::TempFolder folder;
    const std::string png = folder.File("grafik.png");
    struct Case {
        std::string Name;
        std::vector<std::string> Arguments;
        int Status;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"unknown type", {"chart", Example("contoh.tav"), "--type", "pie", png}, 1, "pie"},
        {"item outside the trace plot",
         {"chart", Example("contoh.tav"), "--type", "peta", "--item", "3", png},
         1,
         "--item"},
        {"unknown item",
         {"chart", Example("contoh.tav"), "--type", "opsi", "--item", "99", png},
         1,
         "Butir 99"},
        {"picture type",
         {"chart", Example("contoh.tav"), "--type", "peta", png + ".jpg"},
         1,
         ".png atau .svg"},
        {"missing document",
         {"chart", folder.File("tidak-ada.tav"), "--type", "peta", png},
         1,
         "tidak-ada.tav"},
        {"missing type", {"chart", Example("contoh.tav"), png}, 2, "--type"},
        {"subjects without pdf", {"report", Example("contoh.tav"), "--subjects"}, 2, "--pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Outcome outcome = Olah(c.Arguments);
        EXPECT_EQ(outcome.Status, c.Status);
        EXPECT_NE(outcome.Err.find(c.Message), std::string::npos) << outcome.Err;
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
}

TEST(OlahGraphics, ReportsAsPdfAndKeepsTheTextReportAsItWas) {
    test::TempFolder folder;
    for (const char* document : {"contoh.tav", "contoh.tur"}) {
        const std::string pdf = folder.File(std::string(document) + ".pdf");
        const Outcome outcome = Olah({"report", Example(document), "--pdf", pdf, "--subjects"});
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        EXPECT_TRUE(outcome.Out.empty());
        EXPECT_EQ(Head(pdf, 5), "%PDF-");
        // Without --pdf the text report is printed as before.
        const Outcome text = Olah({"report", Example(document)});
        EXPECT_EQ(text.Status, 0);
        EXPECT_NE(text.Out.find("RELIABILITAS TES"), std::string::npos);
    }
}

} // namespace
} // namespace taviro::gui
