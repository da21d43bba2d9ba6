#include "core/text/json_stream.h"

#include <charconv>
#include <cmath>

namespace taviro {

namespace {

// Buffered text is handed to the stream in blocks of about this size.
constexpr std::size_t SpillBytes = std::size_t{1} << 16;

// Printable ASCII without the two characters JSON escapes: written as it stands.
bool PlainText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

} // namespace

JsonStream::JsonStream(std::ostream& out) : out_(out) {
    buffer_.reserve(SpillBytes + 256);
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
        empty_.back() = false;
    }
}

void JsonStream::Spill() {
    if (buffer_.size() >= SpillBytes) {
        Flush();
    }
}

void JsonStream::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void JsonStream::BeginObject() {
    StartValue();
    buffer_ += '{';
    empty_.push_back(true);
}

void JsonStream::EndObject() {
    buffer_ += '}';
    empty_.pop_back();
    Spill();
}

void JsonStream::BeginArray() {
    StartValue();
    buffer_ += '[';
    empty_.push_back(true);
}

void JsonStream::EndArray() {
    buffer_ += ']';
    empty_.pop_back();
    Spill();
}

void JsonStream::Key(std::string_view key) {
    String(key);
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
    // The very conversion nlohmann's dump uses, so that every number reads the same.
    char digits[64];
    const char* const end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    buffer_.append(digits, static_cast<std::size_t>(end - digits));
}

void JsonStream::String(std::string_view value) {
    StartValue();
    if (PlainText(value)) {
        buffer_ += '"';
        buffer_ += value;
        buffer_ += '"';
        return;
    }
    // Escapes, other scripts and bytes that are not UTF-8 (a name typed under another code page,
    // shown as U+FFFD) are rare: nlohmann's own serializer writes them.
    buffer_ += nlohmann::ordered_json(std::string(value))
                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonStream::Value(const nlohmann::ordered_json& value) {
    StartValue();
    buffer_ += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Spill();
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
