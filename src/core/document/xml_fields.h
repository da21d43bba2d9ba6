#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// Reading of single-valued child elements. A reader finds its child by name; a
// missing child reads as empty text, and a number, boolean or real that cannot be converted stops
// the load with a TaviroError naming the element by its path (for example
// "Data_Mentah/Jawaban/JumItem").

std::string ElementPath(pugi::xml_node node);

std::string ReadTextChild(pugi::xml_node parent, const char* name);
int ReadIntChild(pugi::xml_node parent, const char* name);
bool ReadBoolChild(pugi::xml_node parent, const char* name);
double ReadRealChild(pugi::xml_node parent, const char* name);
// The reals joined by ','; empty text is an empty list, a ',' at the very end is ignored.
std::vector<double> ReadRealListChild(pugi::xml_node parent, const char* name);

// The parent's child element of that name; a TaviroError when there is none.
pugi::xml_node RequireChild(pugi::xml_node parent, const char* name);

// The first child element named firstName and the elements that follow it, count elements in
// all, read by position. countElement names the element the count came from: a negative count,
// or one larger than the elements present, stops the load with a message that names it. Nothing
// is allocated beyond the elements that are really there.
std::vector<pugi::xml_node> RepeatedElements(pugi::xml_node parent, const char* firstName,
                                             int count, pugi::xml_node countElement);

// The same checks for records read straight from the file, present of them in all: how many of
// them the count takes.
std::size_t RepeatedRecordCount(pugi::xml_node parent, const char* firstName, int count,
                                std::size_t present, pugi::xml_node countElement);

// Why a field of a record read straight from the file does not hold what it must, in the words of
// the element readers above: "elemen "<path>" ...". present tells whether the record has it.
[[noreturn]] void ThrowFieldConversion(const std::string& path, bool present, std::string_view text,
                                       const char* expected);

// The most items a document may have. Real tests have a few hundred at most; a count far beyond
// this is a damaged document, and every window, score row and analysis grows with the items.
inline constexpr int MaxItems = 10000;

// Stops the load when the item count read from countElement is above MaxItems.
void RefuseTooManyItems(pugi::xml_node countElement, int items);

// Reads a count that must not be negative (and, when limit is given, not above it).
int ReadCountChild(pugi::xml_node parent, const char* name, int limit = -1);

} // namespace taviro
