#include "core/analysis/anal_butir_soal.h"
#include "core/document/data_mentah.h"
#include "core/document/memory_budget.h"
#include "core/parallel/chunks.h"
#include "core/parallel/sort_in_pieces.h"
#include "core/scoring/data_skor.h"
#include "core/scoring/essay_row.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/prefetch.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace taviro {

namespace {

// The directions through the windows stand apart from the problem, so that the command line,
// which has no windows, can leave them out.
const char* const EmptyKeyProblem =
    "Ada sedikit masalah, kunci belum diisi. Mohon isi kunci terlebih dahulu.";
const char* const EmptyIdealProblem =
    "Ada sedikit masalah, skor ideal belum diisi. Mohon isi skor ideal terlebih dahulu.";
const char* const FillFirstRowDirections =
    " Untuk mengisinya, pilih \"Kembali ke Menu Utama\" lalu pilih \"Edit Data Mentah\" "
    "selanjutnya isi baris pertama";

TaviroError WrongIdealError(int item) {
    return TaviroError("Ada skor ideal yang salah, pada butir ke-" + IntToText(item) +
                           ", mohon perbaiki dulu.",
                       "  Untuk mengisinya, pilih \"Kembali ke Menu Utama\" lalu pilih \"Edit "
                       "Data Mentah\" selanjutnya lihat baris pertama ");
}

std::string WrongScorePlace(int subject, int item) {
    return "Ada kesalahan di subyek dg nomor urut " + IntToText(subject) + ", butir ke-" +
           IntToText(item);
}

std::string WrongScoreMessage(int subject, int item, std::string_view piece,
                              char decimalSeparator) {
    const std::string found = piece.empty()
                                  ? std::string(": isinya kosong")
                                  : ": \"" + TruncateText(piece, 40) + "\" bukan bilangan";
    return WrongScorePlace(subject, item) + found +
           " (yang boleh: bilangan dengan pemisah desimal \"" + std::string(1, decimalSeparator) +
           "\", atau * bila butir itu tidak diisi)";
}

std::string ScoreOutOfRangeMessage(int subject, int item, std::string_view piece) {
    return WrongScorePlace(subject, item) + ": skor \"" + TruncateText(piece, 40) +
           "\" di luar batas (yang boleh: antara " + RealToText(-MaxEssayScore) + " dan " +
           RealToText(MaxEssayScore) + ")";
}

std::string ScoreAboveIdealMessage(int subject, int item) {
    return "Skor lebih besar daripada skor ideal pada subyek dg nomor urut " + IntToText(subject) +
           ", butir ke-" + IntToText(item);
}

// Every fault of an ideal score gets the same message.
TaviroError WrongIdealScore(std::size_t item, EssayFault /*fault*/, std::string_view /*piece*/) {
    return WrongIdealError(static_cast<int>(item) + 1);
}

// The memory a score list of that size takes: a record per subject and a byte or more per answer.
// A damaged document that claims 10,000 items for millions of empty subjects would need far more
// than the machine has; it is refused before anything is allocated.
std::uintmax_t ScoreListBytes(long long subjects, long long cells) {
    return static_cast<std::uintmax_t>(subjects) * sizeof(TItemSkor) +
           static_cast<std::uintmax_t>(cells);
}

std::string TooManyCellsMessage(int subjects, int items, long long cells,
                                std::uintmax_t available) {
    return "Data terlalu besar untuk diskor: " + IntToText(subjects) + " subyek dengan " +
           IntToText(items) + " butir soal berarti " + IntToText(cells) +
           " jawaban, yang perlu sekitar " + MegabytesText(ScoreListBytes(subjects, cells)) +
           " memori, padahal yang masih tersedia hanya " + MegabytesText(available);
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Makes a record of the score list the subject as the raw data names it, with nothing scored yet.
// The record is reused from the previous scoring: assigning keeps its strings' storage, which
// spares a million allocations (and their first-touch page faults) on rescoring a large test.
void StartItem(TItemSkor& item, const TJawaban& subject, int index) {
    item.Index = index;
    item.UrutanAwal = index;
    item.Nama = subject.Nama;
    if (subject.NoSubyek == "-1") {
        item.NoSubyek = IntToText(index + 1);
    } else {
        item.NoSubyek = subject.NoSubyek;
    }
    item.JumBetul = 0;
    item.JumSalah = 0;
    item.JumBlank = 0;
    item.SkorDibobot = 0;
    item.SkorAkhir = 0;
    item.SkorButir.clear();
}

// Moves the records so that position k holds the record that stood at from[k]. from must be a
// permutation; it is used up. Each record is moved once, along the cycles of the permutation.
void PermuteRecords(std::vector<TItemSkor>& records, std::vector<std::size_t>& from) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (from[i] == i) {
            continue;
        }
        TItemSkor held = std::move(records[i]);
        std::size_t j = i;
        while (from[j] != i) {
            const std::size_t next = from[j];
            records[j] = std::move(records[next]);
            from[j] = j;
            j = next;
        }
        records[j] = std::move(held);
        from[j] = j;
    }
}

// Puts the reused records back where their subjects stand in the raw data, when they name each
// position exactly once, as the records of the previous scoring do. An essay result string is as
// long as its subject typed it, so a record that last held another subject's string often has
// too little room and must allocate anew; back in place, an unchanged subject's strings fit their
// own storage again. Anything else (a damaged document's numbering) is left as it stands: any
// order of the records is correct, only slower.
void PutRecordsInRawOrder(std::vector<TItemSkor>& records) {
    const std::size_t n = records.size();
    std::vector<std::size_t> from(n, n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto position = static_cast<std::size_t>(records[k].UrutanAwal);
        if (records[k].UrutanAwal < 0 || position >= n || from[position] != n) {
            return;
        }
        from[position] = k;
    }
    PermuteRecords(records, from);
}

} // namespace

void TDataSkor::ScoreAll(TDataMentah& data, TAnalButirSoal& analyses, char decimalSeparator) {
    if (!data.IsNeedRecalc) {
        return;
    }
    // A damaged document may count more subjects than it holds; only the records there are
    // scored.
    const int subjects = std::min(data.JumSubyek, data.JawabanCount());
    const long long cells =
        static_cast<long long>(std::max(subjects, 0)) * std::max(data.JumButir, 0);
    // The records already held are reused, so only the growth needs fresh memory.
    const std::uintmax_t needed = ScoreListBytes(subjects, cells);
    const std::uintmax_t held = ScoreListBytes(Count(), 0);
    const std::uintmax_t available = needed > held ? AvailableMemoryBytes() : 0;
    if (available != 0 && needed - held > available) {
        throw TaviroError(TooManyCellsMessage(subjects, data.JumButir, cells, available));
    }
    // Everything but the records themselves, which are overwritten in place.
    std::vector<TItemSkor> records = std::move(Items);
    Clear();
    Items = std::move(records);
    Items.resize(static_cast<std::size_t>(std::max(subjects, 0)));
    data.IsNeedRecalc = false;
    analyses.MarkAllForRecalc(true);

    try {
        if (Kind == AnalyzerKind::PilihanGanda) {
            ScoreMultipleChoice(data, subjects);
            ApplyWeights();
        } else {
            ScoreEssay(data, subjects, decimalSeparator);
        }
    } catch (const TaviroError&) {
        // No half-scored list: the records after the faulty subject still hold old scores.
        Items.clear();
        data.IsNeedRecalc = true;
        throw;
    }
    ComputeMeanSD();
}

void TDataSkor::ScoreMultipleChoice(const TDataMentah& data, int subjects) {
    if (data.Kunci.empty()) {
        throw TaviroError(EmptyKeyProblem, FillFirstRowDirections);
    }
    JumButir = std::max(data.JumButir, 0);
    NoButir = data.NoButir;
    if (NoButir.empty()) {
        for (int i = 1; i <= JumButir; ++i) {
            NoButir.push_back(IntToText(i));
        }
    }
    Kunci = data.Kunci;

    const auto items = static_cast<std::size_t>(JumButir);
    // Per item, the result of every possible answer character: "1" when it is the key (letter
    // case ignored), "*" for a blank ('*' or '#'), "-" for anything else. A missing key position
    // matches no answer. The table spares a branch per answer, whose outcome is unpredictable.
    std::vector<std::array<char, 256>> results(items);
    for (std::size_t p = 0; p < items; ++p) {
        for (int c = 0; c < 256; ++c) {
            const char answer = UpperAscii(static_cast<char>(c));
            const bool right = p < Kunci.size() && answer == UpperAscii(Kunci[p]);
            results[p][static_cast<std::size_t>(c)] =
                right ? '1' : (answer == '*' || answer == '#' ? '*' : '-');
        }
    }
    // Every subject is scored on its own, so the subjects are spread over the threads as they are.
    ForEachChunk(static_cast<std::size_t>(subjects), Parallel, [&](const ChunkRange& range) {
        const auto end = static_cast<int>(range.End);
        for (int i = static_cast<int>(range.Begin); i < end; ++i) {
            if (i + PrefetchAhead < end) {
                // The reused records were last sorted by score: their strings are scattered.
                PrefetchText(data.GetJawaban(i + PrefetchAhead).Jwb);
                PrefetchText(Items[static_cast<std::size_t>(i + PrefetchAhead)].SkorButir);
            }
            const TJawaban& subject = data.GetJawaban(i);
            TItemSkor& item = Items[static_cast<std::size_t>(i)];
            StartItem(item, subject, i);
            // An empty answer string is all blanks; a missing position of a short string is
            // blank too.
            const std::string& answers = subject.Jwb;
            const std::size_t present = std::min(answers.size(), items);
            item.SkorButir.assign(items, '*');
            // Data pointers in locals: every char store could otherwise alias the strings' and the
            // table's own pointers and force them to be reloaded.
            const char* const answer = answers.data();
            char* const mark = item.SkorButir.data();
            const std::array<char, 256>* const table = results.data();
            int right = 0;
            int blank = 0;
            for (std::size_t p = 0; p < present; ++p) {
                const char result = table[p][static_cast<unsigned char>(answer[p])];
                mark[p] = result;
                right += result == '1';
                blank += result == '*';
            }
            item.JumBetul = right;
            item.JumBlank = blank + static_cast<int>(items - present);
            item.JumSalah = JumButir - item.JumBetul - item.JumBlank;
            item.SkorAkhir = item.JumBetul;
        }
    });
}

void TDataSkor::ScoreEssay(TDataMentah& data, int subjects, char decimalSeparator) {
    JumButir = std::max(data.JumButir, 0);
    const auto items = static_cast<std::size_t>(JumButir);
    MaxSkor.assign(items, 0.0);
    MinSkor.assign(items, 99999.0);
    if (data.Kunci.empty()) {
        throw TaviroError(EmptyIdealProblem, FillFirstRowDirections);
    }
    // Only the regional separator: a score typed with another one is a mistake here.
    const std::vector<double> ideal =
        ReadIdealScores(data.Kunci, items, decimalSeparator, decimalSeparator, WrongIdealScore);
    NoButir = data.NoButir;
    if (NoButir.empty()) {
        for (int i = 1; i <= JumButir; ++i) {
            NoButir.push_back(IntToText(i));
        }
    }
    Kunci = data.Kunci;

    PutRecordsInRawOrder(Items);
    // The highest and lowest scores of each chunk's subjects; taking the larger and the smaller of
    // two is exact, so combining the chunks gives what one pass would.
    struct Range {
        std::vector<double> Highest;
        std::vector<double> Lowest;
    };
    const Range empty{MaxSkor, MinSkor};
    Range range = ReduceChunks(
        static_cast<std::size_t>(subjects), Parallel, empty,
        [&](Range& found, const ChunkRange& chunk) {
            ScoreEssaySubjects(data, static_cast<int>(chunk.Begin), static_cast<int>(chunk.End),
                               decimalSeparator, ideal, found.Highest, found.Lowest);
        },
        [](Range& into, const Range& part) {
            for (std::size_t k = 0; k < into.Highest.size(); ++k) {
                into.Highest[k] = std::max(into.Highest[k], part.Highest[k]);
                into.Lowest[k] = std::min(into.Lowest[k], part.Lowest[k]);
            }
        });
    MaxSkor = std::move(range.Highest);
    MinSkor = std::move(range.Lowest);
    for (double& minimum : MinSkor) {
        if (minimum == 99999.0) {
            minimum = 0;
        }
    }
}

void TDataSkor::ScoreEssaySubjects(const TDataMentah& data, int first, int last,
                                   char decimalSeparator, const std::vector<double>& ideal,
                                   std::vector<double>& maxSkor, std::vector<double>& minSkor) {
    const auto items = static_cast<std::size_t>(JumButir);
    for (int i = first; i < last; ++i) {
        if (i + PrefetchAhead < last) {
            // The reused records were last sorted by score: their strings are scattered.
            PrefetchText(data.GetJawaban(i + PrefetchAhead).Jwb);
            PrefetchText(Items[static_cast<std::size_t>(i + PrefetchAhead)].SkorButir);
        }
        const TJawaban& subject = data.GetJawaban(i);
        TItemSkor& item = Items[static_cast<std::size_t>(i)];
        StartItem(item, subject, i);
        // Counted in locals: the record's fields would be stored and loaded again for every
        // piece, as the stores to the item arrays might change them.
        double total = 0;
        int scored = 0;
        int blank = 0;
        bool hash = false;
        double* const highest = maxSkor.data();
        double* const lowest = minSkor.data();
        const double* const most = ideal.data();
        const EssayRowEnd read = ReadEssayRow(
            subject.Jwb, items, decimalSeparator, decimalSeparator,
            [&](std::size_t k, double value) {
                if (value > most[k]) {
                    throw TaviroCellError(ScoreAboveIdealMessage(i + 1, static_cast<int>(k) + 1), i,
                                          static_cast<int>(k));
                }
                highest[k] = std::max(highest[k], value);
                lowest[k] = std::min(lowest[k], value);
                total += value;
                ++scored;
            },
            [&](std::size_t /*k*/, char mark) {
                hash = hash || mark == '#';
                ++blank;
            },
            [&](std::size_t k, EssayFault fault, std::string_view piece) {
                throw TaviroCellError(
                    fault == EssayFault::TooLarge
                        ? ScoreOutOfRangeMessage(i + 1, static_cast<int>(k) + 1, piece)
                        : WrongScoreMessage(i + 1, static_cast<int>(k) + 1, piece,
                                            decimalSeparator),
                    i, static_cast<int>(k));
            });
        item.SkorAkhir = total;
        item.JumBetul = scored;
        item.JumBlank = blank;
        // The result string is the row up to the end of the last piece read, with every "#" made
        // "*", and a "*" for every missing piece: an empty row and the missing pieces of a short
        // one are blank, the pieces beyond the items are left out.
        item.SkorButir.assign(subject.Jwb.data(), read.Length);
        if (hash) {
            std::replace(item.SkorButir.begin(), item.SkorButir.end(), '#', '*');
        }
        for (std::size_t missing = read.Pieces; missing < items; ++missing) {
            item.SkorButir += missing == 0 ? "*" : ",*";
            ++item.JumBlank;
        }
    }
}

void TDataSkor::ApplyWeights() {
    ForEachChunk(Items.size(), Parallel, [this](const ChunkRange& range) {
        for (std::size_t k = range.Begin; k < range.End; ++k) {
            TItemSkor& item = Items[k];
            // Integer arithmetic as the weights are integers; 64 bits so no weight can overflow
            // it.
            item.SkorDibobot =
                static_cast<double>(static_cast<long long>(BobotBetul) * item.JumBetul +
                                    static_cast<long long>(BobotSalah) * item.JumSalah);
        }
    });
}

void TDataSkor::ComputeMeanSD() {
    const std::size_t n = Items.size();
    if (n == 0) {
        throw TaviroError("Tidak ada subyek yang bisa diskor: rata-rata dan simpangan baku tidak "
                          "dapat dihitung.",
                          " Tambahkan subyek di \"Edit Data Mentah\".");
    }
    if (n == 1) {
        Rata2 = Items.front().SkorAkhir;
        SD = Items.front().SkorAkhir;
        return;
    }
    // Summed per chunk and the chunks' sums added in order, whatever the thread count.
    const auto sumOver = [this](const auto& term) {
        return ReduceChunks(
            Items.size(), Parallel, static_cast<long double>(0),
            [&](long double& sum, const ChunkRange& range) {
                for (std::size_t k = range.Begin; k < range.End; ++k) {
                    sum += term(Items[k]);
                }
            },
            [](long double& into, long double part) { into += part; });
    };
    Rata2 =
        sumOver([](const TItemSkor& item) { return static_cast<long double>(item.SkorAkhir); }) /
        static_cast<long double>(n);
    const long double mean = Rata2;
    const long double squares = sumOver([mean](const TItemSkor& item) {
        const long double difference = mean - item.SkorAkhir;
        return difference * difference;
    });
    SD = std::sqrt(squares / static_cast<long double>(n - 1));
}

namespace {

// What a subject is sorted by: SkorAkhir descending, then UrutanAwal, then its position.
struct SortKey {
    double SkorAkhir;
    int UrutanAwal;
    std::size_t Index;
};

// Sorts keys that stand in raw order (UrutanAwal, then position, ascending: the order a list is
// loaded or scored in) by score with a counting sort, which keeps the raw order within a score:
// the same order as the comparison sort, without its comparisons. Only for whole scores within a
// span not much longer than the list (every count of right answers); false, keys untouched, for
// any other list.
bool CountingSortByScore(std::vector<SortKey>& keys) {
    const std::size_t n = keys.size();
    if (n < 2) {
        return false;
    }
    double highest = keys[0].SkorAkhir;
    double lowest = highest;
    for (std::size_t k = 0; k < n; ++k) {
        const double score = keys[k].SkorAkhir;
        if (!(score == std::trunc(score)) ||
            (k > 0 && keys[k - 1].UrutanAwal > keys[k].UrutanAwal)) {
            return false;
        }
        highest = std::max(highest, score);
        lowest = std::min(lowest, score);
    }
    const double span = highest - lowest;
    if (!(span <= static_cast<double>(4 * n + 1024))) {
        return false;
    }
    // Scores are counted from the highest down: the place of a score is its distance below it.
    const auto placeOf = [highest](const SortKey& key) {
        return static_cast<std::size_t>(highest - key.SkorAkhir);
    };
    std::vector<std::size_t> starts(static_cast<std::size_t>(span) + 2, 0);
    for (const SortKey& key : keys) {
        ++starts[placeOf(key) + 1];
    }
    for (std::size_t place = 1; place < starts.size(); ++place) {
        starts[place] += starts[place - 1];
    }
    std::vector<SortKey> sorted(n);
    for (const SortKey& key : keys) {
        sorted[starts[placeOf(key)]++] = key;
    }
    keys = std::move(sorted);
    return true;
}

} // namespace

void TDataSkor::SortItems(bool byRawOrder) {
    // The keys are sorted rather than the records, which are large, and each record is then moved
    // once, straight to its place. The subject's position breaks the last ties (a damaged
    // document's repeated numbers), which makes the order total: the one order there is, on any
    // number of threads.
    using Key = SortKey;
    const std::size_t n = Items.size();
    std::vector<Key> keys(n);
    ForEachChunk(n, Parallel, [&](const ChunkRange& range) {
        for (std::size_t k = range.Begin; k < range.End; ++k) {
            keys[k] = {Items[k].SkorAkhir, Items[k].UrutanAwal, k};
        }
    });
    if (byRawOrder) {
        SortInPieces(keys, Parallel, [](const Key& a, const Key& b) {
            if (a.UrutanAwal != b.UrutanAwal) {
                return a.UrutanAwal < b.UrutanAwal;
            }
            return a.Index < b.Index;
        });
    } else if (!CountingSortByScore(keys)) {
        SortInPieces(keys, Parallel, [](const Key& a, const Key& b) {
            if (a.SkorAkhir != b.SkorAkhir) {
                return a.SkorAkhir > b.SkorAkhir;
            }
            if (a.UrutanAwal != b.UrutanAwal) {
                return a.UrutanAwal < b.UrutanAwal;
            }
            return a.Index < b.Index;
        });
    }
    const auto prefetchRecord = [this](std::size_t index) {
        const auto* const record = reinterpret_cast<const char*>(&Items[index]);
        for (std::size_t offset = 0; offset < sizeof(TItemSkor); offset += 64) {
            __builtin_prefetch(record + offset, 1);
        }
        __builtin_prefetch(record + sizeof(TItemSkor) - 1, 1);
    };
    // A list that is nearly in order already (sorted again without a change of scores) has few
    // records to move.
    const auto moved =
        static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [&keys](const Key& key) {
            return key.Index != static_cast<std::size_t>(&key - keys.data());
        }));
    if (EffectiveThreadCount(Parallel.Threads) > 1 && moved > n / 4) {
        // On several threads the records are gathered into a new list, the threads sharing the
        // moves with the next records asked for ahead: faster than one thread following the
        // cycles, though the new list is fresh memory.
        std::vector<TItemSkor> sorted(n);
        ForEachChunk(n, Parallel, [&](const ChunkRange& range) {
            for (std::size_t k = range.Begin; k < range.End; ++k) {
                if (k + PrefetchAhead < range.End) {
                    prefetchRecord(keys[k + PrefetchAhead].Index);
                }
                sorted[k] = std::move(Items[keys[k].Index]);
            }
        });
        Items = std::move(sorted);
        return;
    }
    // On one thread the records move along the cycles of the permutation in place: a new list of
    // a whole test would be fresh memory, handed out by the system page by page on its first
    // writes, which takes longer than the moves themselves. A cycle visits its records one after
    // another; a second cursor runs ahead along it and asks for the records before they are
    // moved.
    for (std::size_t start = 0; start < n; ++start) {
        if (keys[start].Index == start) {
            continue;
        }
        TItemSkor first = std::move(Items[start]);
        std::size_t ahead = start;
        for (int step = 0; step < PrefetchAhead && keys[ahead].Index != start; ++step) {
            ahead = keys[ahead].Index;
            prefetchRecord(ahead);
        }
        std::size_t to = start;
        for (;;) {
            const std::size_t from = keys[to].Index;
            // Placed: a later start that reaches this position skips it.
            keys[to].Index = to;
            if (from == start) {
                Items[to] = std::move(first);
                break;
            }
            if (keys[ahead].Index != start) {
                ahead = keys[ahead].Index;
                prefetchRecord(ahead);
            }
            Items[to] = std::move(Items[from]);
            to = from;
        }
    }
}

} // namespace taviro
