#pragma once

#include <span>
#include <string>
#include <string_view>

namespace taviro {

// Standard CSV (RFC 4180): fields separated by ',', rows ended by CR LF, a field quoted only when
// it holds a ',', a '"' or a line break, its quotes doubled. Written here rather than with
// libcsv, whose writer quotes every field: a reader that takes a quoted field as text would then
// read every number as text.
std::string CsvField(std::string_view field);
// Appends one row to out.
void AppendCsvRow(std::string& out, std::span<const std::string> fields);

} // namespace taviro
