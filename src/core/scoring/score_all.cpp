#include "core/analysis/anal_butir_soal.h"
#include "core/document/data_mentah.h"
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

// The most answers (subjects times items) that are scored. The score list keeps a byte or more
// per answer, so a damaged document that claims 100,000 items for thousands of empty subjects
// would take gigabytes; real tests, up to hundreds of thousands of subjects with a hundred or two
// items, stay well below it.
constexpr long long MaxScoredCells = 1LL << 28;

std::string TooManyCellsMessage(int subjects, int items, long long cells) {
    return "Data terlalu besar untuk diskor: " + IntToText(subjects) + " subyek dengan " +
           IntToText(items) + " butir soal berarti " + IntToText(cells) +
           " jawaban, padahal paling banyak " + IntToText(MaxScoredCells) + " jawaban";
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
    if (cells > MaxScoredCells) {
        throw TaviroError(TooManyCellsMessage(subjects, data.JumButir, cells));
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
    for (int i = 0; i < subjects; ++i) {
        if (i + PrefetchAhead < subjects) {
            // The reused records were last sorted by score: their strings are scattered.
            PrefetchText(data.GetJawaban(i + PrefetchAhead).Jwb);
            PrefetchText(Items[static_cast<std::size_t>(i + PrefetchAhead)].SkorButir);
        }
        const TJawaban& subject = data.GetJawaban(i);
        TItemSkor& item = Items[static_cast<std::size_t>(i)];
        StartItem(item, subject, i);
        // An empty answer string is all blanks; a missing position of a short string is blank
        // too.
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
    for (int i = 0; i < subjects; ++i) {
        if (i + PrefetchAhead < subjects) {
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
        double* const highest = MaxSkor.data();
        double* const lowest = MinSkor.data();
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
    for (double& minimum : MinSkor) {
        if (minimum == 99999.0) {
            minimum = 0;
        }
    }
}

void TDataSkor::ApplyWeights() {
    for (TItemSkor& item : Items) {
        // Integer arithmetic as the weights are integers; 64 bits so no weight can overflow it.
        item.SkorDibobot = static_cast<double>(static_cast<long long>(BobotBetul) * item.JumBetul +
                                               static_cast<long long>(BobotSalah) * item.JumSalah);
    }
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
    long double sum = 0;
    for (const TItemSkor& item : Items) {
        sum += item.SkorAkhir;
    }
    Rata2 = sum / static_cast<long double>(n);
    long double squares = 0;
    for (const TItemSkor& item : Items) {
        const long double difference = Rata2 - item.SkorAkhir;
        squares += difference * difference;
    }
    SD = std::sqrt(squares / static_cast<long double>(n - 1));
}

void TDataSkor::SortItems(bool byRawOrder) {
    // The keys are sorted rather than the records, which are large, and the records are then
    // moved once each. The same sort on the same comparisons makes the same moves whatever it
    // moves, so the order is the one sorting the records gives, ties of a damaged document's
    // repeated numbers included.
    struct Key {
        double SkorAkhir;
        int UrutanAwal;
        std::size_t Index;
    };
    std::vector<Key> keys;
    keys.reserve(Items.size());
    for (std::size_t k = 0; k < Items.size(); ++k) {
        keys.push_back({Items[k].SkorAkhir, Items[k].UrutanAwal, k});
    }
    if (byRawOrder) {
        std::sort(keys.begin(), keys.end(),
                  [](const Key& a, const Key& b) { return a.UrutanAwal < b.UrutanAwal; });
    } else {
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.SkorAkhir != b.SkorAkhir) {
                return a.SkorAkhir > b.SkorAkhir;
            }
            return a.UrutanAwal < b.UrutanAwal;
        });
    }
    std::vector<std::size_t> from(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        from[k] = keys[k].Index;
    }
    PermuteRecords(Items, from);
}

} // namespace taviro
