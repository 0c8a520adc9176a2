#pragma once
#include <vector>

#include "platform/Math.h"
#include "util/CPathwayable.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// One child travelling its movable's path, starting from where the child stands.
class MovableUnit {
  public:
    MovableUnit(Platform::UiRect& child, const std::vector<Platform::Vec2>& points, float speed,
                bool shouldLoop);

    // One frame along the path. The frame that passes the last point leaves the child where it was;
    // a looping unit then starts again from the first point.
    void Move(float dt);

    Platform::UiRect* Child() const { return m_child; }
    const CPathwayable& Pathway() const { return m_pathway; }

  private:
    Platform::UiRect* m_child;
    CPathwayable m_pathway;
    float m_speed;
    bool m_shouldLoop;
};

} // namespace Talvero
