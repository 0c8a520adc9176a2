/*
 * Walks a chain of segments built from neighbouring points. Moving advances the segment at
 * m_curIdx, copies its position to Cur and steps the index when that segment is done, while
 * SetProgress picks the segment and its progress from a position.
 */
#include "util/CPathwayable.h"

#include <algorithm>

#include "platform/Log.h"

namespace Talvero {

CPathwayable::CPathwayable(const std::vector<Platform::Vec2>& points, float speed) {
    // With no points at all, size() - 1 below would wrap around to a huge reserve.
    if (points.size() < 2) {
        Platform::Log::Error("a path needs at least two points");
        return;
    }
    m_wayPoints.reserve(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        m_wayPoints.emplace_back(points[i], points[i + 1], speed);
}

bool CPathwayable::Moving(float dt, bool isBackwards) {
    if (m_wayPoints.empty()) return false;
    Waypoint& wp = m_wayPoints[m_curIdx];
    const bool inside = wp.Moving(dt, isBackwards);
    Cur = wp.Cur;
    if (inside) return true;
    const int last = static_cast<int>(m_wayPoints.size()) - 1;
    // With two segments, finishing the first forward steps on and returns true; finishing the
    // second returns false and leaves the index there.
    if ((isBackwards && m_curIdx == 0) || (!isBackwards && m_curIdx == last)) return false;
    // The next segment goes on from its own progress; the rest of this move is not carried over.
    m_curIdx = std::clamp(m_curIdx + (isBackwards ? -1 : 1), 0, last);
    return true;
}

void CPathwayable::Reset() {
    m_curIdx = 0;
    for (Waypoint& wp : m_wayPoints)
        wp.Reset();
}

// Needs at least one segment, which SetProgress checks first. On a tie the earlier segment wins.
int CPathwayable::NearestSegment(Platform::Vec2 pos) const {
    int best = 0;
    float bestDist = Platform::Vec2::Distance(pos, m_wayPoints[0].Mid());
    for (size_t i = 0; i < m_wayPoints.size(); ++i) {
        float d = Platform::Vec2::Distance(pos, m_wayPoints[i].Mid());
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void CPathwayable::SetProgress(Platform::Vec2 curPos) {
    Reset();
    if (m_wayPoints.empty()) return;
    m_curIdx = NearestSegment(curPos);
    Waypoint& wp = m_wayPoints[m_curIdx];
    // In a segment 10 long, a curPos 4 away from Min gives progress 0.4; a distance beyond the
    // length gives 1.
    const float len = wp.Length();
    // A segment of no length has no position along it but its start.
    wp.Progress = len > 0 ? Platform::Clamp01(Platform::Vec2::Distance(wp.Min, curPos) / len) : 0.0f;
}

} // namespace Talvero
