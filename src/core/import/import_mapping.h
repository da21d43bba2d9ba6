#pragma once

#include "core/analyzer_kind.h"
#include "core/import/cell_table.h"

#include <cstddef>
#include <optional>
#include <string>

namespace taviro {

// Where the key (multiple choice) or the ideal scores (essay) come from.
enum class KeySource {
    // The row whose name cell is "KUNCI" or "SKOR IDEAL" (any letter case, blanks around).
    NamedRow,
    // The row KeyRow of the table.
    Row,
    // The text KeyText: letters (multiple choice) or ideal scores joined by ',' (essay).
    Text,
};

// Which cells of a table are what. Columns and rows are 0-based here; the command line and the
// dialog count from 1 (ColumnNumber reads "A", "AB" or "3").
struct ImportMapping {
    AnalyzerKind Kind = AnalyzerKind::PilihanGanda;
    // The subject's name; none when empty (the subjects are then named by their row).
    std::optional<std::size_t> NameColumn = 0;
    // The subject's number; none when empty (numbered in order).
    std::optional<std::size_t> NumberColumn;
    // One answer (or score) per column, AnswerFrom to AnswerTo inclusive; AnswerTo empty: through
    // the last column of the table.
    std::size_t AnswerFrom = 1;
    std::optional<std::size_t> AnswerTo;
    // When set, this one column holds each subject's whole answer string and AnswerFrom/AnswerTo
    // are not used. Multiple choice: one letter per item, a blank not answered. Essay: the scores
    // separated by ';' (either decimal separator), else by ',' as a document holds them.
    std::optional<std::size_t> AnswerStringColumn;
    // The first row is a heading: it holds no subject, and numbers in it over the answer columns
    // become the item labels.
    bool HasHeader = false;
    KeySource Key = KeySource::NamedRow;
    std::size_t KeyRow = 0;
    std::string KeyText;
    // Multiple choice: the number of options; 0: the last letter in the key and the answers.
    int JumPilihan = 0;
};

// A mapping that suits the table as most teachers lay it out: names in the first column, answers
// in every column after it (or one answer string), a heading row when the first row's answer
// cells are not answers, the key from a row named "KUNCI"/"SKOR IDEAL" when there is one.
ImportMapping GuessMapping(const CellTable& table, AnalyzerKind kind);

// Whether the first row of the table looks like a heading under the mapping's columns: words (or
// item numbers, for essays) over the answers, or a heading word such as "Nama" over the names.
bool GuessHeader(const CellTable& table, const ImportMapping& mapping);

// The 0-based column of "A".."XFD" (letters, any case) or of a 1-based number; throws a
// TaviroError naming the option for anything else.
std::size_t ColumnNumber(const std::string& text, const std::string& optionName);

// "A", "B", ..., "Z", "AA": the column's letters as spreadsheets show them.
std::string ColumnLetters(std::size_t column);

} // namespace taviro
