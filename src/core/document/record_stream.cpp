#include "core/document/record_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace taviro {

namespace {

// What reading one piece of the text came to: read (its length is told), cut off by the end of
// what was read so far, or not in the plain form this reader takes.
enum class Step { Done, NeedMore, NotSimple };

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

constexpr bool IsNameChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || code >= 0x80;
}

// IsNameChar for every byte, looked up in the loops over a record's tags.
constexpr std::array<bool, 256> NameChars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c) {
        chars[static_cast<std::size_t>(c)] = IsNameChar(static_cast<char>(c));
    }
    return chars;
}();

// Whether the n bytes at a and b are the same: tag names are a few bytes long, shorter than what
// a call to the library's comparison costs.
template <typename Word> Word Load(const char* at) {
    Word word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

bool SameBytes(const char* a, const char* b, std::size_t n) {
    using Long = std::uint64_t;
    using Short = std::uint32_t;
    if (n >= sizeof(Long)) {
        for (std::size_t k = 0; k + sizeof(Long) < n; k += sizeof(Long)) {
            if (Load<Long>(a + k) != Load<Long>(b + k)) {
                return false;
            }
        }
        const std::size_t last = n - sizeof(Long);
        return Load<Long>(a + last) == Load<Long>(b + last);
    }
    if (n >= sizeof(Short)) {
        const std::size_t last = n - sizeof(Short);
        return Load<Short>(a) == Load<Short>(b) && Load<Short>(a + last) == Load<Short>(b + last);
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (a[k] != b[k]) {
            return false;
        }
    }
    return true;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

// The bytes that end a plain run of text or need decoding in it.
constexpr std::array<bool, 256> TextStops = [] {
    std::array<bool, 256> stops{};
    stops['<'] = true;
    stops['&'] = true;
    stops['\r'] = true;
    stops[0] = true;
    return stops;
}();

constexpr std::uint64_t EveryByte(unsigned char byte) {
    return 0x0101010101010101ULL * byte;
}

// The high bit of each byte of the word that equals byte, and possibly of bytes after one that
// does, never of one before it: the lowest set bit marks the first that equals.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t difference = word ^ EveryByte(byte);
    return (difference - EveryByte(0x01)) & ~difference & EveryByte(0x80);
}

// The first of the text stops from p on, or end: eight bytes looked at at once, as answer and
// result strings are a hundred bytes of plain text each.
const char* FindTextStop(const char* p, const char* end) {
    static_assert(std::endian::native == std::endian::little);
    for (; end - p >= 8; p += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t stops = BytesEqual(word, '<') | BytesEqual(word, '&') |
                                    BytesEqual(word, '\r') | BytesEqual(word, 0);
        if (stops != 0) {
            return p + std::countr_zero(stops) / 8;
        }
    }
    while (p < end && !TextStops[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    return p;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A character reference "&#...;" at text: appends its character and returns its length, or 0
// when it is one the reader leaves to the full parse (a reference to NUL, to no character, an
// upper-case 'X', too many digits).
std::size_t DecodeCharacterReference(std::string_view text, std::string& out) {
    std::size_t at = 2;
    const bool hex = at < text.size() && text[at] == 'x';
    at += hex ? 1 : 0;
    const std::size_t firstDigit = at;
    std::uint32_t code = 0;
    for (; at < text.size() && at - firstDigit < 7; ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(c - '0');
        } else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            code = code * 16 + static_cast<std::uint32_t>((c | ' ') - 'a' + 10);
        } else {
            break;
        }
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (at == firstDigit || at >= text.size() || text[at] != ';' || code == 0 || code > 0x10FFFF ||
        surrogate) {
        return 0;
    }
    AppendUtf8(out, code);
    return at + 1;
}

// Element text as the XML parser gives it: the predefined entities and character references
// replaced, every "\r\n" and lone '\r' made '\n'. False when the text has an '&' that is left to
// the full parse.
bool DecodeText(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '\r') {
            out += '\n';
            at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (c != '&') {
            out += c;
            ++at;
            continue;
        }
        const std::string_view rest = text.substr(at);
        static constexpr std::array<std::pair<std::string_view, char>, 5> Entities = {{
            {"&lt;", '<'},
            {"&gt;", '>'},
            {"&amp;", '&'},
            {"&apos;", '\''},
            {"&quot;", '"'},
        }};
        const auto entity = std::find_if(Entities.begin(), Entities.end(), [&](const auto& e) {
            return rest.substr(0, e.first.size()) == e.first;
        });
        if (entity != Entities.end()) {
            out += entity->second;
            at += entity->first.size();
            continue;
        }
        const std::size_t length =
            rest.size() > 1 && rest[1] == '#' ? DecodeCharacterReference(rest, out) : 0;
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// The growing window of the file that the reader works in: what was read and not yet taken.
class Window {
public:
    explicit Window(std::FILE* file) : file_(file), buffer_(std::size_t{4} << 20) {}

    const char* Begin() const { return buffer_.data() + taken_; }
    const char* End() const { return buffer_.data() + filled_; }
    bool AtEnd() const { return atEnd_; }
    bool Failed() const { return failed_; }
    // Offset in the file of Begin().
    std::uintmax_t Offset() const { return offset_ + taken_; }

    void Take(std::size_t bytes) { taken_ += bytes; }

    // Reads more after what is not taken yet; false at the end of the file.
    bool Fill() {
        if (taken_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + taken_, filled_ - taken_);
            offset_ += taken_;
            filled_ -= taken_;
            taken_ = 0;
        }
        if (filled_ == buffer_.size()) {
            buffer_.resize(buffer_.size() * 2);
        }
        const std::size_t wanted = buffer_.size() - filled_;
        const std::size_t read = std::fread(buffer_.data() + filled_, 1, wanted, file_);
        filled_ += read;
        if (read < wanted) {
            atEnd_ = true;
            failed_ = std::ferror(file_) != 0;
        }
        return read > 0;
    }

private:
    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t taken_ = 0;
    std::size_t filled_ = 0;
    std::uintmax_t offset_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

// One open element of the skeleton, with where it stands on the way to each list's container.
struct Frame {
    std::string Name;
    std::vector<std::uint8_t> OnPath;
    std::vector<std::uint8_t> PathChildSeen;
};

class ListReader {
public:
    ListReader(std::FILE* file, std::uintmax_t fileBytes, std::vector<StreamedList>& lists,
               std::string& skeleton)
        : window_(file), fileBytes_(fileBytes), lists_(lists), skeleton_(skeleton),
          started_(lists.size(), 0) {
        for (const StreamedList& list : lists) {
            fields_.emplace_back(list.Fields.size());
        }
    }

    bool Read() {
        for (;;) {
            const char* begin = window_.Begin();
            const char* end = window_.End();
            if (begin == end) {
                if (window_.AtEnd()) {
                    break;
                }
                window_.Fill();
                continue;
            }
            std::size_t length = 0;
            const Step step = run_ >= 0 ? RunUnit(begin, end, length) : Unit(begin, end, length);
            if (step == Step::NotSimple) {
                return false;
            }
            if (step == Step::NeedMore) {
                if (window_.AtEnd()) {
                    return false;
                }
                // A read that gets nothing marks the end, and the piece is tried again with that.
                window_.Fill();
                continue;
            }
            window_.Take(length);
        }
        return !window_.Failed() && rootSeen_ && depth_ == 0 && run_ < 0;
    }

private:
    Window window_;
    std::uintmax_t fileBytes_;
    std::vector<StreamedList>& lists_;
    std::string& skeleton_;
    std::vector<Frame> stack_;
    std::size_t depth_ = 0;
    bool rootSeen_ = false;
    std::vector<std::uint8_t> started_;
    // The list whose records are being read, or -1.
    int run_ = -1;
    // Per list, per field: the decoded text when it needed decoding.
    std::vector<std::vector<std::string>> fields_;

    static Step Find(const char* begin, const char* end, std::string_view what, std::size_t from,
                     std::size_t& length) {
        const std::string_view text(begin, static_cast<std::size_t>(end - begin));
        const std::size_t at = text.find(what, from);
        if (at == std::string_view::npos) {
            return Step::NeedMore;
        }
        length = at + what.size();
        return Step::Done;
    }

    Step Keep(const char* begin, std::size_t length) {
        skeleton_.append(begin, length);
        return Step::Done;
    }

    // One piece of the skeleton: text, a processing instruction, comment, CDATA section, start or
    // end tag.
    Step Unit(const char* begin, const char* end, std::size_t& length) {
        if (*begin != '<') {
            const void* tag = std::memchr(begin, '<', static_cast<std::size_t>(end - begin));
            if (tag == nullptr && !window_.AtEnd()) {
                return Step::NeedMore;
            }
            length = tag == nullptr
                         ? static_cast<std::size_t>(end - begin)
                         : static_cast<std::size_t>(static_cast<const char*>(tag) - begin);
            return Keep(begin, length);
        }
        if (end - begin < 2) {
            return Step::NeedMore;
        }
        const std::string_view text(begin, static_cast<std::size_t>(end - begin));
        Step step = Step::Done;
        if (text[1] == '?') {
            step = Find(begin, end, "?>", 2, length);
        } else if (text[1] == '!') {
            if (text.size() < 9) {
                return Step::NeedMore;
            }
            if (text.substr(0, 4) == "<!--") {
                step = Find(begin, end, "-->", 4, length);
            } else if (text.substr(0, 9) == "<![CDATA[") {
                step = Find(begin, end, "]]>", 9, length);
            } else {
                return Step::NotSimple;
            }
        } else if (text[1] == '/') {
            step = Find(begin, end, ">", 2, length);
            if (step == Step::Done && !CloseElement(text.substr(2, length - 3))) {
                return Step::NotSimple;
            }
        } else {
            return StartTag(begin, end, length);
        }
        return step == Step::Done ? Keep(begin, length) : step;
    }

    bool CloseElement(std::string_view tag) {
        const std::size_t nameEnd = std::min(tag.size(), tag.find_first_of(" \t\r\n"));
        if (depth_ == 0 || stack_[depth_ - 1].Name != tag.substr(0, nameEnd)) {
            return false;
        }
        --depth_;
        return true;
    }

    Step StartTag(const char* begin, const char* end, std::size_t& length) {
        const std::string_view text(begin, static_cast<std::size_t>(end - begin));
        char quote = 0;
        std::size_t at = 1;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (at == text.size()) {
            return Step::NeedMore;
        }
        length = at + 1;
        std::size_t nameEnd = 1;
        while (nameEnd < at && IsNameChar(text[nameEnd])) {
            ++nameEnd;
        }
        const std::string_view name = text.substr(1, nameEnd - 1);
        if (name.empty()) {
            return Step::NotSimple;
        }
        if (depth_ > 0) {
            const int list = ContainerListAtTop();
            if (list >= 0 && started_[static_cast<std::size_t>(list)] == 0 &&
                name == lists_[static_cast<std::size_t>(list)].Element) {
                run_ = list;
                length = 0;
                return Step::Done;
            }
        }
        OpenElement(name, text[at - 1] == '/');
        return Keep(begin, length);
    }

    // The list whose container is the innermost open element, or -1.
    int ContainerListAtTop() const {
        const Frame& top = stack_[depth_ - 1];
        for (std::size_t l = 0; l < lists_.size(); ++l) {
            if (top.OnPath[l] != 0 && depth_ == lists_[l].Container.size() + 1) {
                return static_cast<int>(l);
            }
        }
        return -1;
    }

    void OpenElement(std::string_view name, bool empty) {
        std::vector<std::uint8_t> onPath(lists_.size(), 0);
        if (depth_ == 0) {
            std::fill(onPath.begin(), onPath.end(), rootSeen_ ? 0 : 1);
            rootSeen_ = true;
        } else {
            Frame& parent = stack_[depth_ - 1];
            for (std::size_t l = 0; l < lists_.size(); ++l) {
                const std::vector<std::string>& path = lists_[l].Container;
                if (parent.OnPath[l] != 0 && depth_ <= path.size() && name == path[depth_ - 1] &&
                    parent.PathChildSeen[l] == 0) {
                    onPath[l] = 1;
                    parent.PathChildSeen[l] = 1;
                }
            }
        }
        if (empty) {
            return;
        }
        if (stack_.size() == depth_) {
            stack_.emplace_back();
        }
        Frame& frame = stack_[depth_++];
        frame.Name.assign(name);
        frame.OnPath = std::move(onPath);
        frame.PathChildSeen.assign(lists_.size(), 0);
    }

    // Inside a list: the spacing between records, a record, or the container's end tag, which
    // ends the run.
    Step RunUnit(const char* begin, const char* end, std::size_t& length) {
        const char* p = begin;
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p > begin) {
            length = static_cast<std::size_t>(p - begin);
            return Step::Done;
        }
        if (end - begin < 2) {
            return Step::NeedMore;
        }
        if (begin[0] == '<' && begin[1] == '/') {
            run_ = -1;
            length = 0;
            return Step::Done;
        }
        return Record(begin, end, length);
    }

    // "<Name>" or "<Name/>" at p for the given name: the length of the tag, 0 when it is some
    // other tag, with selfClosing telling which form.
    static Step OpenTag(const char* p, const char* end, std::string_view& name, bool& selfClosing,
                        std::size_t& length) {
        if (p == end) {
            return Step::NeedMore;
        }
        if (*p != '<') {
            return Step::NotSimple;
        }
        const char* q = p + 1;
        while (q < end && NameChars[static_cast<unsigned char>(*q)]) {
            ++q;
        }
        if (q == end || q + 1 == end) {
            return Step::NeedMore;
        }
        name = std::string_view(p + 1, static_cast<std::size_t>(q - p - 1));
        selfClosing = *q == '/';
        if (name.empty() || (*q != '>' && !(selfClosing && q[1] == '>'))) {
            return Step::NotSimple;
        }
        length = static_cast<std::size_t>(q - p) + (selfClosing ? 2 : 1);
        return Step::Done;
    }

    // "<Name>" at p for the field expected next, the usual case: its name and the tag's length.
    // False for anything else, which OpenTag then reads.
    static bool ExpectedTag(const char* p, const char* end, const std::vector<std::string>& fields,
                            std::size_t expected, std::string_view& name, std::size_t& length) {
        if (expected >= fields.size()) {
            return false;
        }
        const std::string& field = fields[expected];
        if (static_cast<std::size_t>(end - p) < field.size() + 2 || p[0] != '<' ||
            p[field.size() + 1] != '>' || !SameBytes(p + 1, field.data(), field.size())) {
            return false;
        }
        name = field;
        length = field.size() + 2;
        return true;
    }

    // "</Name>" exactly.
    static Step CloseTag(const char* p, const char* end, std::string_view name,
                         std::size_t& length) {
        length = name.size() + 3;
        if (static_cast<std::size_t>(end - p) < length) {
            return Step::NeedMore;
        }
        const bool matches = p[0] == '<' && p[1] == '/' &&
                             SameBytes(p + 2, name.data(), name.size()) &&
                             p[name.size() + 2] == '>';
        return matches ? Step::Done : Step::NotSimple;
    }

    Step Record(const char* begin, const char* end, std::size_t& length) {
        const auto list = static_cast<std::size_t>(run_);
        const StreamedList& wanted = lists_[list];
        std::vector<std::string>& decoded = fields_[list];
        constexpr std::size_t MostFields = 16;
        std::array<std::string_view, MostFields> texts{};
        std::array<bool, MostFields> present{};
        if (wanted.Fields.size() > MostFields) {
            return Step::NotSimple;
        }

        std::string_view name;
        bool empty = false;
        std::size_t tag = 0;
        Step step = OpenTag(begin, end, name, empty, tag);
        if (step != Step::Done) {
            return step;
        }
        if (!SameName(name, wanted.Element)) {
            return Step::NotSimple;
        }
        const char* p = begin + tag;
        // The field expected next: records list their fields in the order they were written.
        std::size_t expected = 0;
        while (!empty) {
            while (p < end && IsSpace(*p)) {
                ++p;
            }
            if (end - p < 2) {
                return Step::NeedMore;
            }
            if (p[1] == '/') {
                step = CloseTag(p, end, wanted.Element, tag);
                if (step != Step::Done) {
                    return step;
                }
                p += tag;
                break;
            }
            bool emptyField = false;
            if (!ExpectedTag(p, end, wanted.Fields, expected, name, tag)) {
                step = OpenTag(p, end, name, emptyField, tag);
                if (step != Step::Done) {
                    return step;
                }
            }
            p += tag;
            const char* textEnd = p;
            bool plain = true;
            if (!emptyField) {
                textEnd = FindTextStop(textEnd, end);
                while (textEnd < end && *textEnd != '<') {
                    if (*textEnd == '\0') {
                        return Step::NotSimple;
                    }
                    plain = false;
                    ++textEnd;
                }
                if (textEnd == end) {
                    return Step::NeedMore;
                }
                step = CloseTag(textEnd, end, name, tag);
                if (step != Step::Done) {
                    return step;
                }
            }
            std::size_t field = expected;
            if (field >= wanted.Fields.size() || !SameName(wanted.Fields[field], name)) {
                field = static_cast<std::size_t>(
                    std::find_if(wanted.Fields.begin(), wanted.Fields.end(),
                                 [name](const std::string& f) { return SameName(f, name); }) -
                    wanted.Fields.begin());
            }
            expected = field + 1;
            if (field < wanted.Fields.size() && !present[field]) {
                present[field] = true;
                const std::string_view raw(p, static_cast<std::size_t>(textEnd - p));
                if (plain) {
                    texts[field] = raw;
                } else if (DecodeText(raw, decoded[field])) {
                    texts[field] = decoded[field];
                } else {
                    return Step::NotSimple;
                }
            }
            p = emptyField ? p : textEnd + tag;
        }
        length = static_cast<std::size_t>(p - begin);
        if (started_[list] == 0) {
            started_[list] = 1;
            const std::uintmax_t rest =
                fileBytes_ > window_.Offset() ? fileBytes_ - window_.Offset() : 0;
            // A guess from the first record; records are rarely shorter than the smallest one the
            // program writes, and a guess too small only costs the list's growth.
            constexpr std::size_t ShortRecord = 64;
            wanted.Begin(static_cast<std::size_t>(rest / std::max(length, ShortRecord)));
        }
        wanted.Add(texts.data(), present.data());
        return Step::Done;
    }
};

} // namespace

bool StreamRecordLists(std::FILE* file, std::uintmax_t fileBytes, std::vector<StreamedList>& lists,
                       std::string& skeleton) {
    skeleton.clear();
    ListReader reader(file, fileBytes, lists, skeleton);
    if (reader.Read()) {
        return true;
    }
    for (StreamedList& list : lists) {
        list.Discard();
    }
    skeleton.clear();
    skeleton.shrink_to_fit();
    return false;
}

} // namespace taviro
