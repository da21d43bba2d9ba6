#include "core/table/grid_export.h"

#include "core/document/atomic_file.h"
#include "core/table/csv_writer.h"
#include "core/table/shown_cell.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include <unistd.h>

namespace taviro {

namespace {

// Writing is flushed to the file in pieces of this size, so that a district's grid never stands
// in memory twice.
constexpr std::size_t FlushSize = 1 << 20;
// The longest text that a spreadsheet cell holds.
constexpr std::size_t MaxCellBytes = 32767;

std::string FileProblem(const std::string& path, const std::string& problem) {
    return "Berkas \"" + ShortPathText(path) + "\" tidak dapat ditulis: " + problem;
}

// Runs the writing of one file: an error of the file system gets the file's name.
template <typename Work> void WritingFile(const std::string& path, Work&& work) {
    try {
        work();
    } catch (const TaviroError& error) {
        throw TaviroError(FileProblem(path, error.what()));
    }
}

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsValidSequence(std::string_view text, std::size_t at, std::size_t length) {
    if (at + length > text.size()) {
        return false;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return false;
        }
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if (length == 3) {
        return !(byte(0) == 0xE0 && byte(1) < 0xA0) && !(byte(0) == 0xED && byte(1) >= 0xA0);
    }
    if (length == 4) {
        return !(byte(0) == 0xF0 && byte(1) < 0x90) && !(byte(0) == 0xF4 && byte(1) >= 0x90);
    }
    return true;
}

// A text that an XLSX file can hold: names read from a document written under another code page
// need not be UTF-8, and XML has no place for control characters; each such byte becomes U+FFFD.
// Cut at the longest text a cell holds, at a character's start.
std::string CellText(std::string_view text) {
    constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = SequenceLength(lead);
        std::string_view piece;
        if (length == 0 || !IsValidSequence(text, i, length) ||
            (length == 1 && lead < 0x20 && lead != '\t' && lead != '\n')) {
            piece = Replacement;
            length = 1;
        } else {
            piece = text.substr(i, length);
        }
        if (out.size() + piece.size() > MaxCellBytes) {
            break;
        }
        out += piece;
        i += length;
    }
    return out;
}

// A sheet name as XLSX allows it: at most 31 characters, none of []:*?/\, unique in the book.
std::string SheetName(const std::string& wanted, std::set<std::string>& taken) {
    std::string base;
    for (const char c : CellText(wanted)) {
        base += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '-';
    }
    if (base.empty()) {
        base = "Lembar";
    }
    const auto cut = [](std::string text, std::size_t characters) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == characters) {
                text.resize(i);
                break;
            }
        }
        return text;
    };
    std::string name = cut(base, 31);
    for (int n = 2; taken.contains(name); ++n) {
        const std::string suffix = " (" + IntToText(n) + ")";
        name = cut(base, 31 - suffix.size()) + suffix;
    }
    taken.insert(name);
    return name;
}

// A temporary file that is removed again whatever happens.
class TemporaryFile {
public:
    TemporaryFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "taviro-ekspor-XXXXXX.xlsx").string();
        const int fd = ::mkstemps(pattern.data(), 5);
        if (fd < 0) {
            throw TaviroError("berkas sementara tidak dapat dibuat (" + SystemProblem(errno) + ")");
        }
        ::close(fd);
        path_ = pattern;
    }
    ~TemporaryFile() { std::remove(path_.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A workbook of libxlsxwriter, written row by row (constant memory), with one format per number
// format and boldness.
class Workbook {
public:
    explicit Workbook(const std::string& path) {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(path.c_str(), &options);
        if (book_ == nullptr) {
            throw TaviroError("buku kerja tidak dapat dibuat");
        }
    }
    ~Workbook() {
        if (book_ != nullptr) {
            // Nothing to report any more: the file is thrown away.
            (void)workbook_close(book_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_worksheet* AddSheet(const std::string& name) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name.c_str());
        if (sheet == nullptr) {
            throw TaviroError("lembar \"" + name + "\" tidak dapat dibuat");
        }
        return sheet;
    }

    lxw_format* Format(const std::string& code, bool bold) {
        const auto key = std::make_pair(code, bold);
        if (const auto found = formats_.find(key); found != formats_.end()) {
            return found->second;
        }
        lxw_format* format = workbook_add_format(book_);
        if (!code.empty()) {
            format_set_num_format(format, code.c_str());
        }
        if (bold) {
            format_set_bold(format);
        }
        formats_.emplace(key, format);
        return format;
    }

    void Close() {
        lxw_workbook* book = std::exchange(book_, nullptr);
        if (workbook_close(book) != LXW_NO_ERROR) {
            throw TaviroError("buku kerja tidak dapat diselesaikan (ruang disk penuh?)");
        }
    }

private:
    lxw_workbook* book_ = nullptr;
    std::map<std::pair<std::string, bool>, lxw_format*> formats_;
};

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        throw TaviroError(std::string("sel tidak dapat ditulis (") + lxw_strerror(error) + ")");
    }
}

void WriteCell(Workbook& book, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col,
               std::string_view shown, char separator, bool bold) {
    const ShownCell cell = ReadShownCell(shown, separator);
    switch (cell.Type) {
    case ShownCell::Kind::Empty:
        return;
    case ShownCell::Kind::Number:
        Check(worksheet_write_number(sheet, row, col, cell.Value,
                                     book.Format(NumberFormatCode(cell), bold)));
        return;
    case ShownCell::Kind::Text:
        Check(worksheet_write_string(sheet, row, col, CellText(cell.Text).c_str(),
                                     bold ? book.Format("", true) : nullptr));
        return;
    }
}

// The figures' caption without the '=' that the window puts before the value.
std::string ValueCaption(std::string caption) {
    while (!caption.empty() && (caption.back() == '=' || caption.back() == ' ')) {
        caption.pop_back();
    }
    return caption;
}

// Column widths in characters from the headings and the first rows, so that the sheet opens
// readable without measuring a district's worth of rows.
void SetColumnWidths(lxw_worksheet* sheet, const TextGrid& grid) {
    constexpr int MeasuredRows = 200;
    for (int col = 0; col < grid.ColCount(); ++col) {
        std::size_t width = 4;
        for (int row = 0; row < std::min(grid.RowCount(), MeasuredRows); ++row) {
            width = std::max(width, CharacterCount(ReadShownCell(grid.Cell(row, col), '.').Text));
        }
        (void)worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                   static_cast<double>(std::min<std::size_t>(width + 2, 50)),
                                   nullptr);
    }
}

void CheckFits(const ExportSheet& sheet) {
    const long long rows = static_cast<long long>(sheet.Values.size()) +
                           (sheet.Values.empty() ? 0 : 1) + sheet.Grid->RowCount();
    if (rows > XlsxMaxRows) {
        throw TaviroError("Lembar \"" + sheet.Name + "\" berisi " + IntToText(rows) +
                          " baris, lebih dari " + IntToText(XlsxMaxRows) +
                          " baris yang dapat dimuat satu lembar XLSX. Ekspor tabel itu ke CSV.");
    }
    if (sheet.Grid->ColCount() > XlsxMaxCols) {
        throw TaviroError("Lembar \"" + sheet.Name + "\" berisi " +
                          IntToText(sheet.Grid->ColCount()) + " kolom, lebih dari " +
                          IntToText(XlsxMaxCols) +
                          " kolom yang dapat dimuat satu lembar XLSX. Ekspor tabel itu ke CSV.");
    }
}

void WriteSheet(Workbook& book, const ExportSheet& sheet, const std::string& name, char separator) {
    lxw_worksheet* ws = book.AddSheet(name);
    const TextGrid& grid = *sheet.Grid;
    lxw_row_t row = 0;
    for (const ExportValue& value : sheet.Values) {
        WriteCell(book, ws, row, 0, ValueCaption(value.Caption), separator, true);
        WriteCell(book, ws, row, 1, value.Text, separator, false);
        ++row;
    }
    if (!sheet.Values.empty()) {
        ++row;
    }
    const lxw_row_t firstGridRow = row;
    SetColumnWidths(ws, grid);
    worksheet_freeze_panes(ws, static_cast<lxw_row_t>(firstGridRow + grid.FixedRows),
                           static_cast<lxw_col_t>(grid.FixedCols));
    for (int r = 0; r < grid.RowCount(); ++r, ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const bool heading = r < grid.FixedRows || col < grid.FixedCols;
            WriteCell(book, ws, row, static_cast<lxw_col_t>(col), grid.Cell(r, col), separator,
                      heading);
        }
    }
}

void CopyInto(const std::string& from, AtomicFile& to) {
    std::ifstream in(from, std::ios::binary);
    std::string buffer(FlushSize, '\0');
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        to.Write(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) {
        throw TaviroError("berkas sementara tidak dapat dibaca");
    }
}

template <typename Sink>
void ForEachCsvPiece(std::span<const ExportSheet> sheets, char separator, Sink&& sink) {
    std::string out;
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0) {
            out += "\r\n";
        }
        if (sheets.size() > 1) {
            fields = {sheets[i].Name};
            AppendCsvRow(out, fields);
        }
        const TextGrid& grid = *sheets[i].Grid;
        fields.assign(static_cast<std::size_t>(grid.ColCount()), {});
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col) {
                fields[static_cast<std::size_t>(col)] =
                    ReadShownCell(grid.Cell(row, col), separator).Text;
            }
            AppendCsvRow(out, fields);
            if (out.size() >= FlushSize) {
                sink(out);
                out.clear();
            }
        }
    }
    sink(out);
}

} // namespace

void WriteXlsx(const std::string& path, std::span<const ExportSheet> sheets,
               char decimalSeparator) {
    for (const ExportSheet& sheet : sheets) {
        CheckFits(sheet);
    }
    WritingFile(path, [&] {
        TemporaryFile temporary;
        {
            Workbook book(temporary.Path());
            std::set<std::string> taken;
            for (const ExportSheet& sheet : sheets) {
                WriteSheet(book, sheet, SheetName(sheet.Name, taken), decimalSeparator);
            }
            book.Close();
        }
        AtomicFile file(path);
        CopyInto(temporary.Path(), file);
        file.Commit();
    });
}

std::string SheetsCsv(std::span<const ExportSheet> sheets, char decimalSeparator) {
    std::string csv;
    ForEachCsvPiece(sheets, decimalSeparator, [&](const std::string& piece) { csv += piece; });
    return csv;
}

void WriteCsv(const std::string& path, std::span<const ExportSheet> sheets, char decimalSeparator) {
    WritingFile(path, [&] {
        AtomicFile file(path);
        ForEachCsvPiece(sheets, decimalSeparator,
                        [&](const std::string& piece) { file.Write(piece); });
        file.Commit();
    });
}

} // namespace taviro
