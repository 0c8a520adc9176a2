#pragma once
#include <array>
#include <span>
#include <string_view>

#include "platform/Math.h"

namespace Talvero {

struct ColorExt {
    // Around the index of a value past the fourth.
    static constexpr std::string_view kBadIndexHead = "Invalid Color index(";
    static constexpr std::string_view kBadIndexTail = ")!";

    static std::array<float, 4> ToFloats(Platform::Color c) { return {c.r, c.g, c.b, c.a}; }
    // Overwrites the first n components (r, g, b, a) with the n values. Values past the fourth
    // are logged as "Invalid Color index(i)!" and ignored.
    static Platform::Color Overwrite(Platform::Color c, std::span<const float> rgba);
};

} // namespace Talvero
