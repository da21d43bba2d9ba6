#include "core/import/archive_xml.h"
#include "core/import/sheet_builder.h"
#include "core/import/spreadsheet_reader.h"
#include "core/import/zip_archive.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace taviro {

namespace {

struct SheetEntry {
    std::string Name;
    std::string RelationId;
};

// The text of a string item: its <t>, or the <t> of each run of rich text; phonetic hints (<rPh>)
// are not part of the text.
void AppendItemText(pugi::xml_node item, std::string& text) {
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        const std::string_view name = LocalName(child.name());
        if (name == "t") {
            text += child.text().get();
        } else if (name == "r") {
            AppendItemText(child, text);
        }
    }
}

std::vector<std::string> ReadSharedStrings(ZipArchive& archive, const std::string& part) {
    std::vector<std::string> strings;
    if (!archive.Has(part)) {
        return strings;
    }
    const ArchiveXml xml(archive, part);
    for (pugi::xml_node item = xml.Root().first_child(); item; item = item.next_sibling()) {
        if (LocalName(item.name()) == "si") {
            std::string text;
            AppendItemText(item, text);
            strings.push_back(std::move(text));
        }
    }
    return strings;
}

// The part a workbook relation points to: relative to xl/, or absolute from the archive's root.
std::string RelationTarget(ZipArchive& archive, const std::string& relationId) {
    const std::string part = "xl/_rels/workbook.xml.rels";
    if (!archive.Has(part)) {
        return {};
    }
    const ArchiveXml xml(archive, part);
    for (pugi::xml_node relation = xml.Root().first_child(); relation;
         relation = relation.next_sibling()) {
        if (relation.attribute("Id").value() == relationId) {
            const std::string target = relation.attribute("Target").value();
            return target.starts_with('/') ? target.substr(1) : "xl/" + target;
        }
    }
    return {};
}

std::string ChooseSheet(ZipArchive& archive, const std::string& sheet) {
    const ArchiveXml workbook(archive, "xl/workbook.xml");
    std::vector<SheetEntry> sheets;
    const pugi::xml_node list = ChildNamed(workbook.Root(), "sheets");
    for (pugi::xml_node node = list.first_child(); node; node = node.next_sibling()) {
        if (LocalName(node.name()) == "sheet") {
            sheets.push_back({node.attribute("name").value(), AttributeNamed(node, "id").value()});
        }
    }
    if (sheets.empty()) {
        throw TaviroError("buku kerjanya tidak berisi lembar kerja");
    }
    auto chosen = sheets.begin();
    if (!sheet.empty()) {
        chosen = std::find_if(sheets.begin(), sheets.end(),
                              [&](const SheetEntry& entry) { return entry.Name == sheet; });
        if (chosen == sheets.end()) {
            std::string names;
            for (const SheetEntry& entry : sheets) {
                names += (names.empty() ? "" : ", ") + ("\"" + entry.Name + "\"");
            }
            throw TaviroError("lembar kerja \"" + sheet + "\" tidak ada; yang ada: " + names);
        }
    }
    std::string target = RelationTarget(archive, chosen->RelationId);
    if (target.empty() || !archive.Has(target)) {
        // Writers that leave the relations out still name the sheets in order.
        target = "xl/worksheets/sheet" +
                 IntToText(static_cast<long long>(chosen - sheets.begin() + 1)) + ".xml";
    }
    if (!archive.Has(target)) {
        throw TaviroError("lembar kerja \"" + chosen->Name + "\" tidak ada dalam arsipnya");
    }
    return target;
}

// "B12" gives column 1 and row 11; false for a reference that is not one.
bool ReadReference(std::string_view reference, std::uint64_t& column, std::uint64_t& row) {
    std::size_t i = 0;
    column = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        column = column * 26 + static_cast<std::uint64_t>(reference[i] - 'A' + 1);
        if (column > CellTable::MaxColumns) {
            return false;
        }
        ++i;
    }
    if (i == 0 || i == reference.size()) {
        return false;
    }
    row = 0;
    for (; i < reference.size(); ++i) {
        if (reference[i] < '0' || reference[i] > '9' || row > SheetBuilder::MaxRows) {
            return false;
        }
        row = row * 10 + static_cast<std::uint64_t>(reference[i] - '0');
    }
    if (row == 0) {
        return false;
    }
    --column;
    --row;
    return true;
}

// A stored number as the sheet shows it in general format (at most 15 significant digits).
std::string NumberText(const char* stored) {
    const std::optional<double> value = ParseReal(stored, '.');
    return value ? RealToText(*value) : std::string(stored);
}

std::string CellText(pugi::xml_node cell, const std::vector<std::string>& shared) {
    const std::string_view type = cell.attribute("t").value();
    if (type == "inlineStr") {
        std::string text;
        AppendItemText(ChildNamed(cell, "is"), text);
        return text;
    }
    const pugi::xml_node value = ChildNamed(cell, "v");
    const char* stored = value.text().get();
    if (type == "s") {
        const std::optional<int> index = ParseInt(stored);
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= shared.size()) {
            throw TaviroError("sel " + std::string(cell.attribute("r").value()) +
                              " menunjuk teks yang tidak ada");
        }
        return shared[static_cast<std::size_t>(*index)];
    }
    if (type == "b") {
        return std::string_view(stored) == "1" ? "BENAR" : "SALAH";
    }
    if (type == "str" || type == "e" || *stored == '\0') {
        return stored; // a formula's text, an error value such as #N/A, or nothing
    }
    return NumberText(stored);
}

void ReadRows(pugi::xml_node parent, const std::vector<std::string>& shared, SheetBuilder& builder,
              bool& first) {
    for (pugi::xml_node row = parent.first_child(); row; row = row.next_sibling()) {
        if (LocalName(row.name()) != "row") {
            continue;
        }
        if (!first) {
            builder.NextRow();
        }
        first = false;
        const int number = row.attribute("r").as_int(0);
        if (number > 0) {
            // Spreadsheet programs write rows and cells in order; a file that does not is
            // damaged, and placing its cells anyway would mix up answers.
            if (static_cast<std::uint64_t>(number - 1) < builder.Row()) {
                throw TaviroError("baris " + IntToText(number) + " tidak berurutan");
            }
            builder.GoToRow(static_cast<std::uint64_t>(number - 1));
        }
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            if (LocalName(cell.name()) != "c") {
                continue;
            }
            std::uint64_t column = builder.NextColumn();
            const pugi::xml_attribute reference = cell.attribute("r");
            std::uint64_t cellRow = 0;
            if (reference && !ReadReference(reference.value(), column, cellRow)) {
                throw TaviroError("sel \"" + std::string(reference.value()) +
                                  "\" di luar lembar kerja");
            }
            if (column < builder.NextColumn()) {
                throw TaviroError("sel \"" + std::string(reference.value()) + "\" tidak berurutan");
            }
            builder.Cell(column, CellText(cell, shared));
        }
    }
}

// A district's sheet inflates to hundreds of megabytes, and a whole tree of it to gigabytes: the
// rows are parsed a few megabytes at a time, each run of complete rows as one XML fragment.
class SheetStream {
public:
    SheetStream(const std::string& part, const std::vector<std::string>& shared,
                SheetBuilder& builder)
        : part_(part), shared_(shared), builder_(builder) {}

    void Feed(std::string_view piece) {
        buffer_.append(piece);
        if (buffer_.size() >= Batch) {
            Process(false);
        }
    }
    void Finish() {
        Process(true);
        if (!started_) {
            throw TaviroError("bagian " + part_ + " tidak berisi data lembar kerja (sheetData)");
        }
    }

private:
    static constexpr std::size_t Batch = 4 << 20;
    const std::string& part_;
    const std::vector<std::string>& shared_;
    SheetBuilder& builder_;
    std::string buffer_;
    bool started_ = false;
    bool finished_ = false;
    bool first_ = true;
    std::string rowEnd_;
    std::string dataEnd_;

    void Process(bool last);
    void Parse(std::size_t length);
};

void SheetStream::Process(bool last) {
    RefuseDoctype(buffer_, part_);
    if (finished_) {
        buffer_.clear();
        return;
    }
    if (!started_) {
        const std::size_t name = buffer_.find("sheetData");
        const std::size_t open = name == std::string::npos ? name : buffer_.rfind('<', name);
        const std::size_t close = name == std::string::npos ? name : buffer_.find('>', name);
        if (close == std::string::npos) {
            if (last) {
                finished_ = true;
            }
            return;
        }
        started_ = true;
        const std::string prefix = buffer_.substr(open + 1, name - open - 1);
        rowEnd_ = "</" + prefix + "row>";
        dataEnd_ = "</" + prefix + "sheetData>";
        if (buffer_[close - 1] == '/') {
            finished_ = true; // <sheetData/>: no rows
            buffer_.clear();
            return;
        }
        buffer_.erase(0, close + 1);
    }
    std::size_t cut = std::string::npos;
    // memmem: a plain find stops at every '<' of the sheet.
    const void* found = memmem(buffer_.data(), buffer_.size(), dataEnd_.data(), dataEnd_.size());
    const std::size_t end =
        found == nullptr
            ? std::string::npos
            : static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
    if (end != std::string::npos) {
        cut = end;
        finished_ = true;
    } else if (last) {
        throw TaviroError("bagian " + part_ + " terputus sebelum akhir data lembar kerja");
    } else {
        const std::size_t rowEnd = buffer_.rfind(rowEnd_);
        if (rowEnd == std::string::npos) {
            return;
        }
        cut = rowEnd + rowEnd_.size();
    }
    Parse(cut);
    buffer_.erase(0, finished_ ? buffer_.size() : cut);
}

void SheetStream::Parse(std::size_t length) {
    pugi::xml_document fragment;
    const pugi::xml_parse_result result = fragment.load_buffer_inplace(
        buffer_.data(), length, (pugi::parse_default | pugi::parse_fragment) & ~pugi::parse_doctype,
        pugi::encoding_utf8);
    if (!result) {
        throw TaviroError("bagian " + part_ + " bukan XML yang utuh (" + result.description() +
                          ")");
    }
    ReadRows(fragment, shared_, builder_, first_);
}

void ReadSheet(ZipArchive& archive, const std::string& part, const std::vector<std::string>& shared,
               SheetBuilder& builder) {
    SheetStream stream(part, shared, builder);
    archive.ReadPieces(part, [&](std::string_view piece) { stream.Feed(piece); });
    stream.Finish();
}

} // namespace

CellTable ReadXlsx(std::string_view bytes, const std::string& sheet, const std::string& fileName) {
    CellTable table;
    try {
        if (!ZipArchive::LooksLikeZip(bytes)) {
            throw TaviroError("berkas ini bukan buku kerja XLSX");
        }
        ZipArchive archive(bytes);
        if (!archive.Has("xl/workbook.xml")) {
            throw TaviroError("berkas ini bukan buku kerja XLSX");
        }
        const std::string part = ChooseSheet(archive, sheet);
        const std::vector<std::string> shared = ReadSharedStrings(archive, "xl/sharedStrings.xml");
        SheetBuilder builder(table, fileName,
                             std::max<std::uint64_t>(ZipArchive::MinAllowedBytes,
                                                     bytes.size() * ZipArchive::MaxExpansion));
        ReadSheet(archive, part, shared, builder);
        builder.NextRow();
    } catch (const TaviroError& error) {
        throw TaviroError("Berkas \"" + ShortPathText(fileName) +
                          "\" tidak dapat dibaca: " + error.what() + ".");
    }
    table.DropTrailingEmptyRows();
    return table;
}

} // namespace taviro
