#include "support/builders.h"

namespace taviro::test {

std::vector<std::string> NumberedLabels(int jumButir) {
    std::vector<std::string> labels;
    for (int i = 1; i <= jumButir; ++i) {
        labels.push_back(std::to_string(i));
    }
    return labels;
}

std::vector<ScoredSubject> ResultsOnly(const std::vector<std::string>& results) {
    std::vector<ScoredSubject> subjects;
    for (const std::string& result : results) {
        subjects.push_back({result});
    }
    return subjects;
}

std::vector<ScoredSubject> NamedSubjects(const std::vector<std::string>& results, int firstNumber) {
    std::vector<ScoredSubject> subjects;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const int position = static_cast<int>(i);
        subjects.push_back({results[i], 0, std::to_string(firstNumber + position),
                            "S" + std::to_string(position + 1)});
    }
    return subjects;
}

std::vector<ScoredSubject> InRawOrder(const std::vector<std::string>& inScoreOrder,
                                      double topScore) {
    std::vector<ScoredSubject> subjects;
    const int count = static_cast<int>(inScoreOrder.size());
    for (int i = 0; i < count; ++i) {
        const int place = count - 1 - i;
        subjects.push_back({inScoreOrder[static_cast<std::size_t>(place)], topScore - place,
                            std::to_string(i + 1), "S" + std::to_string(i + 1)});
    }
    return subjects;
}

void AddSubjects(TDataSkor& skor, const std::vector<ScoredSubject>& subjects) {
    for (const ScoredSubject& subject : subjects) {
        TItemSkor item;
        item.UrutanAwal = skor.Count();
        item.NoSubyek = subject.NoSubyek;
        item.Nama = subject.Nama;
        item.SkorButir = subject.SkorButir;
        item.SkorAkhir = subject.SkorAkhir;
        skor.Add(item);
    }
}

TDataSkor SkorOfSubjects(AnalyzerKind kind, int jumButir,
                         const std::vector<ScoredSubject>& subjects) {
    TDataSkor skor(kind);
    skor.JumButir = jumButir;
    skor.NoButir = NumberedLabels(jumButir);
    AddSubjects(skor, subjects);
    return skor;
}

TDataSkor SkorOfResults(AnalyzerKind kind, int jumButir, const std::vector<std::string>& results) {
    return SkorOfSubjects(kind, jumButir, ResultsOnly(results));
}

} // namespace taviro::test
