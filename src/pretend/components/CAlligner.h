#pragma once
#include <vector>

#include "core/Timer.h"
#include "platform/Math.h"
#include "ui/SwipeEventData.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// One child's glide from where it was when the layout was made to its slot. The final position
// is written on every update after the glide too, so the child stays in its slot.
class CAllignable {
  public:
    CAllignable(Platform::UiRect& rect, Platform::Vec2 end, float duration);
    void UpdateUnit(float dt);
    Platform::Vec2 End() const { return m_end; }
    Platform::UiRect& Rect() const { return *m_rect; }

  private:
    Platform::UiRect* m_rect;
    Platform::Vec2 m_start;
    Platform::Vec2 m_end;
    Timer m_timer;
};

// A row centred on the parent's origin: children sorted by their x (stable), spaced apart, each
// centre half its height above the origin line.
class CAlligner {
  public:
    CAlligner(std::vector<Platform::UiRect*> rects, float duration, float spacing);
    void UpdateAlligner(float dt);
    const std::vector<CAllignable>& Units() const { return m_units; }

  private:
    std::vector<CAllignable> m_units;
};

// A stack along one axis in the children's own order: the first at start, each next one moved on
// by the previous one's size times direction, plus the spacing (always added).
class CStacker {
  public:
    CStacker(const std::vector<Platform::UiRect*>& rects, SwipeAxis axis, int direction, float spacing,
             Platform::Vec2 start, float duration);
    void UpdateStacker(float dt);
    const std::vector<CAllignable>& Units() const { return m_units; }

  private:
    std::vector<CAllignable> m_units;
};

} // namespace Talvero
