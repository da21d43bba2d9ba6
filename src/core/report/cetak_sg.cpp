#include "core/report/cetak_sg.h"

#include "core/global.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace taviro {

namespace {

// Where the widths of the repeated columns and, per further column, its width + 2 add up to
// more than 75, the line is full.
constexpr int LineLimit = 75;

int WidthOf(const ColumnLayout& layout, int col) {
    return col < static_cast<int>(layout.ColWidths.size())
               ? layout.ColWidths[static_cast<std::size_t>(col)]
               : 10;
}

// One line being made, written through a pointer: a report of a district is hundreds of millions
// of cells, and appending each piece to a string checks and grows it piece by piece.
class LineBuffer {
public:
    // Room for size more bytes, to be filled through the pointer.
    char* Room(std::size_t size) {
        if (used_ + size > bytes_.size()) {
            bytes_.resize(std::max(2 * bytes_.size(), used_ + size));
        }
        char* room = bytes_.data() + used_;
        used_ += size;
        return room;
    }
    std::string_view Text() const { return {bytes_.data(), used_}; }
    void Clear() { used_ = 0; }

private:
    std::vector<char> bytes_ = std::vector<char>(256);
    std::size_t used_ = 0;
};

// " text " padded with blanks to the column's width on the right (left-aligned) or the left. A
// truncated cell longer than its width is cut to width - 3 characters and "...", as TruncateText
// cuts it, without making a string of it.
void AppendCell(LineBuffer& line, std::string_view text, int width, bool leftAligned,
                bool truncate) {
    std::size_t length = CharacterCount(text);
    bool cut = false;
    if (truncate && (width < 0 || length > static_cast<std::size_t>(width))) {
        cut = true;
        text = width < 3 ? std::string_view()
                         : text.substr(0, PrefixBytes(text, static_cast<std::size_t>(width - 3)));
        length = width < 3 ? 3 : static_cast<std::size_t>(width);
    }
    const std::size_t padding =
        width > 0 && length < static_cast<std::size_t>(width) ? width - length : 0;
    constexpr std::string_view Dots = "...";
    char* out = line.Room(2 + padding + text.size() + (cut ? Dots.size() : 0));
    *out++ = ' ';
    if (!leftAligned) {
        out = std::fill_n(out, padding, ' ');
    }
    out = std::copy(text.begin(), text.end(), out);
    if (cut) {
        out = std::copy(Dots.begin(), Dots.end(), out);
    }
    if (leftAligned) {
        out = std::fill_n(out, padding, ' ');
    }
    *out = ' ';
}

std::string NamaBerkasLine(const TGlobal& global) {
    std::string name = global.FileName;
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return "Nama berkas: " + name;
}

// The blocks of one grid, two empty lines after each.
void AppendBlocks(const ColumnLayout& layout, const TextGrid& grid, bool truncateAll,
                  MemoLines& memo) {
    const int cols = grid.ColCount();
    const int repeated = std::min(layout.LastRepeatedCol + 1, cols);
    int repeatedWidth = 0;
    for (int col = 0; col < repeated; ++col) {
        repeatedWidth += WidthOf(layout, col) + 2;
    }
    const auto cell = [&](LineBuffer& line, const TextGrid::RowCells& cells, int col,
                          bool truncate) {
        const bool left = col < 256 && layout.LeftAligned[static_cast<std::size_t>(col)];
        AppendCell(line, cells[col], WidthOf(layout, col), left, truncate);
    };

    int first = repeated;
    do {
        // The block's first column is always taken; each further one while the line holds it.
        int last = first;
        int width = repeatedWidth;
        while (last + 1 < cols && width + WidthOf(layout, last + 1) + 2 <= LineLimit) {
            width += WidthOf(layout, last + 1) + 2;
            ++last;
        }
        // One buffer for every line: the memo keeps its own copy.
        LineBuffer line;
        for (int row = 0; row < grid.RowCount(); ++row) {
            const TextGrid::RowCells cells = grid.Row(row);
            line.Clear();
            for (int col = 0; col < repeated; ++col) {
                cell(line, cells, col, true);
            }
            for (int col = first; col <= last && col < cols; ++col) {
                cell(line, cells, col, truncateAll);
            }
            memo.push_back(line.Text());
        }
        memo.emplace_back();
        memo.emplace_back();
        first = last + 1;
    } while (first < cols);
}

} // namespace

void ColumnLayout::SetAllWidths(int width) {
    std::fill(ColWidths.begin(), ColWidths.end(), width);
}

void ColumnLayout::SetColWidth(int col, int width) {
    if (col >= 0 && col < static_cast<int>(ColWidths.size())) {
        ColWidths[static_cast<std::size_t>(col)] = width;
    }
}

void TCetakSG::SetGrid(const TextGrid& grid) {
    Grid = &grid;
    ColWidths.assign(static_cast<std::size_t>(grid.ColCount()), 10);
}

void TCetakSG::BuildReport(bool clearFirst) {
    if (clearFirst) {
        Memo->clear();
    }
    Memo->Append(HeaderLines);
    Memo->push_back(NamaBerkasLine(global_));
    Memo->emplace_back();
    AppendBlocks(*this, *Grid, true, *Memo);
    Memo->emplace_back();
    Memo->Append(FooterLines);
    HeaderLines.clear();
    LastFooterLines = std::move(FooterLines);
    FooterLines.clear();
}

void TCetakMultiSG::SetGrid(int number, const TextGrid& grid) {
    Grids[number == 2 ? 1 : 0] = &grid;
    ColWidths.assign(static_cast<std::size_t>(grid.ColCount()), 10);
}

void TCetakMultiSG::BuildReport(bool clearFirst) {
    if (clearFirst) {
        Memo->clear();
    }
    for (int i = 0; i < 2; ++i) {
        Memo->Append(HeaderLines[i]);
        Memo->push_back(NamaBerkasLine(global_));
        Memo->emplace_back();
        AppendBlocks(*this, *Grids[i], false, *Memo);
        Memo->emplace_back();
        Memo->Append(FooterLines[i]);
    }
    for (int i = 0; i < 2; ++i) {
        HeaderLines[i].clear();
        FooterLines[i].clear();
    }
}

} // namespace taviro
