/*
 * Reports drags on its object as events whose ids end in the distance from where the drag began.
 * The begin, scroll and end methods are called by drag listeners on the owner and, if
 * m_includeInsideObjects is set, through cells for the objects inside it. Begin stores the
 * position that later scrolls measure against. Each axis refills one event of its own for sending.
 */
#include "pretend/components/PtdSlideMover.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdSlideMover);

PtdSlideMover::PtdSlideMover() = default;

PtdSlideMover::~PtdSlideMover() = default;

void PtdSlideMover::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_onSlideStartEv", m_onSlideStartEv);
    v.Field("m_onSlideRightEv", m_onSlideRightEv);
    v.Field("m_onSlideLeftEv", m_onSlideLeftEv);
    v.Field("m_onSlideUpEv", m_onSlideUpEv);
    v.Field("m_onSlideDownEv", m_onSlideDownEv);
    v.Field("m_onSlideEndEv", m_onSlideEndEv);
    v.Field("m_includeInsideObjects", m_includeInsideObjects);
}

void PtdSlideMover::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Room for the longest id and a signed number.
    auto reserve = [](BaseSenderEv& ev, const BaseSenderEv& a, const BaseSenderEv& b) {
        ev.m_senderId.reserve(std::max(a.m_senderId.size(), b.m_senderId.size()));
        // A 32-bit int takes at most 11 characters, as in -2147483648, so SendOffset can refill
        // the string without growing it.
        ev.m_eventId.reserve(std::max(a.m_eventId.size(), b.m_eventId.size()) + 12);
    };
    reserve(m_horizontalEv, m_onSlideLeftEv, m_onSlideRightEv);
    reserve(m_verticalEv, m_onSlideUpEv, m_onSlideDownEv);

    PtdObject* owner = Owner();
    if (!owner) return;
    owner->InitGestureHandler();
    CGestureHandler& gestures = *owner->Gestures();
    gestures.SetDraggable();
    ScrollableCell::AddListeners(gestures, *this);
    // Cleared before the early return, so a repeated init leaves no old or doubled cells.
    m_cells.clear();
    if (!m_includeInsideObjects || !SceneObj()) return;
    for (PtdObject* obj : SceneObj()->GetComponentsInChildren<PtdObject>(true))
        if (obj != owner) m_cells.push_back(std::make_unique<ScrollableCell>(*this, *obj));
}

void PtdSlideMover::UpdateComponent(float) {
    for (auto& cell : m_cells)
        cell->UpdateCell();
}

void PtdSlideMover::OnBeginScroll(const SwipeEventData& ev) {
    if (!IsActive()) return;
    m_beginPos = ev.Pos;
    BroadcastEvent(m_onSlideStartEv);
}

void PtdSlideMover::OnScroll(const SwipeEventData& ev) {
    if (!IsActive()) return;
    // The offset is the whole way from the start, not the last step, cut towards zero. From (100,
    // 50) to (112.7, 49.4) dx is 12 and dy is 0, so only the right event goes out; a diagonal drag
    // can send one per axis.
    const int dx = static_cast<int>(std::trunc(ev.Pos.x - m_beginPos.x));
    const int dy = static_cast<int>(std::trunc(ev.Pos.y - m_beginPos.y));
    if (dx > 0)
        SendOffset(m_onSlideRightEv, dx, m_horizontalEv);
    else if (dx < 0)
        SendOffset(m_onSlideLeftEv, dx, m_horizontalEv);
    if (dy > 0)
        SendOffset(m_onSlideUpEv, dy, m_verticalEv);
    else if (dy < 0)
        SendOffset(m_onSlideDownEv, dy, m_verticalEv);
}

void PtdSlideMover::OnEndScroll(const SwipeEventData&) {
    if (!IsActive()) return;
    BroadcastEvent(m_onSlideEndEv);
}

void PtdSlideMover::SendOffset(const BaseSenderEv& configured, int offset, BaseSenderEv& scratch) {
    // A direction with either id empty sends nothing.
    if (configured.m_senderId.empty() || configured.m_eventId.empty()) return;
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, offset).ptr;
    scratch.m_senderId.assign(configured.m_senderId);
    // Assigning drops the previous number before the new one is appended. The sign stays:
    // "ev_left" with -7 becomes "ev_left-7".
    scratch.m_eventId.assign(configured.m_eventId);
    scratch.m_eventId.append(digits, static_cast<size_t>(end - digits));
    BroadcastEvent(scratch);
}

} // namespace Talvero
