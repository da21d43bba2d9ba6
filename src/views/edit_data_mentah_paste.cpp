// Pasting a block of cells into the raw data editor.

#include "core/session.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"
#include "views/clipboard_block.h"
#include "views/edit_data_mentah.h"
#include "views/user_interface.h"

#include <algorithm>

namespace taviro {

namespace {

constexpr int NumberCol = 1;
constexpr int NameCol = 2;

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Folded(std::string_view text) {
    std::string folded;
    for (const char c : Trim(text)) {
        folded += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return folded;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

// What a pasted cell may be in the key row's two label cells: nothing, the label as shown, or the
// word that a spreadsheet puts in the key row's name cell.
bool IsKeyRowLabel(std::string_view pasted, std::string_view shown) {
    const std::string folded = Folded(pasted);
    return folded.empty() || folded == Folded(shown) || folded == "KUNCI" || folded == "SKOR IDEAL";
}

} // namespace

void TFEditDatamEntah::PasteClipboard(std::string_view text) {
    if (!IsClipboardBlock(text)) {
        Paste(text, current_);
        return;
    }
    const ClipboardBlock block = ParseClipboardBlock(text);
    const GridCell at = current_;
    if (const std::optional<std::string> refusal = CheckPastedBlock(block, at)) {
        Refuse(*refusal);
        return;
    }
    const int rows = static_cast<int>(block.size());
    const int missing = at.Row + rows - 1 - LastRow();
    if (missing > 0) {
        const std::string question = "Blok yang ditempel berisi " + IntToText(rows) +
                                     " baris dan melewati subyek terakhir. Tambahkan " +
                                     IntToText(missing) +
                                     " subyek baru? Jika tidak, tidak ada yang ditempel.";
        if (!ui_.AskYesNo(question)) {
            return;
        }
        AddSubjectRows(missing);
    }
    bool changed = missing > 0;
    for (int r = 0; r < rows; ++r) {
        const std::vector<std::string>& cells = block[static_cast<std::size_t>(r)];
        const int row = at.Row + r;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            const int col = at.Col + c;
            if (!IsEditable(row, col)) {
                continue;
            }
            const std::string value = col >= FirstItemCol
                                          ? AsShownScore(Trim(cells[static_cast<std::size_t>(c)]))
                                          : std::string(Trim(cells[static_cast<std::size_t>(c)]));
            if (SG.Cell(row, col) != value) {
                SG.SetCell(row, col, value);
                changed = true;
            }
        }
    }
    current_ = at;
    if (changed) {
        MarkEdited();
    }
}

std::optional<std::string> TFEditDatamEntah::CheckPastedBlock(const ClipboardBlock& block,
                                                              GridCell at) const {
    const std::string refused = "Blok yang ditempel tidak dimasukkan: ";
    const std::size_t width = block.front().size();
    for (std::size_t r = 1; r < block.size(); ++r) {
        if (block[r].size() != width) {
            return refused + "barisnya tidak sama panjang (baris 1 berisi " + IntToText(width) +
                   " sel, baris " + IntToText(static_cast<long long>(r + 1)) + " berisi " +
                   IntToText(static_cast<long long>(block[r].size())) + " sel).";
        }
    }
    const int columnsLeft = LastCol() - at.Col + 1;
    if (static_cast<int>(width) > columnsLeft) {
        return refused + "blok itu " + IntToText(width) +
               " kolom, sedangkan dari sel yang dipilih sampai kolom terakhir hanya ada " +
               IntToText(columnsLeft) + " kolom.";
    }

    const bool essay = Kind() == AnalyzerKind::Uraian;
    int invalid = 0;
    std::string named;
    bool labelRefused = false;
    bool lineBreakRefused = false;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const int row = at.Row + static_cast<int>(r);
        for (std::size_t c = 0; c < width; ++c) {
            const int col = at.Col + static_cast<int>(c);
            const std::string_view value = Trim(block[r][c]);
            bool valid = true;
            if (row == KeyRow && col < FirstItemCol) {
                valid = IsKeyRowLabel(value, SG.Cell(row, col));
                labelRefused = labelRefused || !valid;
            } else if (col < FirstItemCol) {
                valid = !HasControlCharacter(value);
                lineBreakRefused = lineBreakRefused || !valid;
            } else if (essay) {
                for (std::size_t i = 0; valid && i < value.size(); ++i) {
                    valid = IsAnswerCharacter(value.substr(i, 1));
                }
                valid = valid && !IsSecondDecimalPoint({}, value);
            } else {
                valid = value.empty() || IsAnswerCharacter(value);
            }
            if (valid) {
                continue;
            }
            if (++invalid <= NamedInvalidCells) {
                named += (named.empty() ? "" : ", ") + PastePosition(row, col) + " \"" +
                         TruncateText(value, 20) + "\"";
            }
        }
    }
    if (invalid == 0) {
        return std::nullopt;
    }
    std::string message = refused + IntToText(invalid) + " sel tidak valid: " + named;
    if (invalid > NamedInvalidCells) {
        message += " dan " + IntToText(invalid - NamedInvalidCells) + " sel lainnya";
    }
    message += ". ";
    message += essay ? "Skor yang valid adalah angka dan bintang"
                     : "Jawaban yang valid adalah satu huruf a sd " +
                           std::string(1, session_.DataMentah().LastOptionLetter()) +
                           " atau bintang untuk setiap butir";
    message += " (sel kosong berarti tidak dijawab).";
    if (labelRefused) {
        message += " Nomor dan nama pada baris " + std::string(essay ? "skor ideal" : "kunci") +
                   " tidak bisa diedit.";
    }
    if (lineBreakRefused) {
        message += " Nomor dan nama subyek tidak boleh berisi baris baru atau tab.";
    }
    return message;
}

std::string TFEditDatamEntah::PastePosition(int row, int col) const {
    std::string position = row == KeyRow ? (Kind() == AnalyzerKind::Uraian ? "skor ideal" : "kunci")
                                         : "subyek " + IntToText(row - FirstSubjectRow + 1);
    if (col == NumberCol) {
        return position + " nomor";
    }
    if (col == NameCol) {
        return position + " nama";
    }
    return position + " butir " + std::string(SG.Cell(0, col));
}

void TFEditDatamEntah::AddSubjectRows(int count) {
    TDataMentah& data = session_.DataMentah();
    const int firstNew = SG.RowCount();
    data.JumSubyek += count;
    LJumSubyek = IntToText(data.JumSubyek);
    SG.SetRowCount(firstNew + count);
    for (int row = firstNew; row < SG.RowCount(); ++row) {
        const std::string number = IntToText(row - FirstSubjectRow + 1);
        SG.SetCell(row, 0, number);
        SG.SetCell(row, NumberCol, number);
    }
}

} // namespace taviro
