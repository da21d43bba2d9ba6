#include "core/import/archive_xml.h"

#include "core/taviro_error.h"

#include <cstring>

namespace taviro {

void RefuseDoctype(std::string_view text, const std::string& name) {
    // By the '!', which is rare in a sheet, where '<' opens every element.
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while ((at = static_cast<const char*>(
                std::memchr(at, '!', static_cast<std::size_t>(end - at)))) != nullptr) {
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        if (at != text.data() && at[-1] == '<' &&
            (rest.starts_with("!DOCTYPE") || rest.starts_with("!ENTITY"))) {
            throw TaviroError("bagian " + name +
                              " berisi deklarasi DOCTYPE atau entitas XML, yang tidak diterima");
        }
        ++at;
    }
}

ArchiveXml::ArchiveXml(ZipArchive& archive, const std::string& name) : text_(archive.Read(name)) {
    RefuseDoctype(text_, name);
    const pugi::xml_parse_result result = document_.load_buffer_inplace(
        text_.data(), text_.size(), pugi::parse_default & ~pugi::parse_doctype,
        pugi::encoding_utf8);
    if (!result) {
        throw TaviroError("bagian " + name + " bukan XML yang utuh (" + result.description() + ")");
    }
}

std::string_view LocalName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon == nullptr ? std::string_view(name) : std::string_view(colon + 1);
}

pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child.name()) == localName) {
            return child;
        }
    }
    return {};
}

pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view localName) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (LocalName(attribute.name()) == localName) {
            return attribute;
        }
    }
    return {};
}

} // namespace taviro
