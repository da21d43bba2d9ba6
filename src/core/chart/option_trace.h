#pragma once

#include "core/document/data_mentah.h"
#include "core/scoring/data_skor.h"

#include <string>
#include <vector>

namespace taviro {

// The subjects of a score list in five groups of equal size (sizes differ by one at most when
// the count does not divide), lowest scores first.
struct ScoreGroups {
    static constexpr int Count = 5;
    // Positions in the score list, lowest group first; within the score order of the upper and
    // lower groups: score descending, ties by raw-data position.
    std::vector<std::vector<int>> Members;
    // "Kel. 1 (rendah)" .. "Kel. 5 (tinggi)".
    static std::string Label(int group);
};

// The positions of the score list in score order (score descending, ties by the raw-data
// position), without reordering the list itself.
std::vector<int> ScoreOrder(const TDataSkor& skor);
// The five groups of that order.
ScoreGroups FormScoreGroups(const TDataSkor& skor);

// The option trace of one item: per group, multiple choice the share choosing each option and
// leaving it blank, an essay the mean item score against the ideal score.
struct OptionTrace {
    int Item = 0;
    bool Essay = false;
    // Multiple choice: "A", "B", ... then "Kosong"; Shares[category][group], each group's shares
    // summing to 1 (a group without subjects has all shares 0).
    std::vector<std::string> Categories;
    std::vector<std::vector<double>> Shares;
    // The key's category, -1 when the key holds no option at the item.
    int KeyCategory = -1;
    // Essay: the mean item score of each group (blank counts 0) and the item's ideal score.
    std::vector<double> MeanScores;
    double IdealScore = 0;
    // Subjects in each group.
    std::vector<int> GroupSizes;
};

// The traces of every item of the score list in one pass over the subjects. Multiple choice reads
// the raw answers of each scored subject (an answer that is no option letter counts as blank) and
// the key the subjects were scored with; essays read the item scores with the separator.
std::vector<OptionTrace> ComputeOptionTraces(const TDataMentah& mentah, const TDataSkor& skor,
                                             char decimalSeparator);

} // namespace taviro
