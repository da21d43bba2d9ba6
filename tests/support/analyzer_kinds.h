#pragma once

#include "core/analyzer_kind.h"
#include "support/test_files.h"

#include <string>
#include <vector>

namespace taviro::test {

inline std::vector<AnalyzerKind> BothKinds() {
    return {AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian};
}

// The analyzer's name in a test's trace.
inline const char* KindName(AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? "pilihan ganda" : "uraian";
}

// A small document of the analyzer's kind from the fixtures.
inline std::string ExampleDocument(AnalyzerKind kind) {
    const std::filesystem::path documents = FixturesDir() / "documents";
    return kind == AnalyzerKind::PilihanGanda
               ? (documents / "example-pilihan-ganda" / "input.tav").string()
               : (documents / "essay-twin" / "input.tur").string();
}

} // namespace taviro::test
