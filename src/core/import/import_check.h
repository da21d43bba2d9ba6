#pragma once

#include "core/document/data_mentah.h"
#include "core/import/cell_table.h"
#include "core/import/import_mapping.h"

#include <cstddef>
#include <string>
#include <vector>

namespace taviro {

// A cell that is neither a valid answer (score) nor blank: 0-based row and column of the table.
struct InvalidCell {
    std::size_t Row = 0;
    std::size_t Column = 0;
    std::string Value;
};

// What an import would bring in, found before anything changes.
struct ImportCheck {
    // The invalid cells in reading order, the first MaxListed of them, and how many there are.
    static constexpr std::size_t MaxListed = 50;
    std::vector<InvalidCell> Invalid;
    std::size_t InvalidCount = 0;
    // Things the user should know that are not errors (names with bytes that were not text, ...).
    std::vector<std::string> Notes;
    int JumSubyek = 0;
    int JumButir = 0;
    int JumPilihan = 0;
    // As the document will hold it: key letters, or the ideal scores joined by ','.
    std::string Kunci;
    // "Baris 3, kolom D: "x"" for each listed cell, and a last line with the count when more.
    std::vector<std::string> InvalidLines() const;
};

// Checks the whole table under the mapping. Throws a TaviroError (naming fileName and the place)
// for what cannot be imported at all: no subject rows, the key row missing or of another length,
// a column outside the table, more than 26 options, more items than a document holds.
ImportCheck CheckImport(const CellTable& table, const ImportMapping& mapping,
                        const std::string& fileName);

// The raw data of a new document from the table, the invalid cells imported as blanks. The same
// errors as CheckImport; the result is marked changed and in need of scoring.
TDataMentah BuildImportedData(const CellTable& table, const ImportMapping& mapping,
                              const std::string& fileName);
// The same in one pass over the cells that also gives the check: for a caller that decides after
// building (a big sheet is walked once instead of twice).
TDataMentah BuildImportedData(const CellTable& table, const ImportMapping& mapping,
                              const std::string& fileName, ImportCheck& check);

// Appends the table's subjects to the open raw data, with the open key (a key in the table is not
// used) and the invalid cells as blanks. Throws, changing nothing, when the items do not match
// the open document's.
void AppendImportedSubjects(TDataMentah& data, const CellTable& table, const ImportMapping& mapping,
                            const std::string& fileName);

} // namespace taviro
