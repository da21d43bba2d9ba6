#include "core/import/spreadsheet_reader.h"

#include "core/import/zip_archive.h"
#include "core/taviro_error.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace taviro {

namespace {

std::string LowerExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        throw TaviroError("Berkas \"" + ShortPathText(path) +
                          "\" tidak dapat dibaca: berkasnya tidak ada atau tidak dapat dibuka.");
    }
    const std::streamoff size = in.tellg();
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw TaviroError("Berkas \"" + ShortPathText(path) +
                          "\" tidak dapat dibaca: pembacaannya terhenti di tengah.");
    }
    return bytes;
}

} // namespace

bool IsSpreadsheetPath(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".csv" || extension == ".tsv" || extension == ".txt" ||
           extension == ".xlsx" || extension == ".ods";
}

CellTable ReadSpreadsheet(const std::string& path, const SpreadsheetOptions& options) {
    const std::string bytes = ReadWholeFile(path);
    const auto notSpreadsheet = [&] {
        return TaviroError("Berkas \"" + ShortPathText(path) +
                           "\" tidak dapat dibaca: berkas ini bukan spreadsheet (CSV, XLSX atau "
                           "ODS).");
    };
    if (ZipArchive::LooksLikeZip(bytes)) {
        bool xlsx = false;
        bool ods = false;
        try {
            ZipArchive archive(bytes);
            xlsx = archive.Has("xl/workbook.xml");
            ods = archive.Has("content.xml");
        } catch (const TaviroError& error) {
            throw TaviroError("Berkas \"" + ShortPathText(path) +
                              "\" tidak dapat dibaca: " + error.what() + ".");
        }
        if (xlsx) {
            return ReadXlsx(bytes, options.Sheet, path);
        }
        if (ods) {
            return ReadOds(bytes, options.Sheet, path);
        }
        throw notSpreadsheet();
    }
    const std::string_view start = std::string_view(bytes).substr(0, 64);
    if (start.find("<?xml") != std::string_view::npos ||
        start.starts_with(std::string_view("\xD0\xCF\x11\xE0", 4))) {
        throw notSpreadsheet();
    }
    return ReadCsv(bytes, options.Delimiter, path);
}

} // namespace taviro
