#include "core/import/import_mapping.h"

#include "core/import/import_cells.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <cctype>

namespace taviro {

namespace {

// Rows looked at when guessing: enough to see the layout, few enough for a sheet of millions.
constexpr std::size_t GuessRows = 200;

bool IsWholeNumber(std::string_view cell) {
    return ParseInt(TrimCell(cell)).has_value();
}

// Whether most non-empty cells of the column over the rows are whole numbers.
bool MostlyNumbers(const CellTable& table, std::size_t column, std::size_t fromRow) {
    std::size_t numbers = 0;
    std::size_t filled = 0;
    const std::size_t end = std::min(table.RowCount(), fromRow + GuessRows);
    for (std::size_t row = fromRow; row < end; ++row) {
        const std::string_view cell = TrimCell(table.Cell(row, column));
        if (cell.empty() || IsKeyName(cell)) {
            continue;
        }
        ++filled;
        numbers += IsWholeNumber(cell) ? 1 : 0;
    }
    return filled > 0 && numbers * 10 >= filled * 9;
}

// Whether the column holds answer strings rather than one answer each.
bool HoldsAnswerStrings(const CellTable& table, std::size_t column, AnalyzerKind kind) {
    const std::size_t end = std::min(table.RowCount(), GuessRows);
    for (std::size_t row = 0; row < end; ++row) {
        const std::string_view cell = TrimCell(table.Cell(row, column));
        if (kind == AnalyzerKind::PilihanGanda ? cell.size() > 1
                                               : cell.find(';') != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

ImportMapping GuessMapping(const CellTable& table, AnalyzerKind kind) {
    ImportMapping mapping;
    mapping.Kind = kind;
    const std::size_t columns = table.MaxColumnCount();
    std::size_t nameColumn = 0;
    // A first column of running numbers before the names.
    if (columns >= 3 && MostlyNumbers(table, 0, 1) && !MostlyNumbers(table, 1, 1)) {
        mapping.NumberColumn = 0;
        nameColumn = 1;
    }
    mapping.NameColumn = nameColumn;
    mapping.AnswerFrom = nameColumn + 1;
    if (columns == nameColumn + 2 && HoldsAnswerStrings(table, nameColumn + 1, kind)) {
        mapping.AnswerStringColumn = nameColumn + 1;
    }
    mapping.HasHeader = GuessHeader(table, mapping);
    return mapping;
}

bool GuessHeader(const CellTable& table, const ImportMapping& mapping) {
    if (table.RowCount() < 2) {
        return false;
    }
    const AnalyzerKind kind = mapping.Kind;
    if (mapping.NameColumn) {
        const std::string_view name = TrimCell(table.Cell(0, *mapping.NameColumn));
        if (IsKeyName(name)) {
            return false;
        }
        for (const std::string_view heading :
             {"NAMA", "NAME", "NAMA SISWA", "NAMA PESERTA", "PESERTA", "SISWA", "SUBYEK"}) {
            if (SameLetters(name, heading)) {
                return true;
            }
        }
    }
    // A heading row holds words, or item numbers, over the answers; a subject's row holds answers.
    bool answers = true;
    bool itemNumbers = true;
    std::size_t filled = 0;
    const std::size_t from = mapping.AnswerStringColumn.value_or(mapping.AnswerFrom);
    const std::size_t to =
        mapping.AnswerStringColumn
            ? from
            : mapping.AnswerTo.value_or(std::max(table.MaxColumnCount(), from + 1) - 1);
    for (std::size_t column = from; column <= to; ++column) {
        const std::string_view cell = TrimCell(table.Cell(0, column));
        if (cell.empty()) {
            continue;
        }
        ++filled;
        const std::optional<int> number = ParseInt(cell);
        itemNumbers = itemNumbers && number && *number == static_cast<int>(filled);
        answers = answers && (mapping.AnswerStringColumn ? AnswerStringIsValid(cell, kind)
                                                         : AnswerCellIsValid(cell, kind));
    }
    return filled > 0 && (!answers || (kind == AnalyzerKind::Uraian && itemNumbers && filled > 1));
}

std::size_t ColumnNumber(const std::string& text, const std::string& optionName) {
    const auto refuse = [&] {
        return TaviroError("Kolom \"" + text + "\" pada " + optionName +
                           " tidak dikenal: berikan huruf kolom (A, B, ..., AA) atau nomor "
                           "kolom mulai dari 1.");
    };
    if (text.empty()) {
        throw refuse();
    }
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const std::optional<int> number = ParseInt(text);
        if (!number || *number < 1 || static_cast<std::size_t>(*number) > CellTable::MaxColumns) {
            throw refuse();
        }
        return static_cast<std::size_t>(*number - 1);
    }
    std::size_t column = 0;
    for (const char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c)) || column > CellTable::MaxColumns) {
            throw refuse();
        }
        column = column * 26 + static_cast<std::size_t>(std::toupper(c) - 'A' + 1);
    }
    if (column > CellTable::MaxColumns) {
        throw refuse();
    }
    return column - 1;
}

std::string ColumnLetters(std::size_t column) {
    std::string letters;
    std::size_t rest = column + 1;
    while (rest > 0) {
        const std::size_t digit = (rest - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + digit));
        rest = (rest - 1) / 26;
    }
    return letters;
}

} // namespace taviro
