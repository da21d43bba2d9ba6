#pragma once

#include "core/analyzer_kind.h"

#include <string_view>

namespace taviro {

// What a document's "file_version" says about its content. Every decision that depends on the
// version asks here, so that a new version is one edit.

// The "file_version" that a save writes.
constexpr std::string_view CurrentFileVersion(AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? "4.0.2" : "2.0.1";
}

// The version a new, never saved document starts with. An essay document only takes the current
// version when it is saved.
constexpr std::string_view NewDocumentVersion(AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? "4.0.2" : "2.0.0";
}

// Whether the document stores item labels (NoButir) and subject numbers (NoSubyek): multiple
// choice from 4.0.2 on, essay always.
constexpr bool CarriesLabels(AnalyzerKind kind, std::string_view version) {
    return kind == AnalyzerKind::Uraian || version == "4.0.2";
}

// Whether the items are labelled with their numbers 1..n without storing the labels: multiple
// choice 4.0.1, which kept no labels of its own.
constexpr bool NumbersItems(AnalyzerKind kind, std::string_view version) {
    return kind == AnalyzerKind::PilihanGanda && version == "4.0.1";
}

// Whether the score list stores each essay item's highest and lowest score (MaxSkor, MinSkor).
constexpr bool CarriesScoreRange(AnalyzerKind kind, std::string_view version) {
    return kind == AnalyzerKind::Uraian && version == "2.0.1";
}

} // namespace taviro
