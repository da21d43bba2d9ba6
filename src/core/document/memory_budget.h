#pragma once

#include <cstdint>
#include <string>

namespace taviro {

// How much memory this process can still take: the memory the system has available, within the
// limit of the process's control group and its address-space limit when these are lower. 0 when
// none of them can be read, which callers take as "unknown" rather than as "none".
std::uintmax_t AvailableMemoryBytes();

// A load reads the whole file and builds its element tree beside it, about this many bytes per
// byte of the file at its peak.
inline constexpr std::uintmax_t LoadBytesPerFileByte = 3;

// The largest document that a load of the given memory can read; every size when the memory is
// unknown (0).
std::uintmax_t MaxDocumentBytesFor(std::uintmax_t availableMemory);

// "1024 MB": whole megabytes (of 2^20 bytes), rounded up so that a size just over a limit never
// reads as the limit itself.
std::string MegabytesText(std::uintmax_t bytes);

} // namespace taviro
