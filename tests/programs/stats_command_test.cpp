#include "core/session.h"
#include "core/taviro_error.h"
#include "programs/olah/document_kind.h"
#include "programs/olah/olah_app.h"
#include "programs/olah/stats_command.h"
#include "support/olah_runner.h"
#include "support/test_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <sstream>

namespace taviro {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;

struct Outcome {
    int Status;
    Json Out;
    std::string Err;
};

Outcome Stats(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "stats");
    const test::Outcome outcome = test::RunCommand(std::move(arguments));
    return {outcome.Status, outcome.Out.empty() ? Json() : Json::parse(outcome.Out), outcome.Err};
}

std::vector<double> Column(const Json& items, const char* field) {
    std::vector<double> values;
    for (const Json& item : items) {
        values.push_back(item[field].is_null() ? -999 : item[field].get<double>());
    }
    return values;
}

const std::string Documents = (test::FixturesDir() / "documents").string();

TEST(OlahStats, AnalysesAMultipleChoiceDocument) {
    const Outcome outcome = Stats({Documents + "/example-pilihan-ganda/input.tav"});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const Json& json = outcome.Out;
    EXPECT_EQ(json["kind"], "pilihan-ganda");
    for (const char* key : {"TDataSkor", "TDataReliabilitas", "TDataPembeda", "TDataKesukaran",
                            "TDataKorelasiButir", "TDataPengecoh"}) {
        EXPECT_TRUE(json.contains(key)) << key;
        EXPECT_FALSE(json[key].contains("error")) << key << ": " << json[key];
    }
    // Scores 3, 2, 1: split halves (2, 1, 1) and (1, 1, 0) correlate with r = 0.5.
    EXPECT_DOUBLE_EQ(json["TDataReliabilitas"]["KorelasiXY"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(json["TDataReliabilitas"]["Reliabilitas"].get<double>(), 2.0 / 3.0);
    // One subject per group: Ani above, Citra below.
    EXPECT_EQ(json["TDataPembeda"]["JumKel"], 1);
    EXPECT_EQ(Column(json["TDataPembeda"]["Items"], "IndeksDP"),
              (std::vector<double>{0, 100, 100}));
    const Json& difficulty = json["TDataKesukaran"]["Items"];
    EXPECT_EQ(Column(difficulty, "JumBetul"), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(difficulty[0]["Tafsiran"], "Sangat Mudah");
    EXPECT_EQ(difficulty[2]["Tafsiran"], "Sedang");
    // Everybody answered item 1 right: its correlation is undefined, written as null.
    EXPECT_TRUE(json["TDataKorelasiButir"]["Items"][0]["Korelasi"].is_null());
    // The score list stands in score order after the group-based analyses.
    EXPECT_TRUE(json["TDataSkor"]["IsUrutkanBerdSkor"].get<bool>());
    EXPECT_EQ(Column(json["TDataSkor"]["Items"], "SkorAkhir"), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(json["TDataSkor"]["Items"][1]["SkorButir"], "11-");
}

TEST(OlahStats, AnAnalysisThatFailsIsReportedAndTheOthersStillRun) {
    test::TempFolder folder;
    std::string text = test::ReadFile(Documents + "/example-pilihan-ganda/input.tav");
    // One subject: both groups are empty.
    text.replace(text.find("<JumItem>3</JumItem>"), 20, "<JumItem>1</JumItem>");
    text.replace(text.find("<IsNeedRecalc>0</IsNeedRecalc>"), 30,
                 "<IsNeedRecalc>-1</IsNeedRecalc>");
    test::WriteFile(folder.File("satu.tav"), text);
    const Outcome outcome = Stats({folder.File("satu.tav")});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out["TDataPembeda"],
              Json({{"error", "Maaf, daya pembeda tidak bisa dihitung karena jumlah subyek "
                              "kelompok = 0"}}));
    EXPECT_EQ(outcome.Out["TDataSkor"]["Items"].size(), 1u);
    EXPECT_FALSE(outcome.Out["TDataKesukaran"].contains("error"));
}

TEST(OlahStats, AnalysesAnEssayDocument) {
    const Outcome outcome = Stats({Documents + "/essay-twin/input.tur"});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const Json& json = outcome.Out;
    EXPECT_EQ(json["kind"], "uraian");
    EXPECT_EQ(json["TDataSkor"]["MaxSkor"], Json({10, 7, 20}));
    EXPECT_FALSE(json.contains("TDataPengecoh"));
    // Citra, the lower group, left every item blank: the group statistics and the discrimination
    // built on them cannot be computed; the difficulty and correlation can.
    EXPECT_TRUE(json["TDataUnggulAsor"].contains("error"));
    EXPECT_TRUE(json["TDataPembeda"].contains("error"));
    EXPECT_FALSE(json["TDataKesukaran"].contains("error")) << json["TDataKesukaran"];
    EXPECT_FALSE(json["TDataKorelasiButir"].contains("error"));
}

TEST(OlahStats, EssayScoresAreReadWithTheDecimalSeparatorGiven) {
    test::TempFolder folder;
    std::string text = test::ReadFile(Documents + "/essay-twin/input.tur");
    text.replace(text.find("<Jwb>8,#,15</Jwb>"), 17, "<Jwb>7.5,#,15</Jwb>");
    text.replace(text.find("<IsNeedRecalc>0</IsNeedRecalc>"), 30,
                 "<IsNeedRecalc>-1</IsNeedRecalc>");
    test::WriteFile(folder.File("desimal.tur"), text);

    const Outcome point = Stats({folder.File("desimal.tur"), "--decimal-separator", "."});
    ASSERT_EQ(point.Status, 0) << point.Err;
    EXPECT_DOUBLE_EQ(point.Out["TDataSkor"]["Items"][0]["SkorAkhir"].get<double>(), 37);
    EXPECT_DOUBLE_EQ(point.Out["TDataSkor"]["Items"][1]["SkorAkhir"].get<double>(), 22.5);

    const Outcome comma = Stats({folder.File("desimal.tur"), "--decimal-separator", ","});
    EXPECT_EQ(comma.Status, 1);
    EXPECT_EQ(comma.Err, "Berkas \"" + folder.File("desimal.tur") +
                             "\" tidak dapat diolah: Ada kesalahan di subyek dg nomor urut 1, "
                             "butir ke-1: \"7.5\" bukan bilangan (yang boleh: bilangan dengan "
                             "pemisah desimal \",\", atau * bila butir itu tidak diisi).\n");
    EXPECT_TRUE(comma.Out.is_null());
}

TEST(OlahStats, RefusesWhatItCannotDo) {
    test::TempFolder folder;
    std::string text = test::ReadFile(Documents + "/example-pilihan-ganda/input.tav");
    text.replace(text.find("<Kunci>abd</Kunci>"), 18, "<Kunci></Kunci>");
    text.replace(text.find("<IsNeedRecalc>0</IsNeedRecalc>"), 30,
                 "<IsNeedRecalc>-1</IsNeedRecalc>");
    test::WriteFile(folder.File("tanpa-kunci.tav"), text);
    const Outcome noKey = Stats({folder.File("tanpa-kunci.tav")});
    EXPECT_EQ(noKey.Status, 1);
    EXPECT_THAT(noKey.Err, HasSubstr("kunci belum diisi"));

    const Outcome badSeparator =
        Stats({Documents + "/essay-twin/input.tur", "--decimal-separator", "7"});
    EXPECT_EQ(badSeparator.Status, 1);
    EXPECT_THAT(badSeparator.Err, HasSubstr("Pemisah desimal \"7\" tidak dapat dipakai"));

    const Outcome missing = Stats({folder.File("hilang.tav")});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_THAT(missing.Err, HasSubstr("berkas tidak ditemukan"));
}

// What the stats command writes for the document, or the error it stops with.
std::string StreamedStats(Session& session) {
    std::ostringstream out;
    try {
        WriteStats(session, out);
    } catch (const TaviroError& error) {
        return std::string("error: ") + error.what();
    }
    return out.str();
}

// The text of the tree that ComputeStats builds, as the stats command wrote it before it streamed.
std::string TreeStats(Session& session) {
    try {
        return ComputeStats(session).dump(-1, ' ', false,
                                          nlohmann::ordered_json::error_handler_t::replace) +
               "\n";
    } catch (const TaviroError& error) {
        return std::string("error: ") + error.what();
    }
}

std::vector<std::filesystem::path> EveryGoodDocument() {
    std::vector<std::filesystem::path> documents = {
        std::filesystem::path(TAVIRO_EXAMPLES_DIR) / "contoh.tav",
        std::filesystem::path(TAVIRO_EXAMPLES_DIR) / "contoh.tur"};
    for (const char* folder : {"documents", "reports"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(test::FixturesDir() / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".tav" || extension == ".tur") {
                documents.push_back(entry.path());
            }
        }
    }
    return documents;
}

TEST(WriteStats, WritesTheTreeOfComputeStatsByteForByte) {
    for (const std::filesystem::path& document : EveryGoodDocument()) {
        for (const char separator : {'.', ','}) {
            SCOPED_TRACE(document.string() + " with '" + separator + "'");
            const AnalyzerKind kind = DocumentKind(document.string(), "");
            Session tree(kind);
            Session streamed(kind);
            for (Session* session : {&tree, &streamed}) {
                session->Global().DecimalSeparator = separator;
                session->OpenDocument(document.string());
            }
            EXPECT_EQ(StreamedStats(streamed), TreeStats(tree));
        }
    }
}

// Names typed under another code page, cut in the middle of a character, or holding what JSON
// escapes: the output stays JSON, every byte that is not UTF-8 shown as U+FFFD.
TEST(WriteStats, WritesNamesThatAreNotUtf8WithReplacementCharacters) {
    struct Case {
        std::string Name;
        std::string Shown;
    };
    // Shown: the name as JSON text.
    const std::vector<Case> cases = {
        {"Ani \xC0\xAF", R"(Ani \ufffd\ufffd)"},
        {"Ani \xFF", R"(Ani \ufffd)"},
        {"Ani \xE2\x82", R"(Ani \ufffd)"},
        {"\xC3 Ani", R"(\ufffd Ani)"},
        {"Ani &quot;\\ \x01\t", R"(Ani \"\\ \u0001\t)"},
        {"Bu Ni\xC3\xB1"
         "a",
         R"(Bu Ni\u00f1a)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        test::TempFolder folder;
        std::string text = test::ReadFile(Documents + "/example-pilihan-ganda/input.tav");
        text.replace(text.find("<Nama>Ani</Nama>"), 16, "<Nama>" + c.Name + "</Nama>");
        text.replace(text.find("<IsNeedRecalc>0</IsNeedRecalc>"), 30,
                     "<IsNeedRecalc>-1</IsNeedRecalc>");
        test::WriteFile(folder.File("nama.tav"), text);
        const Outcome outcome = Stats({folder.File("nama.tav")});
        ASSERT_EQ(outcome.Status, 0) << outcome.Err;
        const Json expected = Json::parse("\"" + c.Shown + "\"");
        bool found = false;
        for (const Json& subject : outcome.Out["TDataSkor"]["Items"]) {
            found = found || subject["Nama"] == expected;
        }
        EXPECT_TRUE(found) << outcome.Out["TDataSkor"]["Items"];
        EXPECT_EQ(outcome.Out["TDataReliabilitas"]["Items"][0]["Nama"], expected);
    }
}

// A test made up at random: answers right, wrong, blank and damaged (multiple choice), or whole
// and fractional scores and blanks (essay). Few items give many equal scores, so groups end in
// the middle of a run of ties.
void MakeUpTest(Session& session, int subjects, int items, unsigned seed) {
    std::mt19937 random(seed);
    TDataMentah& data = session.DataMentah();
    data.Clear();
    data.JumSubyek = subjects;
    data.JumButir = items;
    const bool essay = session.Kind() == AnalyzerKind::Uraian;
    data.JumPilihan = essay ? 0 : 4;
    for (int i = 0; i < items; ++i) {
        data.Kunci += essay ? (i > 0 ? ",10" : "10") : std::string(1, "abcd"[random() % 4]);
    }
    for (int s = 0; s < subjects; ++s) {
        TJawaban subject;
        subject.Nama = "Subyek " + std::to_string(s);
        subject.NoSubyek = std::to_string(s + 1);
        for (int i = 0; i < items; ++i) {
            const auto draw = static_cast<unsigned>(random() % 24);
            if (essay) {
                subject.Jwb += i > 0 ? "," : "";
                subject.Jwb += draw == 0 ? std::string("*")
                                         : std::to_string(draw % 11) + (draw % 3 == 0 ? ".5" : "");
                if (subject.Jwb.back() == '5' && draw % 11 == 10) {
                    subject.Jwb.resize(subject.Jwb.size() - 2);
                }
            } else {
                subject.Jwb += "abcdABCD*#x"[draw % 11];
            }
        }
        // A short answer string now and then: its missing end is blank.
        if (!essay && random() % 17 == 0) {
            subject.Jwb.resize(subject.Jwb.size() / 2);
        }
        data.AddJawaban(std::move(subject));
    }
    data.IsNeedRecalc = true;
}

TEST(WriteStats, ThreadedResultsEqualOneThreadBitForBit) {
    struct Case {
        AnalyzerKind Kind;
        int Subjects;
        int Items;
    };
    // One item: every score is one of a few, so nearly every subject ties with others, at the
    // group boundaries too, and the score order rests on the raw order.
    const std::vector<Case> cases = {
        {AnalyzerKind::PilihanGanda, 1001, 5}, {AnalyzerKind::PilihanGanda, 777, 13},
        {AnalyzerKind::PilihanGanda, 999, 1},  {AnalyzerKind::Uraian, 1001, 4},
        {AnalyzerKind::Uraian, 555, 9},        {AnalyzerKind::Uraian, 333, 1},
    };
    for (const Case& c : cases) {
        // Chunks of 37 subjects: even these small tests are split into many, and the groups end
        // inside a chunk.
        std::vector<std::string> results;
        for (const int threads : {1, 2, 3, 8}) {
            SCOPED_TRACE(std::to_string(c.Subjects) + " subjects, " + std::to_string(threads) +
                         " threads");
            Session session(c.Kind);
            session.DataSkor().Parallel = {threads, 37};
            MakeUpTest(session, c.Subjects, c.Items, static_cast<unsigned>(c.Subjects));
            results.push_back(StreamedStats(session));
            EXPECT_EQ(results.back(), results.front());
            EXPECT_EQ(results.back().find("error"), std::string::npos);
            // The further analysis and the score order are part of what must not differ.
            EXPECT_NE(results.back().find("\"TDataAnalisisLanjut\":{\"Alpha\""), std::string::npos);
            EXPECT_NE(results.back().find("\"IsUrutkanBerdSkor\":true"), std::string::npos);
        }
    }
}

TEST(OlahStats, ThreadsOption) {
    const std::string document = Documents + "/essay-twin/input.tur";
    const Outcome all = Stats({document});
    ASSERT_EQ(all.Status, 0) << all.Err;
    for (const char* threads : {"1", "2", "64"}) {
        const Outcome outcome = Stats({document, "--threads", threads});
        EXPECT_EQ(outcome.Status, 0) << threads << ": " << outcome.Err;
        EXPECT_EQ(outcome.Out, all.Out) << threads;
    }
    for (const char* threads : {"0", "-2", "dua", "1.5", "99999999999"}) {
        const Outcome outcome = Stats({document, "--threads", threads});
        EXPECT_EQ(outcome.Status, 1) << threads;
        EXPECT_THAT(outcome.Err, HasSubstr("Jumlah thread \"" + std::string(threads) +
                                           "\" tidak dapat dipakai: berikan bilangan bulat 1 "
                                           "atau lebih"));
    }
}

} // namespace
} // namespace taviro
