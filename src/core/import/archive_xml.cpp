#include "core/import/archive_xml.h"

#include "core/taviro_error.h"

#include <cstring>

namespace taviro {

ArchiveXml::ArchiveXml(ZipArchive& archive, const std::string& name) : text_(archive.Read(name)) {
    if (text_.find("<!DOCTYPE") != std::string::npos ||
        text_.find("<!ENTITY") != std::string::npos) {
        throw TaviroError("bagian " + name +
                          " berisi deklarasi DOCTYPE atau entitas XML, yang tidak diterima");
    }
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
