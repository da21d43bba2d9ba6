#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace taviro::test {

using ZipParts = std::vector<std::pair<std::string, std::string>>;

// Writes a zip archive of the parts (name, content), deflated, to path.
inline void WriteZip(const std::string& path, const ZipParts& parts) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("cannot create " + path);
    }
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (source == nullptr ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path);
    }
}

// The parts of the smallest workbook whose first sheet holds the sheetData given.
inline ZipParts XlsxParts(const std::string& sheetData, const std::string& sharedStrings = "") {
    ZipParts parts = {
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook xmlns:r=\"r\"><sheets><sheet name=\"Lembar1\" "
         "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\"?><worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.empty()) {
        parts.push_back({"xl/sharedStrings.xml", sharedStrings});
    }
    return parts;
}

// The parts of an ODS document whose first table holds the rows given.
inline ZipParts OdsParts(const std::string& rows) {
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml",
             "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"o\" xmlns:table=\"t\" "
             "xmlns:text=\"x\"><office:body><office:spreadsheet><table:table "
             "table:name=\"Lembar1\">" +
                 rows +
                 "</table:table></office:spreadsheet></office:body></office:document-content>"}};
}

} // namespace taviro::test
