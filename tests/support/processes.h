#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace taviro::test {

// A process id that belonged to a process which has ended: what a lock or a recovery copy of a
// crashed program records.
inline long EndedPid() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace taviro::test
