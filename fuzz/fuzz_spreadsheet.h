#pragma once

#include "core/import/cell_table.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace taviro::fuzz {

// A zip archive in memory holding the parts (name, content) stored without compression, so that
// the fuzzer's changes reach the XML inside and not only the deflated bytes.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& parts);

// The parts of an input: pieces separated by a line "====".
std::vector<std::string> SplitParts(std::string_view input);

// Imports a table read from a fuzz input the way the program does, both kinds and with the
// mapping guessed and varied, and checks what the import promises: a refusal is a TaviroError,
// an accepted import has one answer per item for every subject it counted, and the check lists
// at most its limit of the invalid cells it counts.
void FuzzImport(const CellTable& table);

} // namespace taviro::fuzz
