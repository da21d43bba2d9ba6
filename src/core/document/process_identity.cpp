#include "core/document/process_identity.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace taviro {

ProcessIdentity ProcessIdentity::Current() {
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) != 0) {
        host[0] = '\0';
    }
    return {host.data(), static_cast<long>(getpid())};
}

bool ProcessIsAlive(long pid) {
    // Beyond pid_t a number would wrap to a process group or to every process.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace taviro
