/*
 * Converts a vector to a float array and limits its components to a range.
 */
#pragma once
#include <array>

#include "platform/Math.h"

namespace Talvero {

struct Vector2Ext {
    static std::array<float, 2> ToFloats(Platform::Vec2 v) { return {v.x, v.y}; }
    // Each component clamped into [min, max].
    static Platform::Vec2 ClampVec2(Platform::Vec2 v, float min, float max) {
        // A NaN fails both comparisons and comes back unchanged.
        auto c = [min, max](float f) { return f < min ? min : (f > max ? max : f); };
        return {c(v.x), c(v.y)};
    }
};

} // namespace Talvero
