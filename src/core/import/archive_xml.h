#pragma once

#include "core/import/zip_archive.h"

#include <pugixml.hpp>

#include <string>

namespace taviro {

// One XML part of a spreadsheet archive, parsed in place. A document type declaration (and with
// it any entity) is refused: a workbook never has one, and entities are how XML is made to expand
// or to reach other files.
class ArchiveXml {
public:
    ArchiveXml(ZipArchive& archive, const std::string& name);
    pugi::xml_node Root() const { return document_.document_element(); }

private:
    std::string text_;
    pugi::xml_document document_;
};

// Throws when the XML text holds a document type declaration or an entity declaration.
void RefuseDoctype(std::string_view text, const std::string& name);

// The local part of an element or attribute name ("x:row" gives "row"): writers differ in the
// prefixes they give the same namespaces.
std::string_view LocalName(const char* name);

// The first child element of the local name.
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName);

// The attribute of the local name.
pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view localName);

} // namespace taviro
