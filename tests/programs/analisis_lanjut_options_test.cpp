// The verdict bands of `taviro-olah stats` and `taviro-olah report`: --accept-from and
// --reject-below, with every impossible value refused before any document is read.
#include "support/olah_runner.h"
#include "support/test_files.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

// Discrimination of its six items: 0, 100, -50, 100, 100, 50; item 3's key must be checked.
std::string Fixture() {
    return (test::FixturesDir() / "reports" / "pilihan-ganda-titik" / "input.tav").string();
}

std::vector<std::string> Verdicts(const nlohmann::json& lanjut) {
    std::vector<std::string> verdicts;
    for (const auto& item : lanjut["Items"]) {
        verdicts.push_back(item["Keputusan"]);
    }
    return verdicts;
}

TEST(OlahAnalisisLanjut, StatsWritesTheBandsAndTheVerdictsByThem) {
    struct Case {
        std::vector<std::string> Options;
        double Diterima;
        double Ditolak;
        std::vector<std::string> Verdicts;
    };
    const std::vector<Case> cases = {
        {{}, 40, 20, {"Ditolak", "Diterima", "Ditolak", "Diterima", "Diterima", "Diterima"}},
        {{"--accept-from", "60", "--reject-below", "50"},
         60,
         50,
         {"Ditolak", "Diterima", "Ditolak", "Diterima", "Diterima", "Direvisi"}},
        {{"--accept-from", "100", "--reject-below", "0"},
         100,
         0,
         {"Direvisi", "Diterima", "Ditolak", "Diterima", "Diterima", "Direvisi"}},
        {{"--reject-below", "0.5"},
         40,
         0.5,
         {"Ditolak", "Diterima", "Ditolak", "Diterima", "Diterima", "Diterima"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"stats", Fixture()};
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
        const test::Outcome outcome = test::RunCommand(arguments);
        ASSERT_EQ(outcome.Status, 0) << outcome.Err;
        const nlohmann::json lanjut = nlohmann::json::parse(outcome.Out)["TDataAnalisisLanjut"];
        EXPECT_EQ(lanjut["BatasDiterima"], c.Diterima);
        EXPECT_EQ(lanjut["BatasDitolak"], c.Ditolak);
        EXPECT_EQ(Verdicts(lanjut), c.Verdicts);
        EXPECT_EQ(lanjut["Items"][2]["PeriksaKunci"], true);
    }
}

TEST(OlahAnalisisLanjut, RefusesImpossibleBandsWithOneMessageAndStatusTwo) {
    struct Case {
        std::vector<std::string> Options;
        std::string Message;
    };
    const std::string range = " tidak dapat dipakai: berikan bilangan dari 0 sampai 100 (persen "
                              "daya pembeda), misalnya ";
    const std::vector<Case> cases = {
        {{"--accept-from", "empat puluh"},
         "Pilihan --accept-from \"empat puluh\"" + range + "--accept-from 40\n"},
        {{"--accept-from", "101"}, "Pilihan --accept-from \"101\"" + range + "--accept-from 40\n"},
        {{"--reject-below", "-1"}, "Pilihan --reject-below \"-1\"" + range + "--reject-below 20\n"},
        {{"--reject-below", "nan"},
         "Pilihan --reject-below \"nan\"" + range + "--reject-below 20\n"},
        {{"--accept-from", "30", "--reject-below", "35"},
         "Pilihan --reject-below (35) tidak boleh lebih besar daripada --accept-from (30)\n"},
        {{"--reject-below", "45"},
         "Pilihan --reject-below (45) tidak boleh lebih besar daripada --accept-from (40)\n"},
    };
    for (const char* command : {"stats", "report"}) {
        for (const Case& c : cases) {
            // A missing document: the options are refused before anything is read.
            for (const std::string& document : {Fixture(), std::string("tidak-ada.tav")}) {
                std::vector<std::string> arguments = {command, document};
                arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
                const test::Outcome outcome = test::RunCommand(arguments);
                EXPECT_EQ(outcome.Status, 2) << command << " " << c.Options.front();
                EXPECT_EQ(outcome.Err, c.Message);
                EXPECT_EQ(outcome.Out, "");
            }
        }
    }
}

TEST(OlahAnalisisLanjut, ReportStatesTheBandsOfTheOptions) {
    const test::Outcome outcome =
        test::RunCommand({"report", Fixture(), "--accept-from", "60", "--reject-below", "50",
                          "--decimal-separator", ","});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    for (const char* line :
         {"\nANALISIS LANJUT\n", "\nBatas Diterima= 60 %\n", "\nBatas Ditolak= 50 %\n",
          "\n- Diterima bila D >= 60, Direvisi bila 50 <= D < 60, Ditolak bila D < 50.\n",
          "\nAlpha= 0,489\n"}) {
        EXPECT_NE(outcome.Out.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace taviro
