#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct zip;

namespace taviro {

// A zip archive in memory (XLSX and ODS are zip archives), read with limits against archives made
// to expand without end: everything read, and everything the archive declares, must stay within
// 50 times the archive's size (at least 16 MB, so that a small but very regular sheet still
// opens) and within 2 GB. Problems are thrown as TaviroError texts without the file's name, which
// the reader adds.
class ZipArchive {
public:
    static constexpr std::uint64_t MaxExpansion = 50;
    static constexpr std::uint64_t MaxTotalBytes = std::uint64_t{2} << 30;
    static constexpr std::uint64_t MinAllowedBytes = std::uint64_t{16} << 20;

    // Whether the bytes start as a zip archive does.
    static bool LooksLikeZip(std::string_view bytes);

    // The bytes must outlive the archive.
    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& name) const;
    // The whole entry, inflated.
    std::string Read(const std::string& name);
    // The entry inflated piece by piece, for parts too big to hold whole (a district's sheet).
    void ReadPieces(const std::string& name, const std::function<void(std::string_view)>& piece);

private:
    zip* archive_ = nullptr;
    std::uint64_t allowed_ = 0;
    std::uint64_t inflated_ = 0;
};

} // namespace taviro
