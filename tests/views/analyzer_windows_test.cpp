#include "core/session.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "views/analyzer_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace taviro {
namespace {

std::string Example(AnalyzerKind kind) {
    return std::string(TAVIRO_EXAMPLES_DIR) +
           (kind == AnalyzerKind::PilihanGanda ? "/contoh.tav" : "/contoh.tur");
}

// A part of the whole report that cannot be computed stands under this heading, so it must be the
// heading the part's own report has.
TEST(AnalyzerWindows, EveryReportStartsWithTheHeadingItsFailureWouldShow) {
    for (const AnalyzerKind kind : test::BothKinds()) {
        SCOPED_TRACE(test::KindName(kind));
        Session session(kind);
        session.OpenDocument(Example(kind));
        test::FakeUserInterface ui;
        AnalyzerWindows windows(session, ui);
        windows.BuildWholeReport();
        for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
            if (entry.Info->In(kind).Report != ReportPart::Body) {
                continue;
            }
            entry.Logic->PrintReport(true);
            ASSERT_GE(windows.Preview.MCetak.size(), 2u);
            const std::string heading = entry.Logic->ReportHeading();
            EXPECT_EQ(windows.Preview.MCetak[0], heading);
            EXPECT_EQ(windows.Preview.MCetak[1].find_first_not_of('='), std::string::npos);
        }
    }
}

TEST(AnalyzerWindows, KeepingOnGivesTheSameReportWhenNothingFails) {
    for (const AnalyzerKind kind : test::BothKinds()) {
        SCOPED_TRACE(test::KindName(kind));
        Session first(kind);
        first.OpenDocument(Example(kind));
        Session second(kind);
        second.OpenDocument(Example(kind));
        test::FakeUserInterface ui;
        AnalyzerWindows stopping(first, ui);
        AnalyzerWindows keepingOn(second, ui);
        stopping.BuildWholeReport();
        EXPECT_TRUE(keepingOn.BuildWholeReportKeepingOn().empty());
        EXPECT_EQ(keepingOn.Preview.MCetak, stopping.Preview.MCetak);
    }
}

// Written in slices, the report is the kept report line for line, the part that cannot be
// computed included, and the preview holds none of it; no slice is larger than asked for.
TEST(AnalyzerWindows, WritingInSlicesGivesTheKeptReportLineForLine) {
    struct Case {
        AnalyzerKind Kind;
        bool WithFailingPart;
    };
    for (const Case& c :
         {Case{AnalyzerKind::PilihanGanda, false}, Case{AnalyzerKind::PilihanGanda, true},
          Case{AnalyzerKind::Uraian, false}}) {
        for (const std::size_t every :
             {std::size_t{1}, std::size_t{7}, std::size_t{100}, AnalyzerWindows::LinesPerSlice}) {
            SCOPED_TRACE(std::string(test::KindName(c.Kind)) +
                         (c.WithFailingPart ? " gagal " : " ") + std::to_string(every));
            const auto open = [&c](Session& session) {
                session.OpenDocument(Example(c.Kind));
                if (c.WithFailingPart) {
                    // More options than letters: the distractors cannot be counted.
                    session.DataMentah().JumPilihan = 27;
                }
            };
            Session first(c.Kind);
            open(first);
            Session second(c.Kind);
            open(second);
            test::FakeUserInterface ui;
            AnalyzerWindows kept(first, ui);
            AnalyzerWindows written(second, ui);
            const std::vector<std::string> keptFailed = kept.BuildWholeReportKeepingOn();
            EXPECT_EQ(keptFailed.empty(), !c.WithFailingPart);

            std::vector<std::string> lines;
            std::size_t largest = 0;
            const std::vector<std::string> failed = written.WriteWholeReportKeepingOn(
                [&](const MemoLines& slice) {
                    largest = std::max(largest, slice.size());
                    lines.insert(lines.end(), slice.begin(), slice.end());
                },
                every);
            EXPECT_EQ(failed, keptFailed);
            EXPECT_EQ(kept.Preview.MCetak, lines);
            EXPECT_TRUE(written.Preview.MCetak.empty());
            EXPECT_LE(largest, every);
        }
    }
}

} // namespace
} // namespace taviro
