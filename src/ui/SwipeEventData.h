#pragma once
#include "platform/Math.h"

namespace Talvero {

enum class SwipeAxis { Horizontal = 0, Vertical = 1 };

// One drag movement as the gesture listeners see it; screen pixels, y up.
struct SwipeEventData {
    // Movement since the previous pointer event.
    Platform::Vec2 Delta;
    // Where the pointer is now.
    Platform::Vec2 Pos;
    // Where the finger went down for this drag, before any threshold was passed.
    Platform::Vec2 Press;

    SwipeEventData() = default;
    SwipeEventData(Platform::Vec2 delta, Platform::Vec2 pos) : Delta(delta), Pos(pos) {}
    SwipeEventData(Platform::Vec2 delta, Platform::Vec2 pos, Platform::Vec2 press)
        : Delta(delta), Pos(pos), Press(press) {}

    // A tie (a zero delta too) counts as vertical.
    SwipeAxis Axis() const;
    // -1, 0 or +1 along the main axis. Vertically the sign is flipped: up the screen is -1.
    int Direction() const;
};

} // namespace Talvero
