#include "core/document/xml_file.h"

#include "core/document/atomic_file.h"
#include "core/document/memory_budget.h"
#include "core/document/record_stream.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace taviro {

namespace {

const char* const DamagedText = "isinya bukan dokumen XML yang utuh";

// Offsets are told in bytes of the file. pugixml counts them in the text it parsed, which is the
// file itself only for UTF-8; other encodings are converted first, so no offset is told for them.
std::string AtByteText(const char* words, std::ptrdiff_t offset, bool exact) {
    if (!exact || offset < 0) {
        return "";
    }
    return std::string(words) + IntToText(static_cast<long long>(offset) + 1);
}

std::string ParseProblem(const pugi::xml_parse_result& result) {
    if (result.status == pugi::status_no_document_element) {
        return "berkas kosong atau tidak berisi elemen XML";
    }
    if (result.status == pugi::status_out_of_memory) {
        return "memori tidak cukup untuk membacanya";
    }
    if (result.encoding != pugi::encoding_utf8) {
        return DamagedText;
    }
    return std::string(DamagedText) + " (rusak" +
           AtByteText(" di sekitar byte ke-", result.offset, true) + ")";
}

// How the file stores its characters, as pugixml tells it from the first bytes: UTF-32 and
// UTF-16 by their byte order mark or by the first '<'; anything else is read byte by byte.
struct CodeUnits {
    std::size_t Size = 1;
    bool BigEndian = false;
};

CodeUnits DetectCodeUnits(const unsigned char* data, std::size_t size) {
    const auto starts = [&](std::initializer_list<unsigned char> bytes) {
        return size >= bytes.size() && std::equal(bytes.begin(), bytes.end(), data);
    };
    if (starts({0, 0, 0xFE, 0xFF}) || starts({0, 0, 0, '<'})) {
        return {4, true};
    }
    if (starts({0xFF, 0xFE, 0, 0}) || starts({'<', 0, 0, 0})) {
        return {4, false};
    }
    if (starts({0xFE, 0xFF}) || starts({0, '<'})) {
        return {2, true};
    }
    if (starts({0xFF, 0xFE}) || starts({'<', 0})) {
        return {2, false};
    }
    return {};
}

std::uint32_t UnitAt(const unsigned char* data, std::size_t at, CodeUnits units) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < units.Size; ++k) {
        const std::size_t byte = units.BigEndian ? k : units.Size - 1 - k;
        value = (value << 8) | data[at + byte];
    }
    return value;
}

// "&#0;", "&#x00;" and the like: a character reference to NUL. Returns its length in code units,
// or 0 when the reference at `at` is to another character.
std::size_t NulReferenceUnits(const unsigned char* data, std::size_t size, std::size_t at,
                              CodeUnits units) {
    const auto unit = [&](std::size_t index) -> std::uint32_t {
        const std::size_t byte = at + index * units.Size;
        return byte + units.Size <= size ? UnitAt(data, byte, units) : 0;
    };
    std::size_t index = 1;
    if (unit(index++) != '#') {
        return 0;
    }
    if (unit(index) == 'x' || unit(index) == 'X') {
        ++index;
    }
    const std::size_t firstDigit = index;
    while (unit(index) == '0') {
        ++index;
    }
    return index > firstDigit && unit(index) == ';' ? index + 1 : 0;
}

// XML 1.0 has no NUL character, neither written nor as a reference. pugixml takes a NUL for the
// end of the text: trailing NUL bytes would go unnoticed and "&#0;" would cut a name short.
std::string NulCharacterProblem(std::size_t at) {
    return std::string(DamagedText) + " (ada karakter NUL di byte ke-" +
           IntToText(static_cast<long long>(at) + 1) +
           ", padahal karakter itu tidak boleh ada dalam XML)";
}

std::string NulReferenceProblem(std::size_t at) {
    return std::string(DamagedText) + " (rujukan karakter di byte ke-" +
           IntToText(static_cast<long long>(at) + 1) +
           " menyatakan karakter NUL, padahal karakter itu tidak boleh ada dalam XML)";
}

// The first NUL character or reference to one, as the message that refuses it; empty when there
// is none. Read before parsing, which writes into the text.
std::string NulProblem(const unsigned char* data, std::size_t size) {
    const CodeUnits units = DetectCodeUnits(data, size);
    if (units.Size == 1) {
        // The usual UTF-8 file: the bytes of interest are found a block at a time.
        const void* nul = std::memchr(data, 0, size);
        const std::size_t end =
            nul == nullptr
                ? size
                : static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - data);
        for (const void* amp = std::memchr(data, '&', end); amp != nullptr;) {
            const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(amp) - data);
            if (NulReferenceUnits(data, size, at, units) > 0) {
                return NulReferenceProblem(at);
            }
            amp = std::memchr(data + at + 1, '&', end - at - 1);
        }
        return nul != nullptr ? NulCharacterProblem(end) : std::string();
    }
    for (std::size_t at = 0; at + units.Size <= size; at += units.Size) {
        const std::uint32_t c = UnitAt(data, at, units);
        if (c == 0) {
            return NulCharacterProblem(at);
        }
        if (c == '&' && NulReferenceUnits(data, size, at, units) > 0) {
            return NulReferenceProblem(at);
        }
    }
    return {};
}

// pugixml reads a document as a fragment would be read; XML allows one element at the top, a
// document type declaration only before it, and no text around it.
void RefuseMisplacedTopLevelNodes(const pugi::xml_document& document, bool exactOffsets) {
    bool rootSeen = false;
    for (const pugi::xml_node node : document.children()) {
        const char* what = nullptr;
        if (node.type() == pugi::node_element) {
            what = rootSeen ? "elemen kedua" : nullptr;
            rootSeen = true;
        } else if (node.type() == pugi::node_doctype && rootSeen) {
            what = "deklarasi DOCTYPE";
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            what = "teks";
        }
        if (what != nullptr) {
            throw TaviroError(
                std::string(DamagedText) + " (ada " + what + " di luar elemen utamanya" +
                AtByteText(", di sekitar byte ke-", node.offset_debug(), exactOffsets) + ")");
        }
    }
}

void* AllocateText(std::size_t size) {
    void* buffer = pugi::get_memory_allocation_function()(size > 0 ? size : 1);
    if (buffer == nullptr) {
        throw TaviroError("berkas terlalu besar untuk memori");
    }
    return buffer;
}

// Parses the text in buffer, which the document takes over, with every check of a whole file.
// Returns how the text stores its characters.
pugi::xml_encoding ParseOwnedText(void* buffer, std::size_t size, pugi::xml_document& document) {
    const std::string nulProblem = NulProblem(static_cast<const unsigned char*>(buffer), size);
    // Text kept inside its element halves the nodes of a document, and so the memory of a load.
    // Document type declarations are kept only to see where they stand.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single |
                             pugi::parse_embed_pcdata | pugi::parse_doctype;
    const pugi::xml_parse_result result = document.load_buffer_inplace_own(buffer, size, options);
    // A NUL ends pugixml's text early, so when there is one it is the damage to tell, unless
    // there is no XML at all.
    const bool noXml = result.status == pugi::status_no_document_element ||
                       result.status == pugi::status_out_of_memory;
    if (!nulProblem.empty() && !noXml) {
        throw TaviroError(nulProblem);
    }
    if (!result) {
        throw TaviroError(ParseProblem(result));
    }
    RefuseMisplacedTopLevelNodes(document, result.encoding == pugi::encoding_utf8);
    return result.encoding;
}

// Reads the whole file into memory from pugixml's allocator, so the document can own the buffer
// and parse it in place without a second copy.
void LoadInPlace(std::FILE* file, std::size_t size, pugi::xml_document& document) {
    void* buffer = AllocateText(size);
    const std::size_t read = size > 0 ? std::fread(buffer, 1, size, file) : 0;
    if (read != size) {
        const int readError = errno;
        pugi::get_memory_deallocation_function()(buffer);
        throw TaviroError(std::ferror(file) ? SystemProblem(readError)
                                            : std::string("berkas berubah selagi dibaca"));
    }
    ParseOwnedText(buffer, size, document);
}

// The record lists straight from the text and the rest through the tree. False, with nothing
// kept, when the file needs the whole parse: an unusual form, damage anywhere (whose message the
// whole parse tells, at its place in the file), or characters other than UTF-8, which the tree
// converts.
bool LoadStreaming(std::FILE* file, std::uintmax_t size, std::vector<StreamedList>& lists,
                   pugi::xml_document& document) {
    std::string skeleton;
    if (!StreamRecordLists(file, size, lists, skeleton)) {
        return false;
    }
    try {
        void* buffer = AllocateText(skeleton.size());
        std::memcpy(buffer, skeleton.data(), skeleton.size());
        const std::size_t skeletonSize = skeleton.size();
        std::string().swap(skeleton);
        if (ParseOwnedText(buffer, skeletonSize, document) == pugi::encoding_utf8) {
            return true;
        }
    } catch (const TaviroError&) {
    }
    for (StreamedList& list : lists) {
        list.Discard();
    }
    document.reset();
    return false;
}

} // namespace

std::string DocumentSizeProblem(std::uintmax_t fileBytes, std::uintmax_t availableMemory) {
    const std::uintmax_t largest = MaxDocumentBytesFor(availableMemory);
    if (fileBytes <= largest) {
        return {};
    }
    return "berkas terlalu besar (" + MegabytesText(fileBytes) +
           "), padahal memori komputer ini yang masih tersedia (" + MegabytesText(availableMemory) +
           ") hanya cukup untuk membaca dokumen paling besar " + MegabytesText(largest);
}

void ParseXmlFile(const std::string& path, pugi::xml_document& document) {
    std::vector<StreamedList> noLists;
    ParseXmlFile(path, document, noLists);
}

void ParseXmlFile(const std::string& path, pugi::xml_document& document,
                  std::vector<StreamedList>& lists) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error.value() == ELOOP) {
        throw TaviroError("jalurnya melewati tautan simbolik yang berputar tanpa ujung (tautan "
                          "yang akhirnya menunjuk ke dirinya sendiri)");
    }
    if (error || !std::filesystem::exists(status)) {
        throw TaviroError("berkas tidak ditemukan");
    }
    if (std::filesystem::is_directory(status)) {
        throw TaviroError("itu sebuah folder, bukan berkas");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw TaviroError("itu bukan berkas biasa");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        throw TaviroError(SystemProblem(error.value()));
    }
    const std::string sizeProblem = DocumentSizeProblem(size, AvailableMemoryBytes());
    if (!sizeProblem.empty()) {
        throw TaviroError(sizeProblem);
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw TaviroError(SystemProblem(errno));
    }
    try {
        if (lists.empty() || !LoadStreaming(file, size, lists, document)) {
            if (std::fseek(file, 0, SEEK_SET) != 0) {
                throw TaviroError(SystemProblem(errno));
            }
            LoadInPlace(file, static_cast<std::size_t>(size), document);
        }
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
}

} // namespace taviro
