#include "core/scoring/score_with_progress.h"

#include "core/analysis/anal_butir_soal.h"
#include "core/document/data_mentah.h"

namespace taviro {

ScoringUndo::ScoringUndo(TDataSkor& scores, TDataMentah& data, TAnalButirSoal& analyses, bool keep)
    : scores_(scores), data_(data), analyses_(analyses), neededRescoring_(data.IsNeedRecalc) {
    if (!keep) {
        return;
    }
    if (neededRescoring_) {
        before_.emplace(scores);
        return;
    }
    order_.emplace();
    order_->reserve(scores.Items.size());
    for (const TItemSkor& item : scores.Items) {
        order_->push_back(item.UrutanAwal);
    }
    sortedByScore_ = scores.IsUrutkanBerdSkor;
    rata2_ = scores.Rata2;
    sd_ = scores.SD;
}

namespace {

// Puts the records in the order of the UrutanAwal list, when it names each record once; else the
// records stay as they are.
void Reorder(std::vector<TItemSkor>& items, const std::vector<int>& order) {
    const std::size_t count = items.size();
    if (order.size() != count) {
        return;
    }
    std::vector<std::size_t> at(count, count);
    for (std::size_t i = 0; i < count; ++i) {
        const int original = items[i].UrutanAwal;
        if (original < 0 || static_cast<std::size_t>(original) >= count ||
            at[static_cast<std::size_t>(original)] != count) {
            return;
        }
        at[static_cast<std::size_t>(original)] = i;
    }
    std::vector<TItemSkor> reordered;
    reordered.reserve(count);
    for (const int original : order) {
        if (original < 0 || static_cast<std::size_t>(original) >= count ||
            at[static_cast<std::size_t>(original)] == count) {
            return;
        }
    }
    for (const int original : order) {
        reordered.push_back(std::move(items[at[static_cast<std::size_t>(original)]]));
    }
    items = std::move(reordered);
}

} // namespace

void ScoringUndo::Restore() {
    if (order_) {
        Reorder(scores_.Items, *order_);
        scores_.IsUrutkanBerdSkor = sortedByScore_;
        scores_.Rata2 = rata2_;
        scores_.SD = sd_;
        order_.reset();
        return;
    }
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
