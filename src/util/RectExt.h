#pragma once
#include "platform/Math.h"

namespace Talvero {

// Rectangles built by the framework helpers are centre-based: x and y hold the centre,
// width and height the extent (not Platform::Rect's lower-left reading).
struct RectExt {
    // Overlap of two centre-based rectangles; touching edges count.
    static bool Intersects(const Platform::Rect& r1, const Platform::Rect& r2) {
        const float l1 = r1.x - r1.width / 2, h1 = r1.x + r1.width / 2;
        const float b1 = r1.y - r1.height / 2, t1 = r1.y + r1.height / 2;
        const float l2 = r2.x - r2.width / 2, h2 = r2.x + r2.width / 2;
        const float b2 = r2.y - r2.height / 2, t2 = r2.y + r2.height / 2;
        return l1 <= h2 && h1 >= l2 && b1 <= t2 && t1 >= b2;
    }
};

} // namespace Talvero
