#include "core/import/sheet_builder.h"

#include "core/import/import_mapping.h"
#include "core/import/utf8_text.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

namespace taviro {

void SheetBuilder::GoToRow(std::uint64_t row) {
    if (row <= row_) {
        return;
    }
    NextRow();
    // The rows between are empty: written when a cell follows them.
    row_ = row;
}

namespace {

// What the table keeps for a row and for a cell besides its text.
constexpr std::uint64_t RowBytes = 16;
constexpr std::uint64_t CellBytes = 4;

} // namespace

void SheetBuilder::Spend(std::uint64_t bytes) {
    bytes_ += bytes;
    if (bytes_ > maxBytes_) {
        throw TaviroError("lembar kerjanya mengembang lebih dari 50 kali ukuran berkasnya");
    }
}

void SheetBuilder::NextRow() {
    if (columnsWritten_ > 0) {
        Spend(RowBytes);
        table_.EndRow();
        rowsWritten_ = row_ + 1;
    }
    ++row_;
    column_ = 0;
    columnsWritten_ = 0;
}

void SheetBuilder::Cell(std::uint64_t column, std::string_view text) {
    column = std::max(column, column_);
    column_ = column + 1;
    if (text.empty()) {
        return;
    }
    if (column >= CellTable::MaxColumns) {
        throw TaviroError("baris " + IntToText(static_cast<long long>(row_ + 1)) +
                          " memiliki lebih dari " + IntToText(CellTable::MaxColumns - 16) +
                          " kolom");
    }
    if (row_ >= MaxRows) {
        throw TaviroError("baris " + IntToText(static_cast<long long>(row_ + 1)) +
                          " melewati baris terakhir yang dapat dimiliki lembar kerja");
    }
    Spend(CellBytes * (column + 1 - columnsWritten_) + text.size() +
          (columnsWritten_ == 0 ? RowBytes * (row_ - rowsWritten_) : 0));
    if (columnsWritten_ == 0) {
        // The empty rows before this one.
        for (; rowsWritten_ < row_; ++rowsWritten_) {
            table_.EndRow();
        }
    }
    for (; columnsWritten_ < column; ++columnsWritten_) {
        table_.AddCell({});
    }
    if (IsValidUtf8(text)) {
        table_.AddCell(text);
    } else {
        bool replaced = false;
        table_.AddCell(ReplaceInvalidUtf8(text, replaced));
        if (!noted_) {
            noted_ = true;
            table_.Notes.push_back("Berkas \"" + ShortPathText(fileName_) + "\": sel baris " +
                                   IntToText(static_cast<long long>(row_ + 1)) + ", kolom " +
                                   ColumnLetters(column) +
                                   " (dan mungkin sel lain) berisi teks yang bukan UTF-8 yang "
                                   "sah; bagian itu ditampilkan sebagai tanda pengganti.");
        }
    }
    columnsWritten_ = column + 1;
}

} // namespace taviro
