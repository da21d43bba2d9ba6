#include "core/analysis/data_pembeda.h"
#include "core/analysis/data_pembeda_uraian.h"
#include "core/document/data_mentah.h"
#include "core/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

std::vector<std::string> Names(const Session& session) {
    std::vector<std::string> names;
    for (const TDataHitung* analysis : session.Analyses()) {
        names.emplace_back(analysis->Name());
    }
    return names;
}

struct KindCase {
    AnalyzerKind Kind;
    std::vector<std::string> Analyses;
};

class SessionAnalyses : public testing::TestWithParam<KindCase> {};

TEST_P(SessionAnalyses, AreThoseOfTheKindInTheOrderOfTheWholeAnalysis) {
    const Session session(GetParam().Kind);
    EXPECT_EQ(Names(session), GetParam().Analyses);
    // The coordinator marks exactly these stale.
    Session mutableSession(GetParam().Kind);
    EXPECT_EQ(mutableSession.AnalButirSoal().Analyses.size(), GetParam().Analyses.size());
}

TEST_P(SessionAnalyses, OnlyTheStoredObjectsTakePartInSavingAndLoading) {
    Session session(GetParam().Kind);
    const std::vector<TData*>& stored = session.dmSave().Engine.DataList;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], static_cast<TData*>(&session.DataMentah()));
    EXPECT_EQ(stored[1], static_cast<TData*>(&session.DataSkor()));
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, SessionAnalyses,
    testing::Values(KindCase{AnalyzerKind::PilihanGanda,
                             {"TDataReliabilitas", "TDataPembeda", "TDataKesukaran",
                              "TDataKorelasiButir", "TDataPengecoh", "TDataAnalisisLanjut"}},
                    KindCase{AnalyzerKind::Uraian,
                             {"TDataReliabilitas", "TDataUnggulAsor", "TDataPembeda",
                              "TDataKesukaran", "TDataKorelasiButir", "TDataAnalisisLanjut"}}),
    [](const testing::TestParamInfo<KindCase>& kindCase) {
        return kindCase.param.Kind == AnalyzerKind::PilihanGanda ? std::string("PilihanGanda")
                                                                 : std::string("Uraian");
    });

TEST(SessionAnalyses, ByNameFindTheVariantOfTheKind) {
    Session pilihanGanda(AnalyzerKind::PilihanGanda);
    Session uraian(AnalyzerKind::Uraian);
    EXPECT_EQ(pilihanGanda.FindNamed("TDataPembeda"), pilihanGanda.Pembeda());
    EXPECT_EQ(uraian.FindNamed("TDataPembeda"), uraian.PembedaUraian());
    EXPECT_EQ(uraian.Pembeda(), nullptr);
    EXPECT_EQ(pilihanGanda.FindNamed("TDataUnggulAsor"), nullptr);
    EXPECT_EQ(pilihanGanda.FindNamed("TidakAda"), nullptr);
}

// The thread count is the user's setting for the session (taviro-olah --threads): a new or an
// imported document, which start from a fresh score list, keep it.
TEST(Session, NewDocumentsKeepTheThreadSetting) {
    Session session(AnalyzerKind::PilihanGanda);
    session.DataSkor().Parallel = {3, 37};
    session.NewDocument(5, 4, 4);
    EXPECT_EQ(session.DataSkor().Parallel.Threads, 3);
    EXPECT_EQ(session.DataSkor().Parallel.ChunkSize, 37u);
    TDataMentah imported(AnalyzerKind::PilihanGanda);
    imported.JumSubyek = 1;
    imported.JumButir = 2;
    imported.JumPilihan = 4;
    session.NewImportedDocument(std::move(imported));
    EXPECT_EQ(session.DataSkor().Parallel.Threads, 3);
    EXPECT_EQ(session.DataSkor().Parallel.ChunkSize, 37u);
}

} // namespace
} // namespace taviro
