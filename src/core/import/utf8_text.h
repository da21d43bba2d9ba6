#pragma once

#include <string>
#include <string_view>

namespace taviro {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// The bytes read as Windows-1252 (what Excel writes under a Western code page), in UTF-8; the five
// bytes that code page leaves undefined become U+FFFD.
std::string Windows1252ToUtf8(std::string_view bytes);

// The bytes with every ill-formed UTF-8 sequence replaced by U+FFFD; replaced tells whether any
// was.
std::string ReplaceInvalidUtf8(std::string_view bytes, bool& replaced);

} // namespace taviro
