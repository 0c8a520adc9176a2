#pragma once
#include <array>
#include <span>

#include "platform/Math.h"

namespace Talvero {

struct ColorExt {
    static std::array<float, 4> ToFloats(Platform::Color c) { return {c.r, c.g, c.b, c.a}; }
    // Overwrites the first n components (r, g, b, a) with the n values. Values past the fourth
    // are logged as "Invalid Color index(i)!" and ignored.
    static Platform::Color Overwrite(Platform::Color c, std::span<const float> rgba);
};

} // namespace Talvero
