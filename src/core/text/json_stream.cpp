#include "core/text/json_stream.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace taviro {

namespace {

// Buffered text is handed to the stream in blocks of about this size.
constexpr std::size_t SpillBytes = std::size_t{1} << 16;

constexpr std::uint64_t EveryByte(unsigned char byte) {
    return 0x0101010101010101ULL * byte;
}

// Whether any byte of the word is below 0x20, at or above 0x7F, '"' or '\\'. Each test may also
// flag a byte after one that truly matches, never a word without one, which is all that is asked.
constexpr bool AnyEscapedByte(std::uint64_t word) {
    constexpr std::uint64_t High = EveryByte(0x80);
    const std::uint64_t control = (word - EveryByte(0x20)) & ~word;
    const std::uint64_t beyond = (word + EveryByte(0x01)) | word;
    const std::uint64_t quote = word ^ EveryByte('"');
    const std::uint64_t backslash = word ^ EveryByte('\\');
    const std::uint64_t quoteFound = (quote - EveryByte(0x01)) & ~quote;
    const std::uint64_t backslashFound = (backslash - EveryByte(0x01)) & ~backslash;
    return ((control | beyond | quoteFound | backslashFound) & High) != 0;
}

// Printable ASCII without the two characters JSON escapes: written as it stands. Answer and result
// strings of every subject pass through here, so eight bytes are looked at at once.
bool PlainText(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    for (; end - at >= 8; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        if (AnyEscapedByte(word)) {
            return false;
        }
    }
    for (; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x20 || byte > 0x7E || byte == '"' || byte == '\\') {
            return false;
        }
    }
    return true;
}

// The value as a JSON string, with its escapes and replacement characters. Escapes, other
// scripts and bytes that are not UTF-8 (a name typed under another code page, shown as U+FFFD)
// are rare: nlohmann's own serializer writes them.
void AppendEscaped(std::string& buffer, std::string_view value) {
    buffer += nlohmann::ordered_json(std::string(value))
                  .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A JSON string of text: plain text is copied between its quotes by one append, the rest goes
// through the dump's escaping.
void AppendQuoted(std::string& buffer, std::string_view text) {
    if (!PlainText(text)) {
        AppendEscaped(buffer, text);
        return;
    }
    const std::size_t at = buffer.size();
    buffer.append(text.size() + 2, '"');
    if (!text.empty()) {
        std::memcpy(buffer.data() + at + 1, text.data(), text.size());
    }
}

} // namespace

JsonStream::JsonStream(std::ostream& out) : out_(&out) {
    buffer_.reserve(SpillBytes + 256);
}

JsonStream::JsonStream(KeptElements) : out_(nullptr), empty_(1, 1) {}

void JsonStream::Restart() {
    buffer_.clear();
    empty_.assign(1, 1);
    afterKey_ = false;
}

JsonStream::~JsonStream() {
    try {
        Flush();
    } catch (...) {
        // A stream that fails while unwinding has nothing more to be told.
    }
}

void JsonStream::StartValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) {
            buffer_ += ',';
        }
        empty_.back() = 0;
    }
}

void JsonStream::Spill() {
    if (out_ != nullptr && buffer_.size() >= SpillBytes) {
        Flush();
    }
}

void JsonStream::Flush() {
    if (out_ == nullptr) {
        return;
    }
    out_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void JsonStream::BeginObject() {
    StartValue();
    buffer_ += '{';
    empty_.push_back(1);
}

void JsonStream::EndObject() {
    buffer_ += '}';
    empty_.pop_back();
    Spill();
}

void JsonStream::BeginArray() {
    StartValue();
    buffer_ += '[';
    empty_.push_back(1);
}

void JsonStream::EndArray() {
    buffer_ += ']';
    empty_.pop_back();
    Spill();
}

void JsonStream::Key(std::string_view key) {
    StartValue();
    AppendQuoted(buffer_, key);
    buffer_ += ':';
    afterKey_ = true;
}

void JsonStream::Null() {
    StartValue();
    buffer_ += "null";
}

void JsonStream::Bool(bool value) {
    StartValue();
    buffer_ += value ? "true" : "false";
}

void JsonStream::Int(long long value) {
    StartValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, static_cast<std::size_t>(end - digits));
}

void JsonStream::Real(double value) {
    StartValue();
    if (!std::isfinite(value)) {
        buffer_ += "null";
        return;
    }
    char digits[64];
    // Most numbers of a result are whole (scores, counts, sums of scores): below 10^15 a double
    // holds every whole number exactly and its shortest form is the integer's digits, which the
    // dump writes with ".0". Negative zero keeps its sign through the general path.
    if (value == std::trunc(value) && std::fabs(value) < 1e15 &&
        !(value == 0 && std::signbit(value))) {
        char* end =
            std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        *end++ = '.';
        *end++ = '0';
        buffer_.append(digits, static_cast<std::size_t>(end - digits));
        return;
    }
    // The very conversion nlohmann's dump uses, so that every number reads the same.
    const char* const end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    buffer_.append(digits, static_cast<std::size_t>(end - digits));
}

void JsonStream::String(std::string_view value) {
    StartValue();
    AppendQuoted(buffer_, value);
}

void JsonStream::Value(const nlohmann::ordered_json& value) {
    StartValue();
    buffer_ += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Spill();
}

void JsonStream::Elements(std::string_view text) {
    if (text.empty()) {
        return;
    }
    StartValue();
    if (out_ == nullptr) {
        buffer_ += text;
        return;
    }
    // Large pieces go to the stream as they stand rather than through the buffer.
    Flush();
    out_->write(text.data(), static_cast<std::streamsize>(text.size()));
}

void JsonStream::Strings(const std::vector<std::string>& values) {
    BeginArray();
    for (const std::string& value : values) {
        String(value);
    }
    EndArray();
}

void JsonStream::Reals(const std::vector<double>& values) {
    BeginArray();
    for (const double value : values) {
        Real(value);
    }
    EndArray();
}

} // namespace taviro
