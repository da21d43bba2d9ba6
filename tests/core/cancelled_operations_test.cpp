// A long operation that the user cancels at any of its cancellation points leaves the open
// document exactly as it was: the document that would be saved is byte for byte the same.
#include "core/analysis/analysis.h"
#include "core/scoring/score_with_progress.h"
#include "core/session.h"
#include "support/analyzer_kinds.h"
#include "support/scripted_progress.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace taviro {
namespace {

using test::BothKinds;
using test::ScriptedProgress;

std::string Example(AnalyzerKind kind) {
    return std::string(TAVIRO_EXAMPLES_DIR) +
           (kind == AnalyzerKind::PilihanGanda ? "/contoh.tav" : "/contoh.tur");
}

// What the session would save now, with the marks that decide what is computed next.
struct Snapshot {
    std::string Document;
    std::string FileName;
    bool NeedRescoring;
    std::vector<bool> StaleAnalyses;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Session& session, const test::TempFolder& folder) {
    const std::string path = folder.File("salinan");
    session.dmSave().Engine.WriteCopy(path);
    Snapshot snapshot{
        test::ReadFile(path), session.Global().FileName, session.DataMentah().IsNeedRecalc, {}};
    for (const TDataHitung* analysis : session.Analyses()) {
        snapshot.StaleAnalyses.push_back(analysis->NeedRecalc);
    }
    return snapshot;
}

struct Operation {
    const char* Name;
    // Brings the session to where the operation starts.
    std::function<void(Session&)> Prepare;
    std::function<void(Session&, Progress&)> Run;
};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"opening over a new document", [](Session& session) { session.NewDocument(3, 4, 5); },
         [](Session& session, Progress& progress) {
             session.OpenDocument(Example(session.Kind()), progress);
         }},
        {"opening over another document",
         [](Session& session) {
             session.OpenDocument(Example(session.Kind()));
             session.DataSkor().ScoreAll(session.DataMentah(), session.AnalButirSoal(), '.');
             session.DataMentah().Clear();
         },
         [](Session& session, Progress& progress) {
             session.OpenDocument(Example(session.Kind()), progress);
         }},
        {"scoring the opened document",
         [](Session& session) {
             session.OpenDocument(Example(session.Kind()));
             session.DataMentah().IsNeedRecalc = true;
         },
         [](Session& session, Progress& progress) {
             ScoreAllWithProgress(session.DataSkor(), session.DataMentah(), session.AnalButirSoal(),
                                  '.', progress);
         }},
    };
    return operations;
}

TEST(CancelledOperations, LeaveTheDocumentAsItWasAtEveryCancellationPoint) {
    for (const AnalyzerKind kind : BothKinds()) {
        for (const Operation& operation : Operations()) {
            SCOPED_TRACE(std::string(test::KindName(kind)) + ", " + operation.Name);
            // The operation's cancellation points, counted on a run that is not cancelled.
            int points = 0;
            {
                Session session(kind);
                operation.Prepare(session);
                ScriptedProgress progress;
                operation.Run(session, progress);
                points = progress.Steps;
                EXPECT_FALSE(progress.Stages.empty());
            }
            ASSERT_GT(points, 0);
            for (int cancelAt = 1; cancelAt <= points; ++cancelAt) {
                SCOPED_TRACE("cancelled at step " + std::to_string(cancelAt));
                test::TempFolder folder;
                Session session(kind);
                operation.Prepare(session);
                const Snapshot before = Take(session, folder);
                ScriptedProgress progress(cancelAt);
                EXPECT_THROW(operation.Run(session, progress), OperationCancelled);
                EXPECT_TRUE(Take(session, folder) == before);
            }
        }
    }
}

// Not cancelled, the operations do what they do without a progress.
TEST(CancelledOperations, AProgressThatIsNotCancelledChangesNothingOfTheResult) {
    for (const AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(test::KindName(kind));
        test::TempFolder folder;
        Session plain(kind);
        plain.OpenDocument(Example(kind));
        plain.DataSkor().ScoreAll(plain.DataMentah(), plain.AnalButirSoal(), '.');
        Session reported(kind);
        ScriptedProgress progress;
        reported.OpenDocument(Example(kind), progress);
        ScoreAllWithProgress(reported.DataSkor(), reported.DataMentah(), reported.AnalButirSoal(),
                             '.', progress);
        EXPECT_TRUE(Take(reported, folder) == Take(plain, folder));
        EXPECT_FALSE(reported.DataMentah().IsNeedRecalc);
    }
}

} // namespace
} // namespace taviro
