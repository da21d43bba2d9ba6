#include "core/document/memory_budget.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace taviro {

namespace {

constexpr std::uintmax_t Unknown = 0;

std::uintmax_t Lower(std::uintmax_t a, std::uintmax_t b) {
    if (a == Unknown) {
        return b;
    }
    return b == Unknown ? a : std::min(a, b);
}

// The first number of the text, or Unknown.
std::uintmax_t NumberIn(const std::string& text) {
    const std::size_t digit = text.find_first_of("0123456789");
    if (digit == std::string::npos) {
        return Unknown;
    }
    std::uintmax_t value = 0;
    const auto result = std::from_chars(text.data() + digit, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : Unknown;
}

// MemAvailable of /proc/meminfo: what can be taken without swapping, page cache included.
std::uintmax_t SystemAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);) {
        if (line.rfind("MemAvailable:", 0) == 0) {
            return NumberIn(line) * 1024;
        }
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        return static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(pageSize);
    }
    return Unknown;
}

std::uintmax_t ReadNumberFile(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    if (!std::getline(file, text) || text.rfind("max", 0) == 0) {
        return Unknown;
    }
    return NumberIn(text);
}

// What the control group (version 2) of this process still allows: memory.max less
// memory.current. A container that limits memory shows the host's memory in /proc/meminfo.
std::uintmax_t GroupAvailable() {
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
        if (line.rfind("0::", 0) != 0) {
            continue;
        }
        const std::string folder = "/sys/fs/cgroup" + line.substr(3);
        const std::uintmax_t limit = ReadNumberFile(folder + "/memory.max");
        const std::uintmax_t used = ReadNumberFile(folder + "/memory.current");
        if (limit == Unknown) {
            return Unknown;
        }
        return limit > used ? limit - used : 1;
    }
    return Unknown;
}

std::uintmax_t AddressSpaceLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return Unknown;
    }
    return static_cast<std::uintmax_t>(limit.rlim_cur);
}

} // namespace

std::uintmax_t AvailableMemoryBytes() {
    return Lower(Lower(SystemAvailable(), GroupAvailable()), AddressSpaceLimit());
}

std::uintmax_t MaxDocumentBytesFor(std::uintmax_t availableMemory) {
    if (availableMemory == Unknown) {
        return std::numeric_limits<std::uintmax_t>::max();
    }
    return std::max<std::uintmax_t>(availableMemory / LoadBytesPerFileByte, 1);
}

std::string MegabytesText(std::uintmax_t bytes) {
    const std::uintmax_t megabyte = std::uintmax_t{1} << 20;
    return IntToText(static_cast<long long>(bytes / megabyte + (bytes % megabyte != 0 ? 1 : 0))) +
           " MB";
}

} // namespace taviro
