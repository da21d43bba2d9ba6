#include "core/scoring/score_with_progress.h"

#include "core/analysis/anal_butir_soal.h"
#include "core/document/data_mentah.h"

namespace taviro {

ScoringUndo::ScoringUndo(TDataSkor& scores, TDataMentah& data, TAnalButirSoal& analyses, bool keep)
    : scores_(scores), data_(data), analyses_(analyses), neededRescoring_(data.IsNeedRecalc) {
    if (keep) {
        before_.emplace(scores);
    }
}

void ScoringUndo::Restore() {
    if (!before_) {
        return;
    }
    scores_ = std::move(*before_);
    before_.reset();
    data_.IsNeedRecalc = neededRescoring_;
    // Results computed from the scores that were taken back are stale again.
    if (neededRescoring_) {
        analyses_.MarkAllForRecalc(true);
    }
}

void ScoreAllWithProgress(TDataSkor& scores, TDataMentah& data, TAnalButirSoal& analyses,
                          char decimalSeparator, Progress& progress) {
    if (!data.IsNeedRecalc) {
        return;
    }
    progress.Stage("Menyekor data", 1);
    progress.Step(0);
    // The scoring overwrites the records in place, for speed, so a cancellation that comes during
    // it puts back a copy, made only when a cancellation can come at all.
    ScoringUndo undo(scores, data, analyses, progress.MayCancel());
    scores.ScoreAll(data, analyses, decimalSeparator);
    try {
        progress.Step(1);
    } catch (const OperationCancelled&) {
        undo.Restore();
        throw;
    }
}

} // namespace taviro
