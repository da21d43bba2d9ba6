#include "core/import/import_cells.h"

#include "core/scoring/data_skor.h"
#include "core/text/number_text.h"

#include <cmath>

namespace taviro {

namespace {

constexpr std::string_view NoBreakSpace = "\xC2\xA0";

bool StartsWithBlank(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n' || text.starts_with(NoBreakSpace));
}

bool EndsWithBlank(std::string_view text) {
    return !text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n' || text.ends_with(NoBreakSpace));
}

} // namespace

bool SameLetters(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

std::string_view TrimCell(std::string_view cell) {
    while (StartsWithBlank(cell)) {
        cell.remove_prefix(cell.starts_with(NoBreakSpace) ? NoBreakSpace.size() : 1);
    }
    while (EndsWithBlank(cell)) {
        cell.remove_suffix(cell.ends_with(NoBreakSpace) ? NoBreakSpace.size() : 1);
    }
    return cell;
}

bool IsKeyName(std::string_view cell) {
    cell = TrimCell(cell);
    return SameLetters(cell, "KUNCI") || SameLetters(cell, "SKOR IDEAL");
}

std::optional<std::string> EssayScore(std::string_view cell) {
    cell = TrimCell(cell);
    if (cell.empty() || cell == "*") {
        return std::string("*");
    }
    std::optional<double> value = ParseReal(cell, '.');
    if (!value) {
        value = ParseReal(cell, ',');
    }
    if (!value || std::fabs(*value) > MaxEssayScore) {
        return std::nullopt;
    }
    return RealToText(*value);
}

bool AnswerCellIsValid(std::string_view cell, AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? ChoiceAnswer(cell) != 0
                                              : EssayScore(cell).has_value();
}

bool AnswerStringIsValid(std::string_view cell, AnalyzerKind kind) {
    cell = TrimCell(cell);
    bool valid = true;
    if (kind == AnalyzerKind::PilihanGanda) {
        for (const char c : cell) {
            valid = valid && (c == ' ' || ChoiceAnswer(std::string_view(&c, 1)) != 0);
        }
    } else {
        ForEachEssayPiece(
            cell, [&](std::string_view piece) { valid = valid && EssayScore(piece).has_value(); });
    }
    return valid;
}

} // namespace taviro
