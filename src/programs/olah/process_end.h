#pragma once

#include <memory>

namespace taviro {

// Frees what a command built, unless the process ends right after the command (endsProcess):
// then it is left for the operating system, which takes back the whole process at once, where
// freeing a million subjects' strings one by one takes a noticeable part of the command's time.
// Under the address sanitizer everything is freed, so that its leak check still sees every
// allocation of the library given back.
template <typename T> void LeaveToProcessEnd(std::unique_ptr<T> built, bool endsProcess) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool checked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
    constexpr bool checked = true;
#else
    constexpr bool checked = false;
#endif
#else
    constexpr bool checked = false;
#endif
    if (endsProcess && !checked) {
        static_cast<void>(built.release());
    }
}

} // namespace taviro
