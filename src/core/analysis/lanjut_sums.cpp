#include "core/analysis/lanjut_sums.h"

#include "core/analysis/item_scores.h"
#include "core/document/data_mentah.h"
#include "core/parallel/chunks.h"
#include "core/text/prefetch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace taviro {

namespace {

// A whole test score up to this size keeps every product and every sum of a range within the
// integer types below: x·X in 64 bits (x ≤ 2^20), N·ΣX² within 127 bits for N < 2^31.
constexpr double LargestWholeY = 0x1p32;

bool WholeY(double y) {
    return y == std::trunc(y) && std::fabs(y) <= LargestWholeY;
}

template <typename T> void Resize(std::vector<T>& sums, std::size_t size) {
    sums.assign(size, T{});
}

template <typename T> void AddInto(std::vector<T>& sums, const std::vector<T>& later) {
    for (std::size_t i = 0; i < sums.size(); ++i) {
        sums[i] += later[i];
    }
}

// Only 'A' .. 'Z' change, whatever the locale.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The slot of every answer character: the options by letter (case ignored), blank for "*", and
// one slot past blank for anything else, which is counted nowhere.
std::array<unsigned char, 256> SlotTable(int options) {
    std::array<unsigned char, 256> table{};
    const auto other = static_cast<unsigned char>(options + 1);
    table.fill(other);
    for (int c = 0; c < 256; ++c) {
        const int option = LowerAscii(static_cast<char>(c)) - 'a';
        if (option >= 0 && option < options) {
            table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(option);
        }
    }
    table[static_cast<unsigned char>('*')] = static_cast<unsigned char>(options);
    return table;
}

void NoteY(LanjutSums& sums, double y) {
    if (sums.N == 0) {
        sums.MinY = y;
        sums.MaxY = y;
    } else {
        sums.MinY = std::min(sums.MinY, y);
        sums.MaxY = std::max(sums.MaxY, y);
    }
    ++sums.N;
}

// The sums of the subjects at positions positionOf(0) .. positionOf(count-1) of the score list, in
// that order.
template <typename PositionOf>
void SumMultipleChoice(const LanjutInput& input, std::size_t count, PositionOf positionOf,
                       LanjutSums& sums) {
    const TDataSkor& skor = input.Skor;
    const TDataMentah& mentah = *input.Mentah;
    const std::size_t items = sums.Items();
    const std::size_t slots = sums.Slots();
    // One slot more per item for the characters that are no option.
    const std::size_t stride = slots + 1;
    const std::array<unsigned char, 256> table = SlotTable(input.Options);
    const int answerRecords = mentah.JawabanCount();

    // Within a range every sum of a subject with a whole score fits in 64 bits (fewer than 2^31
    // subjects times at most 2^32), which keeps the inner loops to plain integer adds.
    std::vector<long long> right(items, 0);
    std::vector<long long> rightY(items, 0);
    std::vector<long long> chosen(items * stride, 0);
    std::vector<long long> chosenY(items * stride, 0);
    // How many answer strings end at each length, and the sum of their X: the missing end of a
    // short one is blank, counted afterwards.
    std::vector<long long> endingAt(items + 1, 0);
    std::vector<long long> endingAtY(items + 1, 0);
    long long* const r1 = right.data();
    long long* const ry = rightY.data();
    long long* const c1 = chosen.data();
    long long* const cy = chosenY.data();
    static const std::string noAnswers;

    const auto answerRecordOf = [&](int position) -> const TJawaban* {
        const int record = skor.GetItem(position).UrutanAwal;
        return record >= 0 && record < answerRecords ? &mentah.GetJawaban(record) : nullptr;
    };
    const auto answersOf = [&](int position) -> const std::string& {
        const TJawaban* const record = answerRecordOf(position);
        return record != nullptr ? record->Jwb : noAnswers;
    };
    for (std::size_t k = 0; k < count; ++k) {
        // The records lie anywhere: where a subject's answers are is asked for first, and the
        // answers once that has had time to arrive, or finding them would wait for main memory.
        if (k + 3 * PrefetchAhead < count) {
            __builtin_prefetch(
                &skor.Items[static_cast<std::size_t>(positionOf(k + 3 * PrefetchAhead))]);
        }
        if (k + 2 * PrefetchAhead < count) {
            const TJawaban* const record = answerRecordOf(positionOf(k + 2 * PrefetchAhead));
            if (record != nullptr) {
                __builtin_prefetch(&record->Jwb);
            }
        }
        if (k + PrefetchAhead < count) {
            const int ahead = positionOf(k + PrefetchAhead);
            PrefetchText(skor.GetItem(ahead).SkorButir);
            PrefetchText(answersOf(ahead));
        }
        const int s = positionOf(k);
        const TItemSkor& subject = skor.GetItem(s);
        const double score = subject.SkorAkhir;
        NoteY(sums, score);
        const std::string& marks = subject.SkorButir;
        const std::string& answers = answersOf(s);
        const std::size_t marked = std::min(marks.size(), items);
        const std::size_t answered = std::min(answers.size(), items);
        if (!WholeY(score)) {
            // Rare: a score list whose scores were not counted from right answers.
            LanjutSums::FloatPart& part = sums.Fraction;
            const long double y = score;
            ++sums.FloatSubjects;
            part.Y += y;
            part.YY += y * y;
            for (std::size_t i = 0; i < marked; ++i) {
                if (marks[i] == '1') {
                    part.X[i] += 1;
                    part.XX[i] += 1;
                    part.XY[i] += y;
                }
            }
            for (std::size_t i = 0; i < items; ++i) {
                const std::size_t slot =
                    i < answered ? table[static_cast<unsigned char>(answers[i])] : slots - 1;
                if (slot < slots) {
                    part.Chosen[i * slots + slot] += 1;
                    part.ChosenY[i * slots + slot] += y;
                }
            }
            continue;
        }
        const auto y = static_cast<long long>(score);
        sums.Whole.Y += y;
        sums.Whole.YY += static_cast<Int128>(y) * y;
        const char* const mark = marks.data();
        const char* const answer = answers.data();
        // Both strings in one loop where they overlap, which is every item of a whole record.
        const std::size_t both = std::min(marked, answered);
        for (std::size_t i = 0; i < both; ++i) {
            const long long x = mark[i] == '1' ? 1 : 0;
            r1[i] += x;
            ry[i] += x * y;
            const std::size_t cell = i * stride + table[static_cast<unsigned char>(answer[i])];
            ++c1[cell];
            cy[cell] += y;
        }
        for (std::size_t i = both; i < marked; ++i) {
            const long long x = mark[i] == '1' ? 1 : 0;
            r1[i] += x;
            ry[i] += x * y;
        }
        for (std::size_t i = both; i < answered; ++i) {
            const std::size_t cell = i * stride + table[static_cast<unsigned char>(answer[i])];
            ++c1[cell];
            cy[cell] += y;
        }
        ++endingAt[answered];
        endingAtY[answered] += y;
    }

    LanjutSums::Part& part = sums.Whole;
    long long missing = 0;
    long long missingY = 0;
    for (std::size_t i = 0; i < items; ++i) {
        missing += endingAt[i];
        missingY += endingAtY[i];
        // x is 0 or 1: its square is itself.
        part.X[i] += right[i];
        part.XX[i] += right[i];
        part.XY[i] += rightY[i];
        for (std::size_t slot = 0; slot < slots; ++slot) {
            part.Chosen[i * slots + slot] += chosen[i * stride + slot];
            part.ChosenY[i * slots + slot] += chosenY[i * stride + slot];
        }
        part.Chosen[i * slots + slots - 1] += missing;
        part.ChosenY[i * slots + slots - 1] += missingY;
    }
}

void SumEssay(const LanjutInput& input, int first, int last, LanjutSums& sums) {
    const TDataSkor& skor = input.Skor;
    const std::size_t items = sums.Items();
    std::vector<double> scores;
    for (int s = first; s < last; ++s) {
        if (s + PrefetchAhead < last) {
            PrefetchText(skor.GetItem(s + PrefetchAhead).SkorButir);
        }
        ItemScoresInto(skor, s, input.DecimalSeparator, scores);
        const double score = skor.GetItem(s).SkorAkhir;
        const bool firstSubject = sums.N == 0;
        NoteY(sums, score);
        bool whole = WholeY(score);
        for (std::size_t i = 0; i < items; ++i) {
            const double x = scores[i];
            // Item scores are at most MaxEssayScore (< 2^20), so an int conversion holds them.
            whole = whole & (static_cast<double>(static_cast<int>(x)) == x);
            sums.MinX[i] = firstSubject ? x : std::min(sums.MinX[i], x);
            sums.MaxX[i] = firstSubject ? x : std::max(sums.MaxX[i], x);
        }
        if (whole) {
            LanjutSums::Part& part = sums.Whole;
            const auto y = static_cast<long long>(score);
            part.Y += y;
            part.YY += static_cast<Int128>(y) * y;
            for (std::size_t i = 0; i < items; ++i) {
                const auto x = static_cast<long long>(scores[i]);
                part.X[i] += x;
                part.XX[i] += x * x;
                part.XY[i] += x * y;
            }
            continue;
        }
        LanjutSums::FloatPart& part = sums.Fraction;
        const long double y = score;
        ++sums.FloatSubjects;
        part.Y += y;
        part.YY += y * y;
        for (std::size_t i = 0; i < items; ++i) {
            const long double x = scores[i];
            part.X[i] += x;
            part.XX[i] += x * x;
            part.XY[i] += x * y;
        }
    }
}

// The positions of the score list in the order of the raw records they were scored from (those
// without a record last), or none when a subject's score is not whole. Whole scores give exact
// integer sums, the same in any order, and in the raw order both the answers and the result
// strings are read one after another as they were loaded, where in score order each is a jump
// across the heap. The extended-precision sums of other scores depend on their order: those stay
// in score order.
std::vector<int> RawOrder(const LanjutInput& input) {
    const std::vector<TItemSkor>& subjects = input.Skor.Items;
    const auto records = static_cast<std::size_t>(std::max(input.Mentah->JawabanCount(), 0));
    // A counting sort: per record the subjects scored from it, and one place more for the rest.
    std::vector<int> starts(records + 2, 0);
    const auto placeOf = [records](const TItemSkor& subject) {
        const auto record = static_cast<std::size_t>(subject.UrutanAwal);
        return subject.UrutanAwal >= 0 && record < records ? record : records;
    };
    for (const TItemSkor& subject : subjects) {
        if (!WholeY(subject.SkorAkhir)) {
            return {};
        }
        ++starts[placeOf(subject) + 1];
    }
    for (std::size_t place = 1; place < starts.size(); ++place) {
        starts[place] += starts[place - 1];
    }
    std::vector<int> order(subjects.size());
    for (std::size_t position = 0; position < subjects.size(); ++position) {
        order[static_cast<std::size_t>(starts[placeOf(subjects[position])]++)] =
            static_cast<int>(position);
    }
    return order;
}

} // namespace

LanjutSums::LanjutSums(std::size_t items, std::size_t slots) : slots_(slots) {
    for (auto* sums : {&Whole.X, &Whole.XX, &Whole.XY}) {
        Resize(*sums, items);
    }
    for (auto* sums : {&Fraction.X, &Fraction.XX, &Fraction.XY}) {
        Resize(*sums, items);
    }
    Resize(Whole.Chosen, items * slots);
    Resize(Whole.ChosenY, items * slots);
    Resize(Fraction.Chosen, items * slots);
    Resize(Fraction.ChosenY, items * slots);
    if (slots == 0) {
        Resize(MinX, items);
        Resize(MaxX, items);
    }
}

void LanjutSums::Merge(const LanjutSums& later) {
    if (later.N == 0) {
        return;
    }
    if (N == 0) {
        MinY = later.MinY;
        MaxY = later.MaxY;
        MinX = later.MinX;
        MaxX = later.MaxX;
    } else {
        MinY = std::min(MinY, later.MinY);
        MaxY = std::max(MaxY, later.MaxY);
        for (std::size_t i = 0; i < MinX.size(); ++i) {
            MinX[i] = std::min(MinX[i], later.MinX[i]);
            MaxX[i] = std::max(MaxX[i], later.MaxX[i]);
        }
    }
    N += later.N;
    FloatSubjects += later.FloatSubjects;
    Whole.Y += later.Whole.Y;
    Whole.YY += later.Whole.YY;
    Fraction.Y += later.Fraction.Y;
    Fraction.YY += later.Fraction.YY;
    AddInto(Whole.X, later.Whole.X);
    AddInto(Whole.XX, later.Whole.XX);
    AddInto(Whole.XY, later.Whole.XY);
    AddInto(Whole.Chosen, later.Whole.Chosen);
    AddInto(Whole.ChosenY, later.Whole.ChosenY);
    AddInto(Fraction.X, later.Fraction.X);
    AddInto(Fraction.XX, later.Fraction.XX);
    AddInto(Fraction.XY, later.Fraction.XY);
    AddInto(Fraction.Chosen, later.Fraction.Chosen);
    AddInto(Fraction.ChosenY, later.Fraction.ChosenY);
}

LanjutSums SumSubjects(const LanjutInput& input, int first, int last) {
    const std::size_t items = ItemCount(input.Skor);
    const bool multipleChoice = input.Skor.Kind == AnalyzerKind::PilihanGanda;
    const std::size_t slots = multipleChoice ? static_cast<std::size_t>(input.Options) + 1 : 0;
    LanjutSums sums(items, slots);
    if (multipleChoice) {
        SumMultipleChoice(
            input, static_cast<std::size_t>(std::max(last - first, 0)),
            [first](std::size_t k) { return first + static_cast<int>(k); }, sums);
    } else {
        SumEssay(input, first, last, sums);
    }
    return sums;
}

LanjutSums SumAllSubjects(const LanjutInput& input) {
    const std::size_t items = ItemCount(input.Skor);
    const bool multipleChoice = input.Skor.Kind == AnalyzerKind::PilihanGanda;
    const std::size_t slots = multipleChoice ? static_cast<std::size_t>(input.Options) + 1 : 0;
    const LanjutSums empty(items, slots);
    const std::vector<int> rawOrder = multipleChoice ? RawOrder(input) : std::vector<int>();
    if (!rawOrder.empty()) {
        return ReduceChunks(
            rawOrder.size(), input.Skor.Parallel, empty,
            [&input, &rawOrder, items, slots](LanjutSums& sums, const ChunkRange& range) {
                const int* const positions = rawOrder.data() + range.Begin;
                sums = LanjutSums(items, slots);
                SumMultipleChoice(
                    input, range.End - range.Begin,
                    [positions](std::size_t k) { return positions[k]; }, sums);
            },
            [](LanjutSums& into, const LanjutSums& later) { into.Merge(later); });
    }
    return ReduceChunks(
        static_cast<std::size_t>(input.Skor.Count()), input.Skor.Parallel, empty,
        [&input](LanjutSums& sums, const ChunkRange& range) {
            sums = SumSubjects(input, static_cast<int>(range.Begin), static_cast<int>(range.End));
        },
        [](LanjutSums& into, const LanjutSums& later) { into.Merge(later); });
}

} // namespace taviro
