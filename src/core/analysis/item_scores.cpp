#include "core/analysis/item_scores.h"

#include "core/parallel/chunks.h"
#include "core/scoring/essay_row.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/prefetch.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <string_view>

namespace taviro {

namespace {

std::string WrongLabelMessage(int item, const std::string& label) {
    return "No butir asli butir ke-" + IntToText(item + 1) + " (\"" + TruncateText(label, 40) +
           "\") bukan bilangan bulat; dokumen ini mungkin rusak";
}

std::string WrongScoreMessage(const TItemSkor& subject, std::size_t item,
                              const std::string& piece) {
    return "Skor subyek dg nomor urut " + IntToText(subject.UrutanAwal + 1) + ", butir ke-" +
           IntToText(static_cast<long long>(item) + 1) + " bukan bilangan: \"" +
           TruncateText(piece, 40) + "\"";
}

std::string TooLargeText(const std::string& piece) {
    return " terlalu besar: \"" + TruncateText(piece, 40) + "\" (paling besar " +
           RealToText(MaxEssayScore) + ")";
}

[[noreturn]] void ThrowWrongScore(const TItemSkor& subject, std::size_t item, EssayFault fault,
                                  std::string_view piece) {
    if (fault == EssayFault::TooLarge) {
        throw TaviroError("Skor subyek dg nomor urut " + IntToText(subject.UrutanAwal + 1) +
                          ", butir ke-" + IntToText(static_cast<long long>(item) + 1) +
                          TooLargeText(std::string(piece)));
    }
    throw TaviroError(WrongScoreMessage(subject, item, std::string(piece)));
}

TaviroError WrongIdealScore(std::size_t item, EssayFault fault, std::string_view piece) {
    const std::string name = "Skor ideal butir ke-" + IntToText(static_cast<long long>(item) + 1);
    switch (fault) {
    case EssayFault::Missing:
        return TaviroError(name + " belum diisi");
    case EssayFault::NotNumber:
        return TaviroError(name + " bukan bilangan: \"" + TruncateText(piece, 40) + "\"");
    case EssayFault::TooLarge:
        break;
    }
    return TaviroError(name + TooLargeText(std::string(piece)));
}

// Reads the subject's scores into scores[0 .. items), 0 for a blank, and with Presence
// present[i] as 1 for a score and 0 for a blank. A score is read with the regional separator or
// with '.', as a document may have been scored under another regional setting.
template <bool Presence>
void ReadEssayScores(const TItemSkor& subject, std::size_t items, char decimalSeparator,
                     double* scores, unsigned char* present) {
    const EssayRowEnd read = ReadEssayRow(
        subject.SkorButir, items, decimalSeparator, '.',
        [=](std::size_t i, double value) {
            scores[i] = value;
            if constexpr (Presence) {
                present[i] = 1;
            }
        },
        [=](std::size_t i, char /*mark*/) {
            scores[i] = 0;
            if constexpr (Presence) {
                present[i] = 0;
            }
        },
        [&](std::size_t i, EssayFault fault, std::string_view piece) {
            ThrowWrongScore(subject, i, fault, piece);
        });
    // The pieces missing from a short string are blank.
    for (std::size_t i = read.Pieces; i < items; ++i) {
        scores[i] = 0;
        if constexpr (Presence) {
            present[i] = 0;
        }
    }
}

} // namespace

std::size_t ItemCount(const TDataSkor& skor) {
    return static_cast<std::size_t>(std::max(skor.JumButir, 0));
}

int NoButirAsli(const TDataSkor& skor, int item) {
    const auto index = static_cast<std::size_t>(item);
    if (index >= skor.NoButir.size()) {
        return item + 1;
    }
    const std::string& label = skor.NoButir[index];
    if (const auto number = ParseInt(label)) {
        return *number;
    }
    throw TaviroError(WrongLabelMessage(item, label));
}

std::vector<std::optional<double>> EssayItemScores(const TDataSkor& skor, int position,
                                                   char decimalSeparator) {
    std::vector<double> values;
    std::vector<unsigned char> present;
    EssayItemScoresInto(skor, position, decimalSeparator, values, present);
    std::vector<std::optional<double>> scores(values.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (present[i] != 0) {
            scores[i] = values[i];
        }
    }
    return scores;
}

void EssayItemScoresInto(const TDataSkor& skor, int position, char decimalSeparator,
                         std::vector<double>& scores, std::vector<unsigned char>& present) {
    const TItemSkor& subject = skor.GetItem(position);
    const std::size_t items = ItemCount(skor);
    // Every entry is written, so a buffer kept from subject to subject needs no clearing.
    scores.resize(items);
    present.resize(items);
    ReadEssayScores<true>(subject, items, decimalSeparator, scores.data(), present.data());
}

std::vector<double> ItemScores(const TDataSkor& skor, int position, char decimalSeparator) {
    std::vector<double> scores;
    ItemScoresInto(skor, position, decimalSeparator, scores);
    return scores;
}

void ItemScoresInto(const TDataSkor& skor, int position, char decimalSeparator,
                    std::vector<double>& scores) {
    const TItemSkor& subject = skor.GetItem(position);
    const std::size_t items = ItemCount(skor);
    if (skor.Kind == AnalyzerKind::PilihanGanda) {
        scores.assign(items, 0.0);
        const std::string& result = subject.SkorButir;
        const std::size_t length = std::min(result.size(), scores.size());
        for (std::size_t i = 0; i < length; ++i) {
            scores[i] = static_cast<double>(result[i] == '1');
        }
        return;
    }
    scores.resize(items);
    ReadEssayScores<false>(subject, items, decimalSeparator, scores.data(), nullptr);
}

std::vector<double> EssayScoreSums(const TDataSkor& skor, int first, int n, char decimalSeparator) {
    const std::size_t items = ItemCount(skor);
    return ReduceChunks(
        static_cast<std::size_t>(std::max(n, 0)), skor.Parallel, std::vector<double>(items, 0.0),
        [&](std::vector<double>& sums, const ChunkRange& range) {
            std::vector<double> scores(items);
            const int begin = first + static_cast<int>(range.Begin);
            const int last = first + static_cast<int>(range.End);
            for (int member = begin; member < last; ++member) {
                if (member + PrefetchAhead < last) {
                    PrefetchText(skor.GetItem(member + PrefetchAhead).SkorButir);
                }
                ReadEssayScores<false>(skor.GetItem(member), items, decimalSeparator, scores.data(),
                                       nullptr);
                // A blank reads as +0, which leaves a sum as it is: a sum that starts at +0 never
                // becomes -0, the one value that adding +0 would change.
                for (std::size_t i = 0; i < sums.size(); ++i) {
                    sums[i] += scores[i];
                }
            }
        },
        [](std::vector<double>& into, const std::vector<double>& part) {
            for (std::size_t i = 0; i < into.size(); ++i) {
                into[i] += part[i];
            }
        });
}

std::vector<double> EssayIdealScores(const TDataSkor& skor, char decimalSeparator) {
    return ReadIdealScores(skor.Kunci, ItemCount(skor), decimalSeparator, '.', WrongIdealScore);
}

std::string EssayItemName(int item, int noButirAsli) {
    return "butir ke-" + IntToText(item + 1) + " (no. butir asli " + IntToText(noButirAsli) + ")";
}

} // namespace taviro
