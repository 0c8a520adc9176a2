#pragma once
#include "platform/Math.h"

namespace Talvero {

// One straight segment of a path with its own progress (0 at Min, 1 at Max).
class Waypoint {
  public:
    Waypoint() = default;
    Waypoint(Platform::Vec2 start, Platform::Vec2 end, float speed) : Min(start), Max(end), m_speed(speed) {}

    Platform::Vec2 Mid() const { return (Min + Max) / 2; }
    float Length() const { return Platform::Vec2::Distance(Min, Max); }

    // Advances by speed * dt of progress (backwards twice as fast). True while the segment is
    // still being travelled; false once the move passed either end (the point then sits on it).
    bool Moving(float dt, bool isBackwards);
    void Reset();

    Platform::Vec2 Min;
    Platform::Vec2 Max;
    Platform::Vec2 Cur;
    float Progress = 0;
    // Progress per second: 1 travels the whole segment in a second, whatever its length.
    float m_speed = 0;
};

} // namespace Talvero
