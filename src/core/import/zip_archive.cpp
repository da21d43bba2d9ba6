#include "core/import/zip_archive.h"

#include "core/taviro_error.h"

#include <zip.h>

#include <algorithm>

namespace taviro {

namespace {

const char* const TooLarge =
    "arsipnya mengembang lebih dari 50 kali ukurannya atau lebih dari 2 GB (bom zip)";

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

bool ZipArchive::LooksLikeZip(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

ZipArchive::ZipArchive(std::string_view bytes) {
    allowed_ = std::min(MaxTotalBytes, std::max(MinAllowedBytes, bytes.size() * MaxExpansion));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        throw TaviroError("arsip zip-nya tidak dapat dibuka");
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive_ == nullptr) {
        zip_source_free(source);
        throw TaviroError("arsip zip-nya rusak");
    }
    // What the archive declares, before anything is inflated.
    std::uint64_t declared = 0;
    const zip_int64_t entries = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE) != 0) {
            declared += stat.size;
            if (declared > allowed_) {
                zip_discard(archive_);
                archive_ = nullptr;
                throw TaviroError(TooLarge);
            }
        }
    }
}

ZipArchive::~ZipArchive() {
    if (archive_ != nullptr) {
        zip_discard(archive_);
    }
}

bool ZipArchive::Has(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::string ZipArchive::Read(const std::string& name) {
    std::string content;
    ReadPieces(name, [&](std::string_view piece) { content.append(piece); });
    return content;
}

void ZipArchive::ReadPieces(const std::string& name,
                            const std::function<void(std::string_view)>& piece) {
    zip_stat_t stat;
    if (zip_stat(archive_, name.c_str(), 0, &stat) != 0) {
        throw TaviroError("bagian " + name + " tidak ada dalam arsipnya");
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen(archive_, name.c_str(), 0));
    if (!file) {
        throw TaviroError("bagian " + name + " tidak dapat dibuka (rusak atau terkunci sandi)");
    }
    const std::uint64_t declared = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : allowed_;
    std::uint64_t read = 0;
    // Counted while inflating too: the declared sizes may lie.
    constexpr std::size_t Chunk = 1 << 16;
    std::string buffer(Chunk, '\0');
    while (true) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), Chunk);
        if (got < 0) {
            throw TaviroError("bagian " + name + " rusak");
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::uint64_t>(got);
        inflated_ += static_cast<std::uint64_t>(got);
        if (inflated_ > allowed_ || read > declared) {
            throw TaviroError(TooLarge);
        }
        piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

} // namespace taviro
