#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// A list of records that a load takes straight from the file's text into its final place, instead
// of through an element tree: an exam office's document holds millions of subjects, and a tree
// node per element costs several times the data it holds.
//
// The list is the run of elements named Element inside the element at Container (names below the
// root element; the first element of each name, as a tree lookup by name would find it), each
// record holding its Fields as child elements of plain text.
struct StreamedList {
    std::vector<std::string> Container;
    std::string Element;
    std::vector<std::string> Fields;

    // Called once when the list is found, with a guess of its records from the bytes that follow
    // the first one; the guess never exceeds what the rest of the file could hold.
    std::function<void(std::size_t records)> Begin;
    // One record: fields[i] is the text of Fields[i] and present[i] whether the record has it
    // (the first one when there are several). The views last only for the call.
    std::function<void(const std::string_view* fields, const bool* present)> Add;
    // The file is read through the element tree after all: forget everything Begin and Add gave.
    std::function<void()> Discard;
};

// Reads the whole file: the records of the lists go to their receivers, and everything else,
// unchanged, to skeleton (so an element tree of the skeleton holds the rest of the document, the
// containers without their records). Returns false, with every list discarded, when the text has
// anything that this plain reading might take differently from a full XML parse: then the caller
// parses the whole file the usual way, with its checks and its messages. A record list is read
// here only in the form that the program writes, with any spacing between elements, line ends of
// either kind, the predefined entities and character references to characters other than NUL.
bool StreamRecordLists(std::FILE* file, std::uintmax_t fileBytes, std::vector<StreamedList>& lists,
                       std::string& skeleton);

} // namespace taviro
