/*
 * Reduces a drag movement to its dominant axis and a sign along it.
 */
#include "ui/SwipeEventData.h"

#include <cmath>

namespace Talvero {

namespace {
int Sign(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
} // namespace

SwipeAxis SwipeEventData::Axis() const {
    return std::fabs(Delta.x) > std::fabs(Delta.y) ? SwipeAxis::Horizontal : SwipeAxis::Vertical;
}

int SwipeEventData::Direction() const {
    if (std::fabs(Delta.x) > std::fabs(Delta.y)) return Sign(Delta.x);
    // A delta of (3, -8) is vertical and gives +1.
    return -Sign(Delta.y);
}

} // namespace Talvero
