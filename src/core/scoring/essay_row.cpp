/*
 * Reads one essay piece with either decimal point, and reads the ideal-score row item by item,
 * throwing the error the caller's message function builds for the first bad piece.
 */
#include "core/scoring/essay_row.h"

#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

#include <cmath>

namespace taviro {

std::optional<double> ParseEssayPiece(std::string_view piece, char point, char otherPoint) {
    std::optional<double> value = ParseReal(piece, point);
    // The second read is tried only when the two points differ.
    if (!value && otherPoint != point) {
        value = ParseReal(piece, otherPoint);
    }
    return value;
}

std::vector<double> ReadIdealScores(std::string_view row, std::size_t items, char point,
                                    char otherPoint, IdealScoreMessage message) {
    const std::vector<std::string> pieces = SplitText(row, ',');
    std::vector<double> ideal(items);
    for (std::size_t i = 0; i < items; ++i) {
        // A row shorter than the items fails at its first missing item; pieces beyond the items
        // are ignored.
        if (i >= pieces.size()) {
            throw message(i, EssayFault::Missing, {});
        }
        const auto value = ParseEssayPiece(pieces[i], point, otherPoint);
        if (!value) {
            throw message(i, EssayFault::NotNumber, pieces[i]);
        }
        // Compared by magnitude, so -2e6 is refused as well as 2e6.
        if (std::fabs(*value) > MaxEssayScore) {
            throw message(i, EssayFault::TooLarge, pieces[i]);
        }
        ideal[i] = *value;
    }
    return ideal;
}

} // namespace taviro
