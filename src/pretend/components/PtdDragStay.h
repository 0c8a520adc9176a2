#pragma once
#include <string>

#include "pretend/components/PtdDraggable.h"

namespace Talvero {

class PtdObject;

// A draggable rubbed over a target: each pass that finds the target's reaction tween idle plays
// it and counts one stroke, up to a maximum.
class PtdDragStay : public PtdDraggable {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    int Counter() const { return m_counter; }

    PtdObject* m_target = nullptr;
    // A tween of the target's chainer.
    std::string m_onCollidingTweenId;
    int m_maxCount = 0;
    bool m_hasExceedMaxEv = false;
    BaseSenderEv m_onExceedMaxEv;
    bool m_hasCounterEv = false;
    BaseSenderEv m_onIncrementedEv;

  protected:
    void OnSwiping(const SwipeEventData& ev) override;

  private:
    // Not saved: every visit starts counting again.
    int m_counter = 0;
};

} // namespace Talvero
