#pragma once
#include <memory>

#include "platform/Script.h"

namespace Talvero {

class CGestureHandler;

// A UI element the finger drags anywhere: it comes to the front when a swipe starts and follows
// each movement, without bounds or snapping.
class UIDraggable : public Platform::Script {
  public:
    UIDraggable();
    ~UIDraggable() override;
    void Awake() override;

  private:
    std::unique_ptr<CGestureHandler> m_gestureHandler;
};

} // namespace Talvero
