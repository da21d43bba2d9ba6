#pragma once

#include <stdexcept>
#include <string>

namespace taviro {

// The one exception type of the system: an operation that cannot go on throws it with the
// Indonesian message that the user reads (message box in the GUI, standard error on the command
// line).
class TaviroError : public std::runtime_error {
public:
    explicit TaviroError(const std::string& message)
        : std::runtime_error(message), problemLength_(message.size()) {}
    // A message that ends in directions through the windows ("pilih ... lalu ..."): the GUI shows
    // problem and directions as one text, the command line, which has no such windows, only the
    // problem.
    TaviroError(const std::string& problem, const std::string& directions)
        : std::runtime_error(problem + directions), problemLength_(problem.size()) {}

    // The message without any directions through the windows.
    std::string Problem() const { return std::string(what(), problemLength_); }

private:
    std::size_t problemLength_;
};

// An error about one answer cell of the raw data, so that a window can take the user to it.
class TaviroCellError : public TaviroError {
public:
    // subject and item are 0-based positions in the raw data.
    TaviroCellError(const std::string& message, int subject, int item)
        : TaviroError(message), Subject(subject), Item(item) {}

    int Subject;
    int Item;
};

} // namespace taviro
