#pragma once
#include <memory>

#include "platform/Math.h"
#include "platform/Script.h"

namespace Talvero {

class CGestureHandler;
struct SwipeEventData;

// A horizontal strip wider than the screen that a swipe moves between its two ends. The bounds
// follow the screen's width: whenever it changes they are worked out again and the strip goes
// back to its left end.
class UIScrollable : public Platform::Script {
  public:
    UIScrollable();
    ~UIScrollable() override;

    void Fields(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;

    float Left() const { return m_left; }
    float Right() const { return m_right; }

    // Its width is the strip's full width, its anchored position the strip's resting offset.
    Platform::UiRect* m_reference = nullptr;

  private:
    void UpdateBounds();
    void OnSwiping(const SwipeEventData& ev);

    Platform::UiRect* m_rect = nullptr;
    Platform::UiRect* m_root = nullptr;
    std::unique_ptr<CGestureHandler> m_swipeHandler;
    float m_rootWidth = 0;
    float m_left = 0;
    float m_right = 0;
    Platform::Vec2 m_delta;
};

} // namespace Talvero
