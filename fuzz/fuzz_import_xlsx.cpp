// The XLSX reader. An input that starts as a zip archive is read as it is; any other input is
// pieces separated by a line "====": the sheet's XML, the shared strings and the workbook, stored
// in an archive, so that the fuzzer works on the XML itself. What was read is then imported.
#include "fuzz_spreadsheet.h"
#include "fuzz_support.h"

#include "core/import/spreadsheet_reader.h"
#include "core/taviro_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace taviro;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string bytes;
    if (input.starts_with("PK")) {
        bytes = input;
    } else {
        const std::vector<std::string> parts = fuzz::SplitParts(input);
        std::vector<std::pair<std::string, std::string>> archive = {
            {"xl/worksheets/sheet1.xml", parts[0]}};
        if (parts.size() > 1) {
            archive.push_back({"xl/sharedStrings.xml", parts[1]});
        }
        archive.push_back(
            {"xl/workbook.xml", parts.size() > 2
                                    ? parts[2]
                                    : "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets>"
                                      "</workbook>"});
        bytes = fuzz::StoredZip(archive);
    }
    try {
        const CellTable table = ReadXlsx(bytes, "", "lembar.xlsx");
        fuzz::FuzzImport(table);
    } catch (const TaviroError&) {
    }
    return 0;
}
