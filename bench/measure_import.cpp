// Time and peak memory of importing one spreadsheet into a document, as taviro-olah import does
// it short of writing the document: read the sheet, guess the mapping, check every cell while
// building the raw data in one pass. measure_import FILE [uraian]
#include "core/import/import_check.h"
#include "core/import/import_mapping.h"
#include "core/import/spreadsheet_reader.h"
#include "core/taviro_error.h"

#include <chrono>
#include <iostream>
#include <string>

#include <sys/resource.h>

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Pemakaian: measure_import BERKAS [uraian]\n";
        return 2;
    }
    const std::string path = argv[1];
    const auto kind = argc == 3 && std::string(argv[2]) == "uraian"
                          ? taviro::AnalyzerKind::Uraian
                          : taviro::AnalyzerKind::PilihanGanda;
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    try {
        const taviro::TDataMentah data = [&] {
            const taviro::CellTable table = taviro::ReadSpreadsheet(path);
            const double read = SecondsSince(start);
            const taviro::ImportMapping mapping = taviro::GuessMapping(table, kind);
            taviro::ImportCheck check;
            taviro::TDataMentah built = taviro::BuildImportedData(table, mapping, path, check);
            std::cout << "dibaca " << read << " s, diperiksa dan dibangun "
                      << SecondsSince(start) - read << " s, " << check.InvalidCount
                      << " sel tidak sah\n";
            return built;
        }();
        const double seconds = SecondsSince(start);
        const long after = PeakKilobytes();
        const double cells = static_cast<double>(data.JawabanCount()) * data.JumButir;
        const double bytes = static_cast<double>(after - before) * 1024.0;
        std::cout << "subyek " << data.JawabanCount() << ", butir " << data.JumButir << ", "
                  << seconds << " s, puncak memori bertambah " << bytes / (1024.0 * 1024.0)
                  << " MiB, " << bytes / cells << " byte per sel\n";
    } catch (const taviro::TaviroError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
