#pragma once
#include "platform/Math.h"

namespace Talvero {

// Constants of the pretend framework.
struct Constants {
    static constexpr bool IsDebugMode = true;
    // The smallest width and height of a tap target.
    static constexpr Platform::Vec2 TapAreaThreshold{50, 50};
};

} // namespace Talvero
