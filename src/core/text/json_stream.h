#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// Writes JSON piece by piece, without building a document tree first, in exactly the compact form
// of nlohmann's dump with invalid UTF-8 replaced: the same number forms (the shortest that reads
// back, "1.0" for a whole double, null for NaN and infinities) and the same escapes. A result of a
// million subjects is then written as it is read instead of as a tree of tens of millions of
// nodes. Commas are written by the writer; keys and values only need to come in order.
class JsonStream {
public:
    explicit JsonStream(std::ostream& out);
    // A stream that keeps its text instead of writing it anywhere, for values that another
    // stream's open array takes as they are (Elements): the values given to it are separated by
    // commas as that array's elements are.
    struct KeptElements {};
    explicit JsonStream(KeptElements);
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;
    // Writes what is still buffered.
    ~JsonStream();

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value of the open object.
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(long long value);
    void Real(double value);
    void String(std::string_view value);
    // A whole value that is already a tree, as nlohmann's dump writes it.
    void Value(const nlohmann::ordered_json& value);
    void Strings(const std::vector<std::string>& values);
    void Reals(const std::vector<double>& values);
    // Elements of the open array already written as JSON: one value, or several separated by
    // commas, as a kept-elements stream writes them.
    void Elements(std::string_view text);

    // A kept-elements stream's text so far, and its start afresh (the text's room is kept).
    std::string_view Text() const { return buffer_; }
    void Restart();

    // Hands everything written so far to the stream.
    void Flush();

private:
    void StartValue();
    void Spill();

    // Nowhere for a kept-elements stream.
    std::ostream* out_;
    std::string buffer_;
    // Per open object or array: whether it has no member yet.
    std::vector<unsigned char> empty_;
    bool afterKey_ = false;
};

} // namespace taviro
