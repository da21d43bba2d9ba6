#pragma once

#include "support/test_files.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace taviro::test {

// An XLSX file as openpyxl, a reader that is not ours, reads it: a list of sheets, each with its
// name, its frozen cell ("B3", null when nothing is frozen) and its rows of cells, a cell being
// null when empty or {"v": value, "t": "int" | "float" | "str" | ..., "f": number format,
// "b": bold}. On a failure of the reader: {"error": what it printed}.
inline nlohmann::json ReadWorkbook(const std::string& path) {
    static const char* const Script = R"(import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = [[None if c.value is None else
             {"v": c.value, "t": type(c.value).__name__, "f": c.number_format,
              "b": bool(c.font is not None and c.font.b)} for c in row]
            for row in sheet.iter_rows()]
    sheets.append({"name": sheet.title, "freeze": sheet.freeze_panes, "rows": rows})
json.dump(sheets, sys.stdout)
)";
    TempFolder folder;
    const std::string script = folder.File("read.py");
    WriteFile(script, Script);
    const std::string command = "/usr/bin/python3 '" + script + "' '" + path + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, read);
        }
        ::pclose(pipe);
    }
    nlohmann::json sheets = nlohmann::json::parse(output, nullptr, false);
    if (sheets.is_discarded()) {
        return {{"error", output}};
    }
    return sheets;
}

// The sheet of that name in what ReadWorkbook gave; null when there is none.
inline nlohmann::json Sheet(const nlohmann::json& book, const std::string& name) {
    if (book.is_array()) {
        for (const nlohmann::json& sheet : book) {
            if (sheet["name"] == name) {
                return sheet;
            }
        }
    }
    return nullptr;
}

} // namespace taviro::test
