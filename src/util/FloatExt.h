#pragma once
#include <span>

#include "platform/Math.h"

namespace Talvero {

// Float arrays (tween values) to vectors and colours. Missing values keep the type's default:
// 0 for a vector component, 1 for a colour component.
struct FloatExt {
    static Platform::Vec2 ToVector2(std::span<const float> f) {
        return {f.size() > 0 ? f[0] : 0.0f, f.size() > 1 ? f[1] : 0.0f};
    }
    static Platform::Color ToColor(std::span<const float> f) {
        return {f.size() > 0 ? f[0] : 1.0f, f.size() > 1 ? f[1] : 1.0f, f.size() > 2 ? f[2] : 1.0f,
                f.size() > 3 ? f[3] : 1.0f};
    }
};

} // namespace Talvero
