/*
 * Counts strokes while the object is dragged across a target. Each swipe movement first moves the
 * object through the base class and then tests the overlap at the new position. The target's
 * reaction tween sets the pace, since a stroke counts only when that tween is not playing.
 */
#include "pretend/components/PtdDragStay.h"

#include <string_view>

#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"
#include "util/RectExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdDragStay);

void PtdDragStay::Fields(Platform::FieldVisitor& v) {
    PtdDraggable::Fields(v);
    v.Field("m_target", m_target);
    v.Field("m_onCollidingTweenId", m_onCollidingTweenId);
    v.Field("m_maxCount", m_maxCount);
    v.Field("m_hasExceedMaxEv", m_hasExceedMaxEv);
    v.Field("m_onExceedMaxEv", m_onExceedMaxEv);
    v.Field("m_hasCounterEv", m_hasCounterEv);
    v.Field("m_onIncrementedEv", m_onIncrementedEv);
}

void PtdDragStay::OnSwiping(const SwipeEventData& ev) {
    PtdDraggable::OnSwiping(ev);
    // Once the maximum is reached, dragging still works but no more strokes or events follow. A
    // maximum of 0 counts nothing at all.
    if (!HasDragged() || m_counter >= m_maxCount) return;
    if (!m_target || !m_target->RootTransform() || !Owner() || !Owner()->RootTransform()) return;
    if (!RectExt::Intersects(UiRectExtensions::RectAgainstRoot(*Owner()->RootTransform()),
                             UiRectExtensions::RectAgainstRoot(*m_target->RootTransform())))
        return;
    CTweenChainer& tweener = m_target->Tweener();
    if (tweener.IsTweenPlaying(m_onCollidingTweenId)) return;
    tweener.PlayExistingTween({std::string_view(m_onCollidingTweenId)});
    ++m_counter;
    if (m_hasCounterEv) BroadcastEvent(m_onIncrementedEv);
    // With a maximum of 3, the first two strokes raise only the increment event and the third
    // raises both, the increment event first.
    if (m_hasExceedMaxEv && m_counter >= m_maxCount) BroadcastEvent(m_onExceedMaxEv);
}

} // namespace Talvero
