#pragma once
#include <memory>

#include "platform/Script.h"
#include "ui/CDragFollow.h"

namespace Talvero {

class CGestureHandler;

// A UI element the finger drags anywhere: it comes to the front when a swipe starts and stays
// under the finger where it was grabbed, without bounds or snapping.
class UIDraggable : public Platform::Script {
  public:
    UIDraggable();
    ~UIDraggable() override;
    void Awake() override;

  private:
    std::unique_ptr<CGestureHandler> m_gestureHandler;
    CDragFollow m_follow;
};

} // namespace Talvero
