#include "core/import/archive_xml.h"
#include "core/import/sheet_builder.h"
#include "core/import/spreadsheet_reader.h"
#include "core/import/zip_archive.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

#include <algorithm>

namespace taviro {

namespace {

constexpr std::string_view OdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// The text of a paragraph: its text, spans and links, with <text:s> for runs of spaces, <text:tab>
// and <text:line-break>.
void AppendParagraph(pugi::xml_node node, std::string& text) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
            continue;
        }
        const std::string_view name = LocalName(child.name());
        if (name == "s") {
            const int count = std::clamp(AttributeNamed(child, "c").as_int(1), 1, 1 << 16);
            text.append(static_cast<std::size_t>(count), ' ');
        } else if (name == "tab") {
            text += '\t';
        } else if (name == "line-break") {
            text += '\n';
        } else if (name != "annotation") {
            AppendParagraph(child, text);
        }
        if (text.size() > CellTable::MaxCellBytes) {
            return; // the table refuses it with its place
        }
    }
}

std::string CellText(pugi::xml_node cell) {
    const std::string_view type = AttributeNamed(cell, "value-type").value();
    if (type == "float" || type == "percentage" || type == "currency") {
        const std::optional<double> value = ParseReal(AttributeNamed(cell, "value").value(), '.');
        if (value) {
            return RealToText(*value);
        }
    } else if (type == "boolean") {
        return std::string_view(AttributeNamed(cell, "boolean-value").value()) == "true" ? "BENAR"
                                                                                         : "SALAH";
    }
    std::string text;
    bool firstParagraph = true;
    for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
        if (LocalName(child.name()) == "p") {
            if (!firstParagraph) {
                text += '\n';
            }
            firstParagraph = false;
            AppendParagraph(child, text);
        }
    }
    return text;
}

// How many times a row or cell repeats (at least once).
std::uint64_t Repeats(pugi::xml_node node, std::string_view attribute) {
    // Far more than any sheet has, small enough that adding it to a place cannot overflow.
    constexpr unsigned long long MostRepeats = 1ULL << 32;
    const unsigned long long count = AttributeNamed(node, attribute).as_ullong(1);
    return std::clamp<unsigned long long>(count, 1, MostRepeats);
}

void ReadRow(pugi::xml_node row, SheetBuilder& builder) {
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
        const std::string_view name = LocalName(cell.name());
        if (name != "table-cell" && name != "covered-table-cell") {
            continue;
        }
        const std::uint64_t repeats = Repeats(cell, "number-columns-repeated");
        const std::string text = CellText(cell);
        if (text.empty()) {
            builder.Cell(builder.NextColumn() + repeats - 1, {});
            continue;
        }
        for (std::uint64_t i = 0; i < repeats; ++i) {
            builder.Cell(builder.NextColumn(), text);
        }
    }
}

// The rows of a table, also inside row groups and header rows.
void ReadRows(pugi::xml_node parent, SheetBuilder& builder) {
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        const std::string_view name = LocalName(node.name());
        if (name == "table-row") {
            const std::uint64_t repeats = Repeats(node, "number-rows-repeated");
            const bool empty = [&] {
                for (pugi::xml_node cell = node.first_child(); cell; cell = cell.next_sibling()) {
                    if (!CellText(cell).empty()) {
                        return false;
                    }
                }
                return true;
            }();
            if (empty) {
                builder.GoToRow(builder.Row() + repeats);
                continue;
            }
            for (std::uint64_t i = 0; i < repeats; ++i) {
                ReadRow(node, builder);
                builder.NextRow();
            }
        } else if (name == "table-rows" || name == "table-header-rows" ||
                   name == "table-row-group") {
            ReadRows(node, builder);
        }
    }
}

pugi::xml_node ChooseTable(pugi::xml_node root, const std::string& sheet) {
    const pugi::xml_node spreadsheet = ChildNamed(ChildNamed(root, "body"), "spreadsheet");
    std::string names;
    for (pugi::xml_node table = spreadsheet.first_child(); table; table = table.next_sibling()) {
        if (LocalName(table.name()) != "table") {
            continue;
        }
        const std::string name = AttributeNamed(table, "name").value();
        if (sheet.empty() || name == sheet) {
            return table;
        }
        names += (names.empty() ? "" : ", ") + ("\"" + name + "\"");
    }
    if (sheet.empty() || names.empty()) {
        throw TaviroError("dokumennya tidak berisi lembar kerja");
    }
    throw TaviroError("lembar kerja \"" + sheet + "\" tidak ada; yang ada: " + names);
}

} // namespace

CellTable ReadOds(std::string_view bytes, const std::string& sheet, const std::string& fileName) {
    CellTable table;
    try {
        if (!ZipArchive::LooksLikeZip(bytes)) {
            throw TaviroError("berkas ini bukan dokumen ODS");
        }
        ZipArchive archive(bytes);
        if (!archive.Has("content.xml") ||
            (archive.Has("mimetype") && archive.Read("mimetype") != OdsMimeType)) {
            throw TaviroError("berkas ini bukan lembar kerja ODS");
        }
        const ArchiveXml content(archive, "content.xml");
        SheetBuilder builder(table, fileName,
                             std::max<std::uint64_t>(ZipArchive::MinAllowedBytes,
                                                     bytes.size() * ZipArchive::MaxExpansion));
        ReadRows(ChooseTable(content.Root(), sheet), builder);
        builder.NextRow();
    } catch (const TaviroError& error) {
        throw TaviroError("Berkas \"" + ShortPathText(fileName) +
                          "\" tidak dapat dibaca: " + error.what() + ".");
    }
    table.DropTrailingEmptyRows();
    return table;
}

} // namespace taviro
