#pragma once

#include "core/progress.h"
#include "core/scoring/data_skor.h"

#include <optional>
#include <vector>

namespace taviro {

class TAnalButirSoal;
class TDataMentah;

// The scores as an operation found them (their records, order and marks, the raw data's rescoring
// mark), kept by an operation that may score or reorder them and may then be cancelled, to put
// them back: a report sorts the scores, and the document stores their order. Scores that a
// scoring will overwrite are copied whole; current ones, which a report only reorders, keep just
// their order and marks (a large cohort's scores are tens of megabytes). Nothing is kept when keep
// is false.
class ScoringUndo {
public:
    ScoringUndo(TDataSkor& scores, TDataMentah& data, TAnalButirSoal& analyses, bool keep);
    // Puts back what was kept; nothing when nothing was.
    void Restore();

private:
    TDataSkor& scores_;
    TDataMentah& data_;
    TAnalButirSoal& analyses_;
    std::optional<TDataSkor> before_;
    bool neededRescoring_ = false;
    // For current scores: each record's UrutanAwal in the order they stood, and the marks.
    std::optional<std::vector<int>> order_;
    bool sortedByScore_ = false;
    long double rata2_ = 0;
    long double sd_ = 0;
};

// TDataSkor::ScoreAll as a cancellable operation: when the user cancels (OperationCancelled), the
// scores, the raw data's rescoring mark and the analyses' stale marks are as they were before,
// so a document saved afterwards holds the scores it held. Errors are those of ScoreAll.
void ScoreAllWithProgress(TDataSkor& scores, TDataMentah& data, TAnalButirSoal& analyses,
                          char decimalSeparator, Progress& progress);

} // namespace taviro
