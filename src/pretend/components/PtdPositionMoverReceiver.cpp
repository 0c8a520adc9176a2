/*
 * Turns movement events into a signed speed per axis and applies those speeds to an object's
 * anchored position each frame. OnReceiveEvent writes movementHor and movementVer through Value,
 * which takes either the constant or the number that ReadNumber finds in the event id.
 * UpdateComponent turns the speeds into steps, caps them and lets MoveAxis apply the limits. A
 * speed stays in force until another event replaces it or the done event clears both.
 */
#include "pretend/components/PtdPositionMoverReceiver.h"

#include <cmath>

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/StringExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdPositionMoverReceiver);

namespace {
// Absorbs rounding in configured values: 0.0000005 still counts as zero, 0.001 does not.
bool NearlyZero(float v) {
    return std::fabs(v) < 1e-6f;
}
} // namespace

void PtdPositionMoverReceiver::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_moveLeftEv", m_moveLeftEv);
    v.Field("m_moveRightEv", m_moveRightEv);
    v.Field("m_moveUpEv", m_moveUpEv);
    v.Field("m_moveDownEv", m_moveDownEv);
    v.Field("m_moveDone", m_moveDone);
    v.Field("m_usingConstantSpeed", m_usingConstantSpeed);
    v.Field("m_constantSpeed", m_constantSpeed);
    v.Field("m_moveRatio", m_moveRatio);
    v.Field("m_maxSpeed", m_maxSpeed);
    v.Field("m_objectToMove", m_objectToMove);
    v.Field("m_xMoveLimit", m_xMoveLimit);
    v.Field("m_yMoveLimit", m_yMoveLimit);
    v.Field("m_isOtherObjectToMove", m_isOtherObjectToMove);
    v.Field("m_otherObjectToMove", m_otherObjectToMove);
    v.Field("m_otherObjectSpeedRatio", m_otherObjectSpeedRatio);
}

void PtdPositionMoverReceiver::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Without a configured object or a scene object the pointer stays null, and UpdateComponent
    // then does nothing.
    if (!m_objectToMove && SceneObj()) m_objectToMove = &Rect();
    if (NearlyZero(m_moveRatio)) m_moveRatio = 1;
    movementHor = 0;
    movementVer = 0;
}

int PtdPositionMoverReceiver::ReadNumber(const BaseSenderEv& ev, const BaseReceiverEv& receiver) {
    std::string_view text = ev.m_eventId;
    // A pattern matched by containment or ignoring case may be as long as the whole id.
    if (receiver.m_eventId.size() >= text.size()) return 0;
    // The prefix is cut by length, without comparing it: a pattern of 8 characters such as
    // "joy_left" leaves "25" of "joy_left25", which gives 25.
    text.remove_prefix(receiver.m_eventId.size());
    int value = 0;
    return StringExt::ParseInt(text, value) ? value : 0;
}

float PtdPositionMoverReceiver::Value(const BaseSenderEv& ev, const BaseReceiverEv& receiver,
                                      bool horizontal) const {
    // The constant keeps its sign, so a negative one turns the directions round; the number in the
    // event is not read in this mode.
    if (m_usingConstantSpeed) return horizontal ? m_constantSpeed.x : m_constantSpeed.y;
    const int number = ReadNumber(ev, receiver);
    if (number == 0) return 0;
    // The caller supplies the direction, so the sign is dropped here: ratio 2 with number 30 or
    // -30 gives 60 units per second.
    return std::fabs(m_moveRatio * static_cast<float>(number));
}

bool PtdPositionMoverReceiver::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // The horizontal and vertical pairs are tested independently, so one event may set both axes.
    // Within a pair, left wins over right and down over up.
    if (m_moveLeftEv.Matches(ev, scope))
        movementHor = -Value(ev, m_moveLeftEv, true);
    else if (m_moveRightEv.Matches(ev, scope))
        movementHor = Value(ev, m_moveRightEv, true);
    if (m_moveDownEv.Matches(ev, scope))
        movementVer = -Value(ev, m_moveDownEv, false);
    else if (m_moveUpEv.Matches(ev, scope))
        movementVer = Value(ev, m_moveUpEv, false);
    if (m_moveDone.Matches(ev, scope)) {
        movementHor = 0;
        movementVer = 0;
        return true;
    }
    return false;
}

// The return value is the new coordinate, while the distance covered goes out through moved. With
// limits (-100, 200), position 190 and step 30, the result is 200 and moved is 10. A position
// already outside is pulled to the edge: 250 with step -10 also gives 200, with moved at -50.
float PtdPositionMoverReceiver::MoveAxis(float pos, float step, Platform::Vec2 limit, float& moved) {
    moved = step;
    const float next = pos + step;
    if (NearlyZero(limit.x) || NearlyZero(limit.y)) return next;
    if (next >= limit.y) {
        moved = limit.y - pos;
        return limit.y;
    }
    if (next <= limit.x) {
        moved = limit.x - pos;
        return limit.x;
    }
    return next;
}

void PtdPositionMoverReceiver::UpdateComponent(float dt) {
    if (!m_objectToMove) return;
    auto limited = [this](float step) {
        // The cap applies to the step of one frame, after dt: speed 600 at dt 0.02 is a step of
        // 12, which a maximum of 5 cuts to 5.
        if (m_maxSpeed > 0) step = std::fmax(-m_maxSpeed, std::fmin(m_maxSpeed, step));
        return step;
    };
    const Platform::Vec2 pos = m_objectToMove->AnchoredPosition();
    Platform::Vec2 moved;
    const float x = MoveAxis(pos.x, limited(movementHor * dt), m_xMoveLimit, moved.x);
    const float y = MoveAxis(pos.y, limited(movementVer * dt), m_yMoveLimit, moved.y);
    m_objectToMove->SetAnchoredPosition({x, y});
    // The second object follows what the first actually did, so it stops with it at a limit.
    if (m_isOtherObjectToMove && m_otherObjectToMove)
        m_otherObjectToMove->SetAnchoredPosition(m_otherObjectToMove->AnchoredPosition() +
                                                 moved * m_otherObjectSpeedRatio);
}

} // namespace Talvero
