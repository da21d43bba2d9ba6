#include "core/import/cell_table.h"

#include "core/import/import_mapping.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <limits>

namespace taviro {

std::size_t CellTable::ColumnCount(std::size_t row) const {
    if (row >= rowStarts_.size()) {
        return 0;
    }
    const std::uint64_t end =
        row + 1 < rowStarts_.size() ? rowStarts_[row + 1].Cell : cellEnds_.size();
    return static_cast<std::size_t>(end - rowStarts_[row].Cell);
}

std::string_view CellTable::Cell(std::size_t row, std::size_t column) const {
    return Row(row)[column];
}

CellTable::RowView CellTable::Row(std::size_t row) const {
    RowView view;
    if (row < rowStarts_.size()) {
        view.text_ = text_.data() + rowStarts_[row].Text;
        view.ends_ = cellEnds_.data() + rowStarts_[row].Cell;
        view.count_ = ColumnCount(row);
    }
    return view;
}

void CellTable::Reserve(std::size_t cells, std::size_t textBytes) {
    cellEnds_.reserve(cells);
    text_.reserve(textBytes);
}

void CellTable::OpenRow() {
    if (!rowOpen_) {
        openRowText_ = text_.size();
        openRowCell_ = cellEnds_.size();
        rowOpen_ = true;
    }
}

void CellTable::AddCell(std::string_view text) {
    OpenRow();
    if (cellEnds_.size() - openRowCell_ >= MaxColumns) {
        throw TaviroError("baris " + IntToText(static_cast<long long>(rowStarts_.size() + 1)) +
                          " memiliki lebih dari " + IntToText(MaxColumns - 16) + " kolom");
    }
    cellEnds_.push_back(cellEnds_.empty() || cellEnds_.size() == openRowCell_ ? 0
                                                                              : cellEnds_.back());
    AppendToCell(text);
}

void CellTable::AppendToCell(std::string_view text) {
    OpenRow();
    if (cellEnds_.size() == openRowCell_) {
        cellEnds_.push_back(0);
    }
    const std::uint32_t begin =
        cellEnds_.size() - 1 == openRowCell_ ? 0 : cellEnds_[cellEnds_.size() - 2];
    const std::uint64_t length = cellEnds_.back() - begin + text.size();
    const std::size_t column = cellEnds_.size() - static_cast<std::size_t>(openRowCell_);
    if (length > MaxCellBytes) {
        throw TaviroError("sel baris " + IntToText(static_cast<long long>(rowStarts_.size() + 1)) +
                          ", kolom " + ColumnLetters(column - 1) + " lebih panjang dari 1 MB");
    }
    const std::uint64_t end = cellEnds_.back() + text.size();
    if (end > std::numeric_limits<std::uint32_t>::max()) {
        throw TaviroError("baris " + IntToText(static_cast<long long>(rowStarts_.size() + 1)) +
                          " lebih panjang dari 4 GB");
    }
    text_.append(text);
    cellEnds_.back() = static_cast<std::uint32_t>(end);
}

void CellTable::EndRow() {
    OpenRow();
    rowStarts_.push_back({openRowText_, openRowCell_});
    const std::size_t columns = cellEnds_.size() - static_cast<std::size_t>(openRowCell_);
    maxColumns_ = std::max(maxColumns_, columns);
    rowOpen_ = false;
}

void CellTable::DropTrailingEmptyRows() {
    while (!rowStarts_.empty()) {
        const std::size_t row = rowStarts_.size() - 1;
        if (text_.size() != rowStarts_[row].Text) {
            break;
        }
        cellEnds_.resize(static_cast<std::size_t>(rowStarts_[row].Cell));
        text_.resize(static_cast<std::size_t>(rowStarts_[row].Text));
        rowStarts_.pop_back();
    }
    maxColumns_ = 0;
    for (std::size_t row = 0; row < rowStarts_.size(); ++row) {
        maxColumns_ = std::max(maxColumns_, ColumnCount(row));
    }
}

} // namespace taviro
