#pragma once

#include "programs/olah/olah_app.h"

#include <sstream>
#include <string>
#include <vector>

namespace taviro::test {

// What one run of taviro-olah gave.
struct Outcome {
    int Status;
    std::string Out;
    std::string Err;
};

// Runs taviro-olah in-process with the arguments (without the program's name).
inline Outcome RunCommand(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "taviro-olah");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunOlah(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

} // namespace taviro::test
