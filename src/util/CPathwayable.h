#pragma once
#include <vector>

#include "platform/Math.h"
#include "util/Waypoint.h"

namespace Talvero {

// A polyline travelled one segment at a time, forward or backward.
class CPathwayable {
  public:
    // n points make n - 1 segments, all with the same speed. Fewer than two points make an empty
    // path (logged) that never moves.
    CPathwayable(const std::vector<Platform::Vec2>& points, float speed);

    // Advances along the path; false once its end (backward: its start) has been passed.
    bool Moving(float dt, bool isBackwards);
    void Reset();
    // Jumps to the segment whose middle is nearest to curPos, with the progress of curPos along it;
    // every other segment is reset. Cur follows at the next Moving.
    void SetProgress(Platform::Vec2 curPos);

    int CurrentIndex() const { return m_curIdx; }
    const std::vector<Waypoint>& WayPoints() const { return m_wayPoints; }

    Platform::Vec2 Cur;

  private:
    int NearestSegment(Platform::Vec2 pos) const;

    std::vector<Waypoint> m_wayPoints;
    int m_curIdx = 0;
};

} // namespace Talvero
