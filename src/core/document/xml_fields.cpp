#include "core/document/xml_fields.h"

#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

namespace taviro {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string ChildPath(pugi::xml_node parent, const char* name) {
    const std::string parentPath = ElementPath(parent);
    return parentPath.empty() ? std::string(name) : parentPath + "/" + name;
}

[[noreturn]] void ThrowConversion(pugi::xml_node parent, const char* name, const char* expected) {
    const pugi::xml_node child = parent.child(name);
    ThrowFieldConversion(ChildPath(parent, name), bool(child), child.text().get(), expected);
}

[[noreturn]] void ThrowTooFew(pugi::xml_node parent, const char* firstName, int count,
                              std::size_t present, pugi::xml_node countElement) {
    throw TaviroError("elemen " + Quoted(ElementPath(countElement)) + " berisi " +
                      IntToText(count) + ", tetapi yang ada hanya " +
                      IntToText(static_cast<long long>(present)) + " elemen " + Quoted(firstName) +
                      " di " + Quoted(ElementPath(parent)));
}

[[noreturn]] void ThrowNegativeCount(pugi::xml_node countElement, int count) {
    throw TaviroError("elemen " + Quoted(ElementPath(countElement)) + " bernilai " +
                      IntToText(count) + ", padahal jumlah tidak boleh negatif");
}

} // namespace

void ThrowFieldConversion(const std::string& path, bool present, std::string_view text,
                          const char* expected) {
    if (!present) {
        throw TaviroError("elemen " + Quoted(path) + " tidak ada");
    }
    if (text.empty()) {
        throw TaviroError("elemen " + Quoted(path) + " kosong, padahal harus berisi " + expected);
    }
    throw TaviroError("elemen " + Quoted(path) + " berisi " +
                      Quoted(TruncateText(std::string(text), 40)) + ", bukan " + expected);
}

std::string ElementPath(pugi::xml_node node) {
    // The root element is left out: its name is not fixed.
    std::string path;
    for (; node && node.parent() && node.parent().type() == pugi::node_element;
         node = node.parent()) {
        path = path.empty() ? std::string(node.name()) : std::string(node.name()) + "/" + path;
    }
    return path;
}

std::string ReadTextChild(pugi::xml_node parent, const char* name) {
    return parent.child(name).text().get();
}

int ReadIntChild(pugi::xml_node parent, const char* name) {
    if (const auto value = ParseInt(parent.child(name).text().get())) {
        return *value;
    }
    ThrowConversion(parent, name, "bilangan bulat");
}

bool ReadBoolChild(pugi::xml_node parent, const char* name) {
    if (const auto value = ParseBool(parent.child(name).text().get())) {
        return *value;
    }
    ThrowConversion(parent, name, "nilai benar/salah");
}

double ReadRealChild(pugi::xml_node parent, const char* name) {
    if (const auto value = ParseReal(parent.child(name).text().get())) {
        return *value;
    }
    ThrowConversion(parent, name, "bilangan");
}

std::vector<double> ReadRealListChild(pugi::xml_node parent, const char* name) {
    std::vector<double> numbers;
    for (const std::string& piece : SplitText(parent.child(name).text().get(), ',')) {
        const auto value = ParseReal(piece);
        if (!value) {
            ThrowConversion(parent, name, "daftar bilangan yang dipisah koma");
        }
        numbers.push_back(*value);
    }
    return numbers;
}

int ReadCountChild(pugi::xml_node parent, const char* name, int limit) {
    const int value = ReadIntChild(parent, name);
    const std::string path = Quoted(ChildPath(parent, name));
    if (value < 0) {
        throw TaviroError("elemen " + path + " bernilai " + IntToText(value) +
                          ", padahal jumlah tidak boleh negatif");
    }
    if (limit >= 0 && value > limit) {
        throw TaviroError("elemen " + path + " bernilai " + IntToText(value) +
                          ", terlalu besar (paling banyak " + IntToText(limit) + ")");
    }
    return value;
}

void RefuseTooManyItems(pugi::xml_node countElement, int items) {
    if (items > MaxItems) {
        throw TaviroError("elemen " + Quoted(ElementPath(countElement)) + " bernilai " +
                          IntToText(items) + ", padahal satu dokumen paling banyak berisi " +
                          IntToText(MaxItems) + " butir soal");
    }
}

pugi::xml_node RequireChild(pugi::xml_node parent, const char* name) {
    const pugi::xml_node child = parent.child(name);
    if (!child) {
        throw TaviroError("elemen " + Quoted(ChildPath(parent, name)) + " tidak ada");
    }
    return child;
}

std::vector<pugi::xml_node> RepeatedElements(pugi::xml_node parent, const char* firstName,
                                             int count, pugi::xml_node countElement) {
    std::vector<pugi::xml_node> elements;
    if (count == 0) {
        return elements;
    }
    if (count < 0) {
        ThrowNegativeCount(countElement, count);
    }
    for (pugi::xml_node node = parent.child(firstName);
         node && elements.size() < static_cast<std::size_t>(count); node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            elements.push_back(node);
        }
    }
    if (elements.size() < static_cast<std::size_t>(count)) {
        ThrowTooFew(parent, firstName, count, elements.size(), countElement);
    }
    return elements;
}

std::size_t RepeatedRecordCount(pugi::xml_node parent, const char* firstName, int count,
                                std::size_t present, pugi::xml_node countElement) {
    if (count == 0) {
        return 0;
    }
    if (count < 0) {
        ThrowNegativeCount(countElement, count);
    }
    if (present < static_cast<std::size_t>(count)) {
        ThrowTooFew(parent, firstName, count, present, countElement);
    }
    return static_cast<std::size_t>(count);
}

} // namespace taviro
