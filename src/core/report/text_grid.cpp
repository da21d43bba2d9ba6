/*
 * Stores grid cells per row as records in one arena. Every write builds the whole row anew: a
 * first pass sizes the record, a second writes the cell ends and text, and the old record's bytes
 * are counted as unused. SetCell, SetCells and ClearCells all go through WriteRow with a callback
 * that gives each column either its new text or its current cell. Once the unused bytes reach 1
 * MiB and at least equal the bytes in use, the live records are copied into a fresh arena. Reads
 * find a cell between the previous cell's end and its own.
 */
#include "core/report/text_grid.h"

#include <algorithm>
#include <cstring>

namespace taviro {

namespace {

// The narrowest width of a row's cell ends that holds its text length, as a shift of one byte.
std::uint32_t WidthShiftFor(std::size_t length) {
    // A row whose cells total 300 bytes gets shift 1, two bytes per end; one of 70000 bytes gets
    // shift 2.
    if (length <= UINT8_MAX) {
        return 0;
    }
    return length <= UINT16_MAX ? 1 : 2;
}

void StoreEnd(char* ends, std::uint32_t shift, std::size_t col, std::size_t end) {
    switch (shift) {
    case 0:
        ends[col] = static_cast<char>(static_cast<std::uint8_t>(end));
        break;
    case 1: {
        const auto value = static_cast<std::uint16_t>(end);
        // Copied bytewise because a record may start at any offset, so the ends need not be
        // aligned.
        std::memcpy(ends + 2 * col, &value, sizeof value);
        break;
    }
    default: {
        const auto value = static_cast<std::uint32_t>(end);
        std::memcpy(ends + 4 * col, &value, sizeof value);
        break;
    }
    }
}

// Below this much left behind, a grid is never copied afresh.
constexpr std::size_t MinUnusedToCompact = std::size_t{1} << 20;

} // namespace

std::size_t TextGrid::EndOf(const RowPlace& place, std::size_t col) const {
    return ReadEnd(text_.At({place.Block, place.Offset}), place.WidthShift, col);
}

std::size_t TextGrid::RecordSize(const RowPlace& place) const {
    if (place.Block == NoBlock || cols_ == 0) {
        return 0;
    }
    const auto cols = static_cast<std::size_t>(cols_);
    // The ends table plus the last end, which is the row's whole text length: cells "A", "" and
    // "BC" with shift 0 store ends 1, 1, 3, so 3 + 3 = 6 bytes.
    return (cols << place.WidthShift) + EndOf(place, cols - 1);
}

void TextGrid::Forget(const RowPlace& place) {
    // Only counts the bytes; the record stays in the arena until compaction.
    unused_ += RecordSize(place);
}

void TextGrid::SetSize(int rows, int cols) {
    cols_ = std::max(cols, 0);
    rows_.assign(static_cast<std::size_t>(std::max(rows, 0)), RowPlace{});
    text_.Clear();
    unused_ = 0;
}

void TextGrid::SetRowCount(int rows) {
    const auto count = static_cast<std::size_t>(std::max(rows, 0));
    for (std::size_t row = count; row < rows_.size(); ++row) {
        Forget(rows_[row]);
    }
    rows_.resize(count);
    CompactIfWasteful();
}

std::string_view TextGrid::Cell(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= cols_) {
        return {};
    }
    const RowPlace& place = rows_[static_cast<std::size_t>(row)];
    if (place.Block == NoBlock) {
        return {};
    }
    const auto c = static_cast<std::size_t>(col);
    // In the row above, cell 2 runs from end 1 to end 3, giving "BC".
    const std::size_t start = c == 0 ? 0 : EndOf(place, c - 1);
    const char* text = text_.At({place.Block, place.Offset}) +
                       (static_cast<std::size_t>(cols_) << place.WidthShift);
    return {text + start, EndOf(place, c) - start};
}

TextGrid::RowCells TextGrid::Row(int row) const {
    RowCells cells;
    if (row < 0 || row >= RowCount() || cols_ == 0) {
        return cells;
    }
    const RowPlace& place = rows_[static_cast<std::size_t>(row)];
    if (place.Block == NoBlock) {
        return cells;
    }
    // The pointers lead into the arena, so any later write, which may compact it, leaves them
    // invalid.
    cells.ends_ = text_.At({place.Block, place.Offset});
    cells.text_ = cells.ends_ + (static_cast<std::size_t>(cols_) << place.WidthShift);
    cells.shift_ = place.WidthShift;
    cells.cols_ = cols_;
    return cells;
}

template <typename CellAt> void TextGrid::WriteRow(int row, const CellAt& cellAt) {
    const auto cols = static_cast<std::size_t>(cols_);
    std::size_t length = 0;
    for (std::size_t col = 0; col < cols; ++col) {
        // cellAt is called twice per column, here to size the record and below to copy the text,
        // so it must give the same text both times.
        length += cellAt(static_cast<int>(col)).size();
    }
    RowPlace place;
    place.WidthShift = WidthShiftFor(length) & 3u;
    TextArena::Place at;
    // The old record stays where it is while the new one is written: the cells are read from it.
    char* ends = text_.Append((cols << place.WidthShift) + length, at);
    place.Block = at.Block;
    place.Offset = at.Offset & ((1u << 30) - 1);
    char* text = ends + (cols << place.WidthShift);
    std::size_t end = 0;
    for (std::size_t col = 0; col < cols; ++col) {
        const std::string_view cell = cellAt(static_cast<int>(col));
        if (!cell.empty()) {
            std::memcpy(text + end, cell.data(), cell.size());
        }
        end += cell.size();
        StoreEnd(ends, place.WidthShift, col, end);
    }
    RowPlace& current = rows_[static_cast<std::size_t>(row)];
    Forget(current);
    current = place;
    // Compaction moves every record, so views from Cell or Row taken earlier become invalid.
    CompactIfWasteful();
}

void TextGrid::CompactIfWasteful() {
    // With 3 MiB handed out and 1.5 MiB unused, 1.5 is not below the 1.5 in use, so the grid
    // compacts; with 1.2 MiB unused it does not.
    if (unused_ < MinUnusedToCompact || unused_ < text_.Bytes() - unused_) {
        return;
    }
    // Only rows_ and text_ are taken from the fresh grid, so the fixed row and column counts stay;
    // unwritten rows stay without a record.
    TextGrid fresh;
    fresh.cols_ = cols_;
    fresh.rows_.resize(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const RowPlace& place = rows_[row];
        if (place.Block == NoBlock) {
            continue;
        }
        const std::size_t size = RecordSize(place);
        TextArena::Place at;
        char* record = fresh.text_.Append(size, at);
        if (size > 0) {
            std::memcpy(record, text_.At({place.Block, place.Offset}), size);
        }
        RowPlace& copied = fresh.rows_[row];
        copied.Block = at.Block;
        copied.Offset = at.Offset & ((1u << 30) - 1);
        copied.WidthShift = place.WidthShift;
    }
    rows_ = std::move(fresh.rows_);
    text_ = std::move(fresh.text_);
    unused_ = 0;
}

void TextGrid::SetCell(int row, int col, std::string_view text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= cols_) {
        return;
    }
    // Emptying a cell of an unwritten row keeps the row without a record.
    if (rows_[static_cast<std::size_t>(row)].Block == NoBlock && text.empty()) {
        return;
    }
    // Every other cell is read back from the current record, so one cell costs a rewrite of the
    // whole row.
    WriteRow(row, [&](int c) { return c == col ? text : Cell(row, c); });
}

template <typename Text>
void TextGrid::WriteCells(int row, int firstCol, std::span<const Text> texts) {
    if (row < 0 || row >= RowCount() || firstCol < 0 || firstCol >= cols_) {
        return;
    }
    // Texts past the grid are dropped: with firstCol 3, five texts and six columns, only columns 3
    // to 5 are set.
    const std::size_t last = std::min(static_cast<std::size_t>(firstCol) + texts.size(),
                                      static_cast<std::size_t>(cols_));
    WriteRow(row, [&](int c) {
        const auto col = static_cast<std::size_t>(c);
        return col >= static_cast<std::size_t>(firstCol) && col < last
                   ? std::string_view(texts[col - static_cast<std::size_t>(firstCol)])
                   : Cell(row, c);
    });
}

void TextGrid::SetCells(int row, int firstCol, std::span<const std::string> texts) {
    WriteCells(row, firstCol, texts);
}

void TextGrid::SetCells(int row, int firstCol, std::span<const std::string_view> texts) {
    WriteCells(row, firstCol, texts);
}

void TextGrid::ClearCells() {
    // Fixed counts outside the grid are clamped, and a negative FixedRows counts as none.
    const int fixedCols = std::clamp(FixedCols, 0, cols_);
    for (int row = std::max(FixedRows, 0); row < RowCount(); ++row) {
        if (rows_[static_cast<std::size_t>(row)].Block == NoBlock) {
            continue;
        }
        WriteRow(row, [&](int c) { return c < fixedCols ? Cell(row, c) : std::string_view(); });
    }
}

} // namespace taviro
