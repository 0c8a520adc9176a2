/*
 * Moves a point along its segment by clamping the progress and interpolating Cur from it.
 */
#include "util/Waypoint.h"

namespace Talvero {

bool Waypoint::Moving(float dt, bool isBackwards) {
    const float s = isBackwards ? -2.0f : 1.0f;
    const float p = Progress + s * m_speed * dt;
    Progress = Platform::Clamp01(p);
    Cur = Min + (Max - Min) * Progress;
    // Tests the unclamped p: landing exactly on 1 still counts as moving, landing on 0 does not.
    return p > 0 && p <= 1;
}

void Waypoint::Reset() {
    Progress = 0;
    Cur = Min;
}

} // namespace Talvero
