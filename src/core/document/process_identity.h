#pragma once

#include <string>

namespace taviro {

// Which program, on which computer: what a lock and a recovery copy record of their writer.
struct ProcessIdentity {
    std::string Host;
    long Pid = 0;

    bool operator==(const ProcessIdentity&) const = default;

    // This program.
    static ProcessIdentity Current();
};

// Whether the process still runs on this computer. A process that exists but belongs to another
// user counts as alive.
bool ProcessIsAlive(long pid);

} // namespace taviro
