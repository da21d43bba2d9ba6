#pragma once

#include "core/analyzer_kind.h"
#include "core/text/json_stream.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace taviro {

class TDataMentah;
class TDataSkor;

// What an analysis computes from: the open document's raw data and scores, and the decimal
// separator with which typed essay scores are read ('.' is always accepted as well).
struct AnalysisContext {
    const TDataMentah& DataMentah;
    TDataSkor& DataSkor;
    char DecimalSeparator = '.';
};

// The one interface of every computed analysis. Results are computed lazily, and the two flags
// tell whether the result is stale and whether the window that shows it must refill. Nothing of
// an analysis is stored in the document: it is always recomputed from the scores.
class TDataHitung {
public:
    TDataHitung() = default;
    TDataHitung(const TDataHitung&) = default;
    TDataHitung& operator=(const TDataHitung&) = default;
    virtual ~TDataHitung() = default;

    bool NeedRecalc = true;
    bool NeedRefresh = true;

    // Stores the value in NeedRecalc; a stale result also makes its window stale. It never
    // clears NeedRefresh: only the window that shows the result does.
    void SetNeedRecalc(bool value) {
        NeedRecalc = value;
        if (value) {
            NeedRefresh = true;
        }
    }

    // The analysis's name: its key in `taviro-olah stats`. Both kinds' variants of one analysis
    // share it, so that a reader of the output need not know the kind.
    virtual std::string_view Name() const = 0;
    // Returns the analysis to its empty state.
    virtual void Clear() = 0;
    // Computes the results from the context and clears NeedRecalc. An analysis that cannot be
    // computed throws a TaviroError with its message; NeedRecalc then stays set.
    virtual void Compute(const AnalysisContext& context) = 0;
    // The results with full precision; an undefined statistic is null.
    virtual nlohmann::ordered_json Json() const = 0;
    // Writes what Json() gives, byte for byte. An analysis with a record per subject writes it
    // piece by piece instead of building the tree of a million records first.
    virtual void WriteJson(JsonStream& out) const { out.Value(Json()); }
    // Appends the analysis's part of the whole report, computing it first when it is stale. An
    // analysis that a result window shows leaves its report to the window, whose report formats
    // the grid the user sees, and appends nothing here.
    virtual void Report(const AnalysisContext& context, std::vector<std::string>& lines) {
        (void)context;
        (void)lines;
    }
};

// Which analyzers an analysis exists in.
struct AnalyzerKinds {
    bool PilihanGanda = false;
    bool Uraian = false;

    static constexpr AnalyzerKinds Both() { return {true, true}; }
    static constexpr AnalyzerKinds Only(AnalyzerKind kind) {
        return {kind == AnalyzerKind::PilihanGanda, kind == AnalyzerKind::Uraian};
    }
    constexpr bool Contains(AnalyzerKind kind) const {
        return kind == AnalyzerKind::PilihanGanda ? PilihanGanda : Uraian;
    }
};

// Fills a JSON array with one object per result record.
template <typename Records, typename Fill>
nlohmann::ordered_json ItemsJson(const Records& records, Fill fill) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& record : records) {
        nlohmann::ordered_json item;
        fill(record, item);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace taviro
