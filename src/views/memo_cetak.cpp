#include "views/memo_cetak.h"

#include "core/document/atomic_file.h"
#include "core/taviro_error.h"

#include <cstddef>
#include <filesystem>
#include <new>

namespace taviro {

std::string TFMemoCetak::ProposedFileName(const std::string& documentName) {
    std::filesystem::path name = std::filesystem::path(documentName).filename();
    name.replace_extension(".txt");
    return name.string();
}

std::string TFMemoCetak::ExistingFileQuestion(const std::string& path) {
    return "File \"" + std::filesystem::path(path).filename().string() +
           "\" sudah ada.\nTambahkan laporan ini di akhir isinya, atau timpa isinya dengan laporan "
           "ini?";
}

void TFMemoCetak::SaveToFile(const std::string& path, SaveMode mode) const {
    // The lines go after the old content into a copy that replaces the file only when complete,
    // so a failed save leaves the file as it was.
    try {
        AtomicFile file(path, mode == SaveMode::Tambahkan ? AtomicFile::Start::WithOldContent
                                                          : AtomicFile::Start::Empty);
        // Written in blocks: a report of a large cohort is never held twice.
        std::string block;
        for (const std::string_view line : MCetak) {
            block += line;
            block += '\n';
            if (block.size() >= (std::size_t{1} << 16)) {
                file.Write(block);
                block.clear();
            }
        }
        file.Write(block);
        file.Commit();
    } catch (const TaviroError& error) {
        throw TaviroError("Laporan tidak dapat disimpan ke berkas \"" + path +
                          "\". Penyebabnya: " + error.what() + ".");
    } catch (const std::bad_alloc&) {
        throw TaviroError("Laporan tidak dapat disimpan ke berkas \"" + path +
                          "\". Penyebabnya: memori tidak cukup.");
    }
}

} // namespace taviro
