// The CSV reader on any bytes (encodings, quotes, delimiters, line ends), then the import of what
// it read, under the delimiter the first byte picks.
#include "fuzz_spreadsheet.h"
#include "fuzz_support.h"

#include "core/import/spreadsheet_reader.h"
#include "core/taviro_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace taviro;
    if (size == 0) {
        return 0;
    }
    const char delimiters[] = {0, ',', ';', '\t'};
    const char delimiter = delimiters[data[0] % 4];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const CellTable table = ReadCsv(bytes, delimiter, "lembar.csv");
        fuzz::FuzzImport(table);
    } catch (const TaviroError&) {
    }
    return 0;
}
