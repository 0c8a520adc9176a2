#pragma once
#include "platform/Math.h"
#include "ui/SwipeEventData.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// Drag-to-scroll of one rectangle along one axis, with inertia after release. The position
// stays within the limits every frame, also when something else moves the rectangle.
class CScrollable {
  public:
    // Velocity kept after one second of gliding.
    static constexpr float m_decelerationRate = 0.0001f;

    // limit: lowest and highest anchored position along the axis.
    CScrollable(Platform::UiRect* target, SwipeAxis axis, Platform::Vec2 limit);

    void OnBeginScroll() { m_scrolling = true; }
    // A screen delta; only its part along the axis counts.
    void OnScroll(Platform::Vec2 delta);
    void OnEndScroll() { m_scrolling = false; }
    void UpdateScroll(float dt);

    bool IsScrolling() const { return m_scrolling; }
    Platform::Vec2 Limit() const { return m_limit; }
    // For strips whose length is known only once their content is built.
    void SetLimit(Platform::Vec2 limit) { m_limit = limit; }
    // UI units per second.
    Platform::Vec2 Velocity() const { return m_velocity; }
    // Neither horizontal nor vertical: the settings are wrong and nothing scrolls.
    bool HasValidAxis() const { return m_axisInt == 0 || m_axisInt == 1; }

  private:
    static float& Along(Platform::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
    float Clamped(float a) const;

    Platform::UiRect* m_target;
    int m_axisInt;
    Platform::Vec2 m_limit;
    Platform::Vec2 m_velocity;
    Platform::Vec2 m_prevPos;
    bool m_scrolling = false;
};

} // namespace Talvero
