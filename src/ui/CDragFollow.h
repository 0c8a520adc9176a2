#pragma once
#include "platform/Math.h"
#include "platform/UiRect.h"
#include "ui/SwipeEventData.h"

namespace Talvero {

// Keeps a dragged rectangle under the finger with the offset it had when the finger went down.
// A swipe is only recognised some way from the press, so moving by the reported deltas would
// leave the rectangle that far behind; placing it from the finger's position does not, and it
// also comes back under the finger after a movement it was not told about.
class CDragFollow {
  public:
    // Call at the start of the swipe, once the rectangle sits where it is dragged from (after any
    // change of parent that keeps its place on the screen).
    void Grab(const Platform::UiRect& rect, const SwipeEventData& ev) {
        m_offset = rect.WorldPosition() - ev.Press;
    }
    void Follow(Platform::UiRect& rect, const SwipeEventData& ev) const {
        rect.SetWorldPosition(ev.Pos + m_offset);
    }

  private:
    Platform::Vec2 m_offset;
};

} // namespace Talvero
