// The ODS reader. An input that starts as a zip archive is read as it is; any other input is the
// content.xml of a spreadsheet document, stored in an archive with its mimetype, so that the
// fuzzer works on the XML itself (repeated rows and cells, paragraphs, spans). What was read is
// then imported.
#include "fuzz_spreadsheet.h"
#include "fuzz_support.h"

#include "core/import/spreadsheet_reader.h"
#include "core/taviro_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace taviro;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string bytes =
        input.starts_with("PK")
            ? std::string(input)
            : fuzz::StoredZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                               {"content.xml", std::string(input)}});
    try {
        const CellTable table = ReadOds(bytes, "", "lembar.ods");
        fuzz::FuzzImport(table);
    } catch (const TaviroError&) {
    }
    return 0;
}
