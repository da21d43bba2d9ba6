#include "core/import/cell_table.h"
#include "core/import/spreadsheet_reader.h"
#include "core/import/utf8_text.h"
#include "core/taviro_error.h"
#include "core/text/text_helpers.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace taviro {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
// Lines looked at to tell the delimiter.
constexpr std::size_t DelimiterLines = 20;

// The delimiter that splits the first lines into the same number of fields, more than one; ';'
// (Excel under an Indonesian locale) and tab before ',' when they tie, since ',' can be a decimal
// separator inside fields.
char DetectDelimiter(std::string_view text) {
    constexpr std::array<char, 3> Candidates = {'\t', ';', ','};
    std::array<std::vector<std::size_t>, 3> counts;
    std::array<std::size_t, 3> line = {};
    bool quoted = false;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size() && lines < DelimiterLines; ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || i + 1 == text.size())) {
            for (std::size_t k = 0; k < Candidates.size(); ++k) {
                line[k] += c == Candidates[k] ? 1 : 0;
                counts[k].push_back(line[k]);
                line[k] = 0;
            }
            ++lines;
        } else if (!quoted) {
            for (std::size_t k = 0; k < Candidates.size(); ++k) {
                line[k] += c == Candidates[k] ? 1 : 0;
            }
        }
    }
    char best = ',';
    std::size_t bestFields = 0;
    for (std::size_t k = 0; k < Candidates.size(); ++k) {
        if (counts[k].empty()) {
            continue;
        }
        const std::size_t first = counts[k].front();
        const bool steady = std::all_of(counts[k].begin(), counts[k].end(),
                                        [&](std::size_t n) { return n == first; });
        // A steady count wins over any unsteady one; among equals the first candidate.
        const std::size_t score = first == 0 ? 0 : (steady ? first + (1U << 20) : first);
        if (score > bestFields) {
            best = Candidates[k];
            bestFields = score;
        }
    }
    return best;
}

// How often the byte occurs in the text. Eight bytes are looked at at once: a district's sheet is
// a hundred megabytes, counted before it is parsed.
std::size_t CountByte(std::string_view text, char wanted) {
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(wanted);
    std::size_t count = 0;
    std::size_t at = 0;
    for (; text.size() - at >= 8; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t x = word ^ pattern;
        // The high bit of exactly the bytes that are zero: no carry crosses a byte here.
        const std::uint64_t zero = ~(((x & Low7) + Low7) | x | Low7);
        // One in each such byte, summed into the top byte (at most 8, so nothing overflows).
        count += static_cast<std::size_t>(((zero >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; at < text.size(); ++at) {
        count += static_cast<std::size_t>(text[at] == wanted);
    }
    return count;
}

// The parser is C and calls back into C++: an exception must not cross its frames, so a refusal
// is kept here and the rest of the input ignored.
struct ParseState {
    CellTable* Table = nullptr;
    std::string Problem;
    bool OutOfMemory = false;
};

template <typename Work> void Guarded(ParseState& state, Work&& work) {
    if (!state.Problem.empty() || state.OutOfMemory) {
        return;
    }
    try {
        work();
    } catch (const TaviroError& error) {
        state.Problem = error.what();
    } catch (const std::bad_alloc&) {
        state.OutOfMemory = true;
    }
}

void OnField(void* field, std::size_t length, void* data) {
    auto* state = static_cast<ParseState*>(data);
    Guarded(*state, [&] {
        state->Table->AddCell(std::string_view(static_cast<const char*>(field), length));
    });
}

void OnRow(int /*terminator*/, void* data) {
    auto* state = static_cast<ParseState*>(data);
    Guarded(*state, [&] { state->Table->EndRow(); });
}

int IsBlank(unsigned char c) {
    return c == ' ' ? 1 : 0;
}

struct ParserDeleter {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

} // namespace

CellTable ReadCsv(std::string_view bytes, char delimiter, const std::string& fileName) {
    const auto fail = [&](const std::string& problem) {
        return TaviroError("Berkas \"" + ShortPathText(fileName) +
                           "\" tidak dapat dibaca: " + problem + ".");
    };
    if (bytes.starts_with(Utf8Bom)) {
        bytes.remove_prefix(Utf8Bom.size());
    }
    // Text has no NUL bytes: this is some other kind of file (or UTF-16, which we do not read).
    if (bytes.find('\0') != std::string_view::npos) {
        throw fail("berkas ini bukan spreadsheet (CSV, XLSX atau ODS)");
    }
    CellTable table;
    std::string converted;
    if (!IsValidUtf8(bytes)) {
        converted = Windows1252ToUtf8(bytes);
        bytes = converted;
        table.Notes.push_back("Berkas \"" + ShortPathText(fileName) +
                              "\" bukan UTF-8; dibaca sebagai Windows-1252.");
    }
    if (delimiter == 0) {
        delimiter = DetectDelimiter(bytes);
    }
    // About one cell per delimiter or line end: room for them all at once.
    table.Reserve(CountByte(bytes, delimiter) + CountByte(bytes, '\n') + 1, bytes.size());

    std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
    if (csv_init(parser.get(), 0) != 0) {
        throw std::bad_alloc();
    }
    csv_set_delim(parser.get(), static_cast<unsigned char>(delimiter));
    csv_set_space_func(parser.get(), IsBlank);
    ParseState state;
    state.Table = &table;
    const auto stopped = [&] { return !state.Problem.empty() || state.OutOfMemory; };
    // In pieces, so that a cell that passes the limit is refused before all of it is held.
    constexpr std::size_t Piece = 1 << 20;
    for (std::size_t at = 0; at < bytes.size() && !stopped(); at += Piece) {
        const std::size_t length = std::min(Piece, bytes.size() - at);
        if (csv_parse(parser.get(), bytes.data() + at, length, OnField, OnRow, &state) != length) {
            throw fail(csv_strerror(csv_error(parser.get())));
        }
        if (csv_get_buffer_size(parser.get()) > CellTable::MaxCellBytes + Piece) {
            state.Problem = "ada sel yang lebih panjang dari 1 MB";
        }
    }
    if (!stopped()) {
        csv_fini(parser.get(), OnField, OnRow, &state);
    }
    if (state.OutOfMemory) {
        throw std::bad_alloc();
    }
    if (!state.Problem.empty()) {
        throw fail(state.Problem);
    }
    table.DropTrailingEmptyRows();
    return table;
}

} // namespace taviro
