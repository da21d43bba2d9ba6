#pragma once

#include <ostream>

namespace taviro {

class GraphicsOutput;

// The command line of taviro-olah: parses the arguments, runs the command, writes its output to
// out and any error as one Indonesian sentence to err. Returns the exit status. The charts and
// the PDF report are drawn through graphics; without it those commands fail with a message.
// endsProcess: the process ends when RunOlah returns (the program's main), so what a command
// built need not be freed before.
int RunOlah(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            GraphicsOutput* graphics = nullptr, bool endsProcess = false);

} // namespace taviro
