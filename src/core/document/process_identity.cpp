#include "core/document/process_identity.h"

#include <array>
#include <cerrno>
#include <csignal>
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
    if (pid <= 0) {
        return false;
    }
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace taviro
