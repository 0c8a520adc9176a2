#pragma once

#include <thread>

namespace Platform {

// Whether work may be handed to a thread of its own. The browser build has no threads and
// reports a single core, where starting one would fail; there the work is done on the spot.
inline bool CanStartThreads() {
    return std::thread::hardware_concurrency() > 1;
}

} // namespace Platform
