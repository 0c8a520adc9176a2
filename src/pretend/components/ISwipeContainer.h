#pragma once
#include "ui/SwipeEventData.h"

namespace Talvero {

// A component that takes the swipes on the pretend objects inside its object as its own (a scroll
// strip, a street that slides): its ScrollableCells hand each swipe of their objects on to it.
class ISwipeContainer {
  public:
    virtual ~ISwipeContainer() = default;
    virtual void OnBeginScroll(const SwipeEventData& ev) = 0;
    virtual void OnScroll(const SwipeEventData& ev) = 0;
    virtual void OnEndScroll(const SwipeEventData& ev) = 0;
};

} // namespace Talvero
