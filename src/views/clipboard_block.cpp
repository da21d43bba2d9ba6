#include "views/clipboard_block.h"

namespace taviro {

namespace {

std::string_view WithoutLastLineBreak(std::string_view text) {
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n') || text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// A quoted cell from at (its opening quote): the cell's text, and at moved past its closing
// quote. Nothing when the quotes do not close right before a tab, a line break or the end: the
// quote is then part of the text, as a spreadsheet reads it.
bool ReadQuoted(std::string_view text, std::size_t& at, std::string& cell) {
    std::string value;
    std::size_t i = at + 1;
    while (i < text.size()) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                value += '"';
                i += 2;
                continue;
            }
            const std::size_t after = i + 1;
            if (after == text.size() || text[after] == '\t' || text[after] == '\n' ||
                text[after] == '\r') {
                cell = std::move(value);
                at = after;
                return true;
            }
            return false;
        }
        value += text[i++];
    }
    return false;
}

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::string QuotedIfNeeded(std::string_view cell) {
    if (cell.find_first_of("\t\r\n") == std::string_view::npos && !cell.starts_with('"')) {
        return std::string(cell);
    }
    std::string quoted = "\"";
    for (const char c : cell) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

} // namespace

ClipboardBlock ParseClipboardBlock(std::string_view text) {
    text = WithoutLastLineBreak(text);
    ClipboardBlock block;
    if (text.empty()) {
        return block;
    }
    block.emplace_back();
    std::size_t i = 0;
    while (true) {
        std::string cell;
        std::size_t end = i;
        if (i < text.size() && text[i] == '"' && ReadQuoted(text, end, cell)) {
            i = end;
        } else {
            end = text.find_first_of("\t\r\n", i);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            cell = std::string(text.substr(i, end - i));
            i = end;
        }
        block.back().push_back(std::move(cell));
        if (i >= text.size()) {
            break;
        }
        if (text[i] == '\t') {
            ++i;
            continue;
        }
        i += text.compare(i, 2, "\r\n") == 0 ? 2 : 1;
        block.emplace_back();
    }
    return block;
}

bool IsClipboardBlock(std::string_view text) {
    return WithoutLastLineBreak(text).find_first_of("\t\r\n") != std::string_view::npos;
}

std::string ClipboardText(const TextGrid& grid, int firstRow, int firstCol, int lastRow,
                          int lastCol) {
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (row > firstRow) {
            text += '\n';
        }
        for (int col = firstCol; col <= lastCol; ++col) {
            if (col > firstCol) {
                text += '\t';
            }
            text += QuotedIfNeeded(WithoutBlanks(grid.Cell(row, col)));
        }
    }
    return text;
}

} // namespace taviro
