#pragma once

#include "core/analyzer_kind.h"

#include <optional>
#include <string>
#include <string_view>

namespace taviro {

// How the import reads single cells, shared by the mapping's guess and the check.

// The cell without blanks (spaces, tabs, no-break spaces) around it.
std::string_view TrimCell(std::string_view cell);

// Whether the text is the upper-case word given, in any letter case.
bool SameLetters(std::string_view text, std::string_view upper);

// "KUNCI" or "SKOR IDEAL" in any letter case: the name of the key's row.
bool IsKeyName(std::string_view cell);

// A multiple-choice answer: the letter as typed, '*' for a blank or "*", 0 for anything else.
// Inline: it runs once for every answer of a district's sheet.
inline bool IsChoiceCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '*';
}
inline char ChoiceAnswer(std::string_view cell) {
    if (cell.size() == 1 && IsChoiceCharacter(cell[0])) {
        return cell[0];
    }
    cell = TrimCell(cell);
    if (cell.empty()) {
        return '*';
    }
    return cell.size() == 1 && IsChoiceCharacter(cell[0]) ? cell[0] : 0;
}

// An essay score in the document's form ("2", "2.5", "*" for a blank); nothing when the cell is
// not a number (with '.' or ',' as decimal separator) or is too large.
std::optional<std::string> EssayScore(std::string_view cell);

// Whether the cell is a valid answer (multiple choice: any letter) or score, or blank.
bool AnswerCellIsValid(std::string_view cell, AnalyzerKind kind);
// Whether every piece of an answer string is.
bool AnswerStringIsValid(std::string_view cell, AnalyzerKind kind);

// Calls piece(text) for each essay score of an answer string: split at ';' when there is one, else
// at ','.
template <typename Piece> void ForEachEssayPiece(std::string_view cell, Piece&& piece) {
    const char separator = cell.find(';') != std::string_view::npos ? ';' : ',';
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = cell.find(separator, start);
        piece(cell.substr(start,
                          stop == std::string_view::npos ? std::string_view::npos : stop - start));
        if (stop == std::string_view::npos) {
            return;
        }
        start = stop + 1;
    }
}

} // namespace taviro
