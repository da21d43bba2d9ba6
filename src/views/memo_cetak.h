#pragma once

#include "core/report/cetak_sg.h"

#include <string>

namespace taviro {

// The report preview: its read-only lines, which reports replace or append to, and the saving of
// them to a text file.
class TFMemoCetak {
public:
    MemoLines MCetak;

    // The name proposed by "Cetak ke file": the document's name without its folder and with the
    // extension ".txt".
    static std::string ProposedFileName(const std::string& documentName);

    // What becomes of a file that exists: the report after its content, or in its place.
    enum class SaveMode { Tambahkan, Timpa };
    // The question when the chosen file exists; its answers are "Tambahkan", "Timpa", "Batal".
    static std::string ExistingFileQuestion(const std::string& path);

    // Writes every line, each followed by a line break, after the file's content (Tambahkan) or
    // in its place (Timpa); a missing file is created. All of them or, when the file cannot be
    // written, none. Throws a TaviroError naming the file and the problem.
    void SaveToFile(const std::string& path, SaveMode mode = SaveMode::Tambahkan) const;
};

} // namespace taviro
