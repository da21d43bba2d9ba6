#include "core/progress.h"

namespace taviro {

Progress& NoProgress() {
    // Holds no state, so one instance serves every caller and thread.
    static SilentProgress silent;
    return silent;
}

} // namespace taviro
