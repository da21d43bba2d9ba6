#pragma once

#include "core/taviro_error.h"

#include "core/scoring/data_skor.h"
#include "core/text/plain_decimal.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// An essay row is the item scores of one subject, or the ideal scores, joined by ','. Scoring
// reads the raw rows once and every essay analysis reads the scored rows again, so both read
// them here, in place and without a string per piece.

// A piece read with the decimal point, and when that fails with the other point (the same one
// when only one is accepted).
std::optional<double> ParseEssayPiece(std::string_view piece, char point, char otherPoint);

// Why a piece of an essay row was refused: missing (an ideal score only), not a number, or larger
// in magnitude than MaxEssayScore.
enum class EssayFault { Missing, NotNumber, TooLarge };

// How far ReadEssayRow got: the pieces read and the length of the row up to the end of the last.
struct EssayRowEnd {
    std::size_t Pieces = 0;
    std::size_t Length = 0;
};

// Reads the pieces of the row in order, up to `items` of them: a short row ends early and the
// pieces beyond the items are left out. Each piece goes to one of the three callbacks, with its
// 0-based item:
//   onScore(item, value)         for a number, read with either point;
//   onBlank(item, mark)          for a blank, "*" ("#" in a damaged document);
//   onFault(item, fault, piece)  for anything else or a number too large; it must throw.
// Plain decimals, nearly all scores, skip the general conversion. The callbacks are inlined into
// the loop, so a caller keeps its counts in locals. They are best given the caller's pointers by
// value: a char stored through a pointer held by reference could change that pointer, which then
// has to be loaded again for every piece.
template <typename OnScore, typename OnBlank, typename OnFault>
EssayRowEnd ReadEssayRow(std::string_view row, std::size_t items, char point, char otherPoint,
                         OnScore&& onScore, OnBlank&& onBlank, OnFault&& onFault) {
    const char* const begin = row.data();
    const char* const end = begin + row.size();
    const char* p = begin;
    const char* last = begin;
    const bool plain = CanBePlainPoint(point);
    std::size_t item = 0;
    for (; item < items && p != end; ++item) {
        double value = 0;
        const char* stop = plain ? ScanPlainDecimal(p, end, point, otherPoint, value) : nullptr;
        if (stop == nullptr) {
            stop = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
            stop = stop == nullptr ? end : stop;
            const std::string_view piece(p, static_cast<std::size_t>(stop - p));
            if (piece.size() == 1 && (*p == '*' || *p == '#')) {
                onBlank(item, *p);
                last = stop;
                p = stop == end ? end : stop + 1;
                continue;
            }
            const std::optional<double> parsed = ParseEssayPiece(piece, point, otherPoint);
            if (!parsed) {
                onFault(item, EssayFault::NotNumber, piece);
            }
            value = parsed.value_or(0);
        }
        if (std::fabs(value) > MaxEssayScore) {
            onFault(item, EssayFault::TooLarge,
                    std::string_view(p, static_cast<std::size_t>(stop - p)));
        }
        onScore(item, value);
        last = stop;
        p = stop == end ? end : stop + 1;
    }
    return {item, static_cast<std::size_t>(last - begin)};
}

// The error for the 0-based item's ideal score and its piece (empty when missing).
using IdealScoreMessage = TaviroError (*)(std::size_t item, EssayFault fault,
                                          std::string_view piece);

// The ideal score of each of the items, read from the ideal-score row like an item score (a blank
// is no ideal score). Throws the error that message gives for the first item whose piece
// is missing, is not a number, or is too large.
std::vector<double> ReadIdealScores(std::string_view row, std::size_t items, char point,
                                    char otherPoint, IdealScoreMessage message);

} // namespace taviro
