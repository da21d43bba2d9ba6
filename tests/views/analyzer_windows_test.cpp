#include "core/session.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "views/analyzer_windows.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace taviro
