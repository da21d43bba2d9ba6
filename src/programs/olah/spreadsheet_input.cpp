#include "programs/olah/spreadsheet_input.h"

#include "core/import/import_cells.h"
#include "core/import/spreadsheet_reader.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"
#include "programs/olah/document_kind.h"

#include <CLI/CLI.hpp>

namespace taviro {

namespace {

char DelimiterOption(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    if (text == "," || text == ";") {
        return text[0];
    }
    if (text == "\\t" || text == "\t" || text == "tab") {
        return '\t';
    }
    throw TaviroError("Pemisah kolom \"" + text +
                      "\" tidak dapat dipakai: pilih , atau ; atau tab (ditulis \\t atau tab).");
}

// "B:AE" or "2:31": the first and last answer column.
std::pair<std::size_t, std::size_t> ColumnRange(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        throw TaviroError("Kolom jawaban \"" + text +
                          "\" pada --answer-columns harus berbentuk DARI:SAMPAI, misalnya B:AE.");
    }
    return {ColumnNumber(text.substr(0, colon), "--answer-columns"),
            ColumnNumber(text.substr(colon + 1), "--answer-columns")};
}

// Uraian when the sheet's key row is named as the essay's.
AnalyzerKind KindOfTable(const CellTable& table, const SpreadsheetImportOptions& options) {
    const std::size_t nameColumn =
        options.NameColumn.empty() ? 0 : ColumnNumber(options.NameColumn, "--name-column");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        for (std::size_t column : {nameColumn, std::size_t{0}, std::size_t{1}}) {
            const std::string_view cell = TrimCell(table.Cell(row, column));
            if (IsKeyName(cell)) {
                return cell.size() == 5 ? AnalyzerKind::PilihanGanda : AnalyzerKind::Uraian;
            }
        }
    }
    return AnalyzerKind::PilihanGanda;
}

} // namespace

void AddSpreadsheetImportOptions(CLI::App& command, SpreadsheetImportOptions& options) {
    const std::string group = "Pilihan spreadsheet (CSV, XLSX, ODS)";
    command
        .add_option("--key", options.Key,
                    "Kunci jawaban (huruf) atau skor ideal (dipisah , atau ;)")
        ->group(group);
    command.add_option("--key-row", options.KeyRow, "Nomor baris kunci (mulai dari 1)")
        ->group(group);
    command.add_option("--name-column", options.NameColumn, "Kolom nama (huruf atau nomor)")
        ->group(group);
    command.add_option("--number-column", options.NumberColumn, "Kolom nomor subyek")->group(group);
    command
        .add_option("--answer-columns", options.AnswerColumns,
                    "Kolom jawaban, satu butir per kolom: DARI:SAMPAI, misalnya B:AE")
        ->group(group);
    command
        .add_option("--answer-string-column", options.AnswerStringColumn,
                    "Satu kolom yang berisi seluruh jawaban subyek")
        ->group(group);
    command.add_flag("--header", options.Header, "Baris pertama adalah judul kolom")->group(group);
    command.add_flag("--no-header", options.NoHeader, "Baris pertama sudah berisi data")
        ->group(group);
    command.add_option("--sheet", options.Sheet, "Nama lembar kerja (bawaan: yang pertama)")
        ->group(group);
    command
        .add_option("--delimiter", options.Delimiter,
                    "Pemisah kolom CSV: , atau ; atau tab (bawaan: dikenali sendiri)")
        ->group(group);
    command
        .add_option("--options", options.Options,
                    "Jumlah pilihan jawaban (bawaan: huruf terakhir yang dipakai)")
        ->group(group);
    command
        .add_flag("--invalid-as-blank", options.InvalidAsBlank,
                  "Impor sel yang tidak sah sebagai jawaban kosong")
        ->group(group);
}

SpreadsheetOptions ReadingOptions(const SpreadsheetImportOptions& options) {
    SpreadsheetOptions reading;
    reading.Sheet = options.Sheet;
    reading.Delimiter = DelimiterOption(options.Delimiter);
    return reading;
}

OlahInput ReadInput(const std::string& path, const std::string& kindOption,
                    const SpreadsheetImportOptions& options) {
    OlahInput input;
    input.Path = path;
    if (!IsSpreadsheetPath(path)) {
        input.Kind = DocumentKind(path, kindOption);
        return input;
    }
    input.Table = ReadSpreadsheet(path, ReadingOptions(options));
    input.Kind =
        kindOption.empty() ? KindOfTable(*input.Table, options) : DocumentKind(path, kindOption);
    return input;
}

ImportMapping MappingFromOptions(const CellTable& table, AnalyzerKind kind,
                                 const SpreadsheetImportOptions& options) {
    if (options.Header && options.NoHeader) {
        throw TaviroError("Pilihan --header dan --no-header tidak dapat dipakai bersama.");
    }
    if (!options.Key.empty() && options.KeyRow != 0) {
        throw TaviroError("Pilihan --key dan --key-row tidak dapat dipakai bersama.");
    }
    if (!options.AnswerColumns.empty() && !options.AnswerStringColumn.empty()) {
        throw TaviroError(
            "Pilihan --answer-columns dan --answer-string-column tidak dapat dipakai bersama.");
    }
    if (options.KeyRow < 0) {
        throw TaviroError("Baris kunci " + IntToText(options.KeyRow) +
                          " pada --key-row tidak ada: baris dihitung mulai dari 1.");
    }
    ImportMapping mapping = GuessMapping(table, kind);
    if (!options.NameColumn.empty()) {
        mapping.NameColumn = ColumnNumber(options.NameColumn, "--name-column");
    }
    if (!options.NumberColumn.empty()) {
        mapping.NumberColumn = ColumnNumber(options.NumberColumn, "--number-column");
        if (options.NameColumn.empty() && mapping.NameColumn == mapping.NumberColumn) {
            mapping.NameColumn = *mapping.NumberColumn + 1;
        }
    }
    if (!options.AnswerColumns.empty()) {
        const auto [from, to] = ColumnRange(options.AnswerColumns);
        mapping.AnswerFrom = from;
        mapping.AnswerTo = to;
        mapping.AnswerStringColumn.reset();
    } else if (!options.AnswerStringColumn.empty()) {
        mapping.AnswerStringColumn =
            ColumnNumber(options.AnswerStringColumn, "--answer-string-column");
    } else if (!options.NameColumn.empty() || !options.NumberColumn.empty()) {
        // The answers follow the last of the columns named.
        std::size_t last = mapping.NameColumn.value_or(0);
        last = std::max(last, mapping.NumberColumn.value_or(0));
        mapping.AnswerFrom = last + 1;
    }
    if (options.Header || options.NoHeader) {
        mapping.HasHeader = options.Header;
    } else {
        mapping.HasHeader = GuessHeader(table, mapping);
    }
    if (!options.Key.empty()) {
        mapping.Key = KeySource::Text;
        mapping.KeyText = options.Key;
    } else if (options.KeyRow > 0) {
        mapping.Key = KeySource::Row;
        mapping.KeyRow = static_cast<std::size_t>(options.KeyRow - 1);
    }
    mapping.JumPilihan = options.Options;
    return mapping;
}

ImportCheck OpenInput(Session& session, OlahInput& input, const SpreadsheetImportOptions& options,
                      std::ostream& err) {
    if (!input.Table) {
        session.OpenDocument(input.Path);
        return {};
    }
    const ImportMapping mapping = MappingFromOptions(*input.Table, input.Kind, options);
    // Built before the check is looked at: one pass over a big sheet instead of two.
    ImportCheck check;
    TDataMentah data = BuildImportedData(*input.Table, mapping, input.Path, check);
    for (const std::string& note : check.Notes) {
        err << note << '\n';
    }
    if (check.InvalidCount > 0 && !options.InvalidAsBlank) {
        std::string message =
            "Berkas \"" + ShortPathText(input.Path) + "\" berisi " +
            IntToText(static_cast<long long>(check.InvalidCount)) + " sel yang bukan " +
            (input.Kind == AnalyzerKind::PilihanGanda ? "jawaban" : "skor") + " yang sah:";
        for (const std::string& line : check.InvalidLines()) {
            message += "\n  " + line;
        }
        message += "\nPerbaiki sel itu, atau tambahkan --invalid-as-blank agar sel itu diimpor "
                   "sebagai jawaban kosong.";
        throw TaviroError(message);
    }
    // The cells are in the document now; a district's sheet need not be held twice.
    input.Table.reset();
    session.NewImportedDocument(std::move(data));
    // A report names what it was made from.
    session.Global().FileName = input.Path;
    return check;
}

} // namespace taviro
