#pragma once

#include "core/scoring/data_skor.h"

#include <cstddef>
#include <vector>

namespace taviro {

class TDataMentah;

__extension__ using Int128 = __int128;

// The sums from which every statistic of TDataAnalisisLanjut is derived, over some of the
// subjects. A subject whose item scores and test score are all whole numbers (every multiple
// choice subject with a whole SkorAkhir) goes into the integer part, which is exact whatever
// the order of addition; any other subject goes into the extended-precision part. The sums of a
// range of subjects are built on their own and merged in a fixed order, so that the result does
// not depend on how the subjects were split.
struct LanjutSums {
    // Per item the sums of x, x² and x·X; per item and option slot (options, then blank) the
    // number of subjects who chose it and the sum of their X. Slot-major within an item.
    struct Part {
        Int128 Y = 0;
        Int128 YY = 0;
        std::vector<Int128> X, XX, XY, Chosen, ChosenY;
    };
    struct FloatPart {
        long double Y = 0;
        long double YY = 0;
        std::vector<long double> X, XX, XY, Chosen, ChosenY;
    };

    long long N = 0;
    // Subjects that went into the extended-precision part.
    long long FloatSubjects = 0;
    Part Whole;
    FloatPart Fraction;
    // Per item the smallest and the largest item score, and of the test score: a spread computed
    // from rounded sums is never exactly zero, so whether a score varies is told by these.
    std::vector<double> MinX, MaxX;
    double MinY = 0;
    double MaxY = 0;

    // Empty sums for the items and option slots (0 slots for essays).
    LanjutSums(std::size_t items, std::size_t slots);
    std::size_t Items() const { return Whole.X.size(); }
    std::size_t Slots() const { return slots_; }
    // Adds the sums of a later range of subjects.
    void Merge(const LanjutSums& later);

private:
    std::size_t slots_;
};

// How the subjects of the score list are read for the sums.
struct LanjutInput {
    const TDataSkor& Skor;
    // Multiple choice: the raw answers, reached through each subject's UrutanAwal.
    const TDataMentah* Mentah = nullptr;
    // Multiple choice: the number of options (the slots are these and blank).
    int Options = 0;
    char DecimalSeparator = '.';
};

// The sums of the subjects at positions first .. last-1 of the score list. Throws a TaviroError
// for an essay score that is not a number.
LanjutSums SumSubjects(const LanjutInput& input, int first, int last);

// The sums of every subject, built per chunk of the score list's Parallel setting on its threads
// and merged in chunk order: the same to the last bit on any number of threads.
LanjutSums SumAllSubjects(const LanjutInput& input);

} // namespace taviro
