#include "core/document/file_version.h"

#include <gtest/gtest.h>

#include <string>

namespace taviro {
namespace {

struct VersionCase {
    AnalyzerKind Kind;
    std::string Version;
    bool Labels;
    bool Numbers;
    bool ScoreRange;
};

// Every version either analyzer has written, the other analyzer's versions, and none at all (a
// document without the attribute).
const VersionCase VersionCases[] = {
    {AnalyzerKind::PilihanGanda, "4.0.2", true, false, false},
    {AnalyzerKind::PilihanGanda, "4.0.1", false, true, false},
    {AnalyzerKind::PilihanGanda, "4.0.0", false, false, false},
    {AnalyzerKind::PilihanGanda, "2.0.1", false, false, false},
    {AnalyzerKind::PilihanGanda, "", false, false, false},
    {AnalyzerKind::Uraian, "2.0.1", true, false, true},
    {AnalyzerKind::Uraian, "2.0.0", true, false, false},
    {AnalyzerKind::Uraian, "4.0.2", true, false, false},
    {AnalyzerKind::Uraian, "4.0.1", true, false, false},
    {AnalyzerKind::Uraian, "", true, false, false},
};

TEST(FileVersion, WhatEachVersionStores) {
    for (const VersionCase& c : VersionCases) {
        SCOPED_TRACE((c.Kind == AnalyzerKind::PilihanGanda ? "pilihan ganda " : "uraian ") +
                     c.Version);
        EXPECT_EQ(CarriesLabels(c.Kind, c.Version), c.Labels);
        EXPECT_EQ(NumbersItems(c.Kind, c.Version), c.Numbers);
        EXPECT_EQ(CarriesScoreRange(c.Kind, c.Version), c.ScoreRange);
    }
}

// A save writes the newest version, which stores everything; a new essay document starts at the
// version before it until it is saved.
TEST(FileVersion, NewAndSavedDocuments) {
    EXPECT_EQ(CurrentFileVersion(AnalyzerKind::PilihanGanda), "4.0.2");
    EXPECT_EQ(CurrentFileVersion(AnalyzerKind::Uraian), "2.0.1");
    EXPECT_EQ(NewDocumentVersion(AnalyzerKind::PilihanGanda), "4.0.2");
    EXPECT_EQ(NewDocumentVersion(AnalyzerKind::Uraian), "2.0.0");
    for (const AnalyzerKind kind : {AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian}) {
        EXPECT_TRUE(CarriesLabels(kind, CurrentFileVersion(kind)));
        EXPECT_TRUE(CarriesLabels(kind, NewDocumentVersion(kind)));
        EXPECT_EQ(CarriesScoreRange(kind, CurrentFileVersion(kind)), kind == AnalyzerKind::Uraian);
    }
}

} // namespace
} // namespace taviro
