#pragma once

#include "core/analyzer_kind.h"
#include "core/scoring/data_skor.h"

#include <string>
#include <vector>

namespace taviro::test {

// Score lists made by hand, as a scoring would leave them, for the tests of what reads them.

// One subject of a score list.
struct ScoredSubject {
    std::string SkorButir;
    double SkorAkhir = 0;
    std::string NoSubyek{};
    std::string Nama{};
};

// "1", "2", ... for the items: the labels of a list that has none of its own.
std::vector<std::string> NumberedLabels(int jumButir);

// Subjects with only their result strings.
std::vector<ScoredSubject> ResultsOnly(const std::vector<std::string>& results);

// Subjects with the result strings, named "S1", "S2", ... and numbered from firstNumber on.
std::vector<ScoredSubject> NamedSubjects(const std::vector<std::string>& results, int firstNumber);

// The result strings given best first, put in the reverse (raw-data) order, so that a list only
// comes out in score order when it is sorted: the test scores fall by one from topScore down the
// given order, and subject i of the raw order is named "S<i+1>" and numbered i + 1.
std::vector<ScoredSubject> InRawOrder(const std::vector<std::string>& inScoreOrder,
                                      double topScore);

// Appends the subjects in raw-data order: each one's UrutanAwal is its position in the list.
void AddSubjects(TDataSkor& skor, const std::vector<ScoredSubject>& subjects);

// A score list of the kind with the items numbered 1 .. jumButir and the subjects in raw-data
// order.
TDataSkor SkorOfSubjects(AnalyzerKind kind, int jumButir,
                         const std::vector<ScoredSubject>& subjects);

// The same for subjects given by their result strings alone.
TDataSkor SkorOfResults(AnalyzerKind kind, int jumButir, const std::vector<std::string>& results);

} // namespace taviro::test
