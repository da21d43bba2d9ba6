#include "views/typeset_report.h"

#include "core/session.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "views/analyzer_windows.h"
#include "views/grafik.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

std::string Example(AnalyzerKind kind) {
    return std::string(TAVIRO_EXAMPLES_DIR) +
           (kind == AnalyzerKind::PilihanGanda ? "/contoh.tav" : "/contoh.tur");
}

struct Analyzer {
    explicit Analyzer(AnalyzerKind kind) : session(kind) {}
    Session session;
    test::FakeUserInterface ui;
    AnalyzerWindows windows{session, ui};
    TFGrafik grafik{session};
};

// A document of the given size whose subject i answers the first i % items items right.
void FillDocument(Session& session, int subjects, int items) {
    session.NewDocument(subjects, items, 4);
    TDataMentah& mentah = session.DataMentah();
    mentah.Kunci = std::string(static_cast<std::size_t>(items), 'a');
    for (int s = 0; s < subjects; ++s) {
        const int right = s % (items + 1);
        TJawaban jawaban;
        jawaban.Jwb = std::string(static_cast<std::size_t>(right), 'a') +
                      std::string(static_cast<std::size_t>(items - right), 'b');
        mentah.AddJawaban(jawaban);
    }
}

TEST(TypesetReportTest, HoldsEveryReportedWindowInTheOrderOfTheWholeReport) {
    for (AnalyzerKind kind : test::BothKinds()) {
        SCOPED_TRACE(test::KindName(kind));
        Analyzer analyzer(kind);
        analyzer.session.OpenDocument(Example(kind));
        analyzer.session.Global().FileName = "/sekolah/ujian/contoh.tav";
        analyzer.windows.Preview.MCetak = {"isi pratinjau"};
        const TypesetReport report =
            BuildTypesetReport(analyzer.windows, analyzer.grafik, false, "1 Januari 2027");
        std::vector<std::string> headings;
        for (const AnalyzerWindows::Entry& entry : analyzer.windows.Entries()) {
            if (entry.Info->In(kind).Report != ReportPart::None) {
                headings.push_back(entry.Logic->ReportHeading());
            }
        }
        std::vector<std::string> sections;
        for (const TypesetSection& section : report.Sections) {
            sections.push_back(section.Heading);
            EXPECT_FALSE(section.Failed);
            EXPECT_TRUE(section.Remark.empty()) << section.Remark;
            EXPECT_FALSE(section.Tables.empty()) << section.Heading;
            for (const TypesetTable& table : section.Tables) {
                EXPECT_GT(table.Window->Grid(table.Grid).RowCount(), 1) << section.Heading;
            }
        }
        EXPECT_EQ(sections, headings);
        EXPECT_TRUE(report.Failed.empty());
        EXPECT_TRUE(report.HasCharts);
        EXPECT_EQ(report.TraceItems, analyzer.grafik.ItemsToReview());
        const TDataSkor& skor = analyzer.session.DataSkor();
        const std::vector<std::pair<std::string, std::string>> title = {
            {"Dokumen", "contoh.tav"},
            {"Jenis", kind == AnalyzerKind::PilihanGanda ? "Pilihan Ganda" : "Uraian"},
            {"Tanggal", "1 Januari 2027"},
            {"Jumlah subyek", std::to_string(skor.Count())},
            {"Jumlah butir", std::to_string(skor.JumButir)}};
        EXPECT_EQ(report.TitleBlock, title);
        // The preview keeps what it showed.
        EXPECT_EQ(analyzer.windows.Preview.MCetak, std::vector<std::string>{"isi pratinjau"});
    }
}

TEST(TypesetReportTest, SubjectListsBeyondTwoThousandOnlyWhenAskedFor) {
    struct Case {
        int Subjects;
        bool Asked;
        bool Listed;
    };
    const std::vector<Case> cases = {
        {TypesetReport::MaxListedSubjects, false, true},
        {TypesetReport::MaxListedSubjects + 1, false, false},
        {TypesetReport::MaxListedSubjects + 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Subjects << (c.Asked ? " asked" : ""));
        EXPECT_EQ(ListsSubjects(c.Subjects, c.Asked), c.Listed);
        Analyzer analyzer(AnalyzerKind::PilihanGanda);
        FillDocument(analyzer.session, c.Subjects, 5);
        const TypesetReport report =
            BuildTypesetReport(analyzer.windows, analyzer.grafik, c.Asked, "hari ini");
        for (const TypesetSection& section : report.Sections) {
            const bool subjectList = section.Heading == "SKOR DATA DIBOBOT" ||
                                     section.Heading == "RELIABILITAS TES" ||
                                     section.Heading == "KELOMPOK UNGGUL & ASOR";
            if (!subjectList || c.Listed) {
                EXPECT_FALSE(section.Tables.empty()) << section.Heading;
                continue;
            }
            // The figures stay; the list gives way to a remark that tells how to get it.
            EXPECT_TRUE(section.Tables.empty()) << section.Heading;
            EXPECT_NE(section.Remark.find(std::to_string(c.Subjects)), std::string::npos);
            EXPECT_NE(section.Remark.find("--subjects"), std::string::npos);
            EXPECT_FALSE(section.Values.empty() && section.Heading != "KELOMPOK UNGGUL & ASOR")
                << section.Heading;
        }
    }
}

TEST(TypesetReportTest, PartThatCannotBeComputedShowsItsProblemAndTheOthersFollow) {
    Analyzer analyzer(AnalyzerKind::PilihanGanda);
    FillDocument(analyzer.session, 6, 4);
    // An item label that is no number stops the item analyses, not the scores.
    analyzer.session.DataMentah().NoButir = {"1", "2", "x", "4"};
    analyzer.session.DataMentah().IsNeedRecalc = true;
    const TypesetReport report =
        BuildTypesetReport(analyzer.windows, analyzer.grafik, false, "hari ini");
    EXPECT_FALSE(report.Failed.empty());
    int failed = 0;
    int shown = 0;
    for (const TypesetSection& section : report.Sections) {
        if (section.Failed) {
            ++failed;
            EXPECT_FALSE(section.Remark.empty());
            EXPECT_TRUE(section.Tables.empty());
        } else {
            ++shown;
        }
    }
    EXPECT_EQ(failed, static_cast<int>(report.Failed.size()));
    EXPECT_GT(shown, 0);
    EXPECT_FALSE(report.HasCharts);
    EXPECT_FALSE(report.ChartProblem.empty());
}

TEST(TypesetReportTest, NumbersAreToldFromOtherCells) {
    struct Case {
        std::string Text;
        bool Number;
    };
    const std::vector<Case> cases = {
        {"12", true},     {"  -0.565", true}, {"72,73 ", true}, {"NAN", true}, {"  NAN", true},
        {"+3", true},     {"", false},        {"   ", false},   {"-", false},  {"23**", false},
        {"1.2.3", false}, {"Sedang", false},  {"12 a", false},  {".", false},  {"1e5", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberText(c.Text), c.Number) << '"' << c.Text << '"';
    }
}

TEST(TypesetReportTest, TodayIsWrittenInIndonesian) {
    const std::string today = TodayText();
    const std::vector<std::string> months = {"Januari",   "Februari", "Maret",    "April",
                                             "Mei",       "Juni",     "Juli",     "Agustus",
                                             "September", "Oktober",  "November", "Desember"};
    bool found = false;
    for (const std::string& month : months) {
        found = found || today.find(" " + month + " ") != std::string::npos;
    }
    EXPECT_TRUE(found) << today;
}

} // namespace
} // namespace taviro
