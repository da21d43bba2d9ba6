#pragma once

#include "core/document/record_stream.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace taviro {

// Why a file of that size is not read with that much memory (see AvailableMemoryBytes, 0 for
// unknown), or empty when it can be. A file that could only exhaust the memory is refused at once
// with a clear message; the limit follows the machine, so an exam office's document of millions
// of subjects is read wherever the memory holds it.
std::string DocumentSizeProblem(std::uintmax_t fileBytes, std::uintmax_t availableMemory);

// Parses the file into the document. Throws a TaviroError with the problem in Indonesian (not
// found, a folder, unreadable, larger than the memory can read, not well-formed XML) without naming
// the file; the caller adds it.
void ParseXmlFile(const std::string& path, pugi::xml_document& document);

// The same, with the records of the lists given to their receivers instead of the tree (the tree
// then holds their containers without the records). When the file needs the whole parse, the
// lists receive nothing (or have discarded it) and the tree holds everything.
void ParseXmlFile(const std::string& path, pugi::xml_document& document,
                  std::vector<StreamedList>& lists);

} // namespace taviro
