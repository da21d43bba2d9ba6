#pragma once

#include "core/analysis/analysis.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace taviro {

class Session;

// One kind of analysis as a session creates it: the analyzers it exists in and how to make it
// from the session's data (and, where it builds on one, from an analysis made before it).
struct AnalysisType {
    std::string_view Name;
    AnalyzerKinds Kinds;
    std::function<std::unique_ptr<TDataHitung>(Session&)> Create;
};

// Every analysis of the program in the order of "Olah Semua Otomatis"; a session keeps those of
// its kind in this order, and `taviro-olah stats`, the whole report and the fuzz driver walk it.
const std::vector<AnalysisType>& StandardAnalyses();

} // namespace taviro
