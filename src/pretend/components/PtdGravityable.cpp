/*
 * Makes a dropped object fall, bounce and slide back on screen by moving its owner's root
 * rectangle. OnFalling speeds up the fall, SetBeganLanded picks a push or a bounce and stores its
 * start speed and end height, and HasGrounded then plays that movement frame by frame until it
 * reports rest. The area tested against grounds may be a separate one, but the owner's rectangle
 * is what moves.
 */
#include "pretend/components/PtdGravityable.h"

#include <algorithm>
#include <optional>

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdGravityable);

using Ext = UiRectExtensions;

void PtdGravityable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_useOtherArea", m_useOtherArea);
    v.Field("m_otherArea", m_otherArea);
}

void PtdGravityable::InitComponent(ISceneStarter&, IGameController&) {
    m_groundArea = Owner() ? Owner()->RootTransform() : nullptr;
    // An area that cannot be made (logged) leaves the owner's own rectangle in use.
    if (m_useOtherArea && !m_generated) {
        if (std::optional<ColliderData> area = m_otherArea.Generate(); area && area->m_area)
            m_generated = area->m_area;
    }
    if (m_useOtherArea && m_generated) m_groundArea = m_generated;
    m_speed = m_initialSpeed;
}

Platform::UiRect* PtdGravityable::GroundedArea() const {
    return Owner() ? Owner()->RootTransform() : nullptr;
}

Platform::Rect PtdGravityable::GroundBound() const {
    return m_groundArea ? Ext::RectAgainstRoot(*m_groundArea) : Platform::Rect();
}

void PtdGravityable::SetShouldFall(bool shouldFall) {
    m_shouldFall = shouldFall;
    if (shouldFall) return;
    m_speed = m_initialSpeed;
    m_beganLanded = false;
}

void PtdGravityable::SetBeganLanded(bool beganLanded) {
    m_beganLanded = beganLanded;
    Platform::UiRect* rt = GroundedArea();
    if (!rt) return;
    float y = Ext::Y(*rt);
    if (Ext::IsOutOfHeight(*rt, {0, -m_minDistanceFromBottom})) {
        m_shouldBounce = true;
        m_posY = Ext::AnchoredPosFromRoot(*rt, {0, -1}, {0, m_minDistanceFromBottom}).y;
        // Seven times the distance to climb, but at least 500 upwards: 100 units give -700, while
        // 40 give -500 instead of -280.
        m_speed = std::min(-7 * (m_posY - y), -m_minSpeedToPushUp);
    } else if (beganLanded && m_speed >= m_minSpeedToBounce) {
        m_shouldBounce = true;
        // A landing at 900 leaves at -300, which gravity of 60 a frame uses up in five frames
        // before the object drops back to m_posY.
        m_speed = m_speed / -3;
        m_posY = y;
    }
}

void PtdGravityable::OnFalling(float dt) {
    Platform::UiRect* rt = GroundedArea();
    m_speed += m_gravitySpeed;
    if (rt) Ext::SetY(*rt, Ext::Y(*rt) - m_speed * dt);
}

bool PtdGravityable::HasGrounded(float dt) {
    Platform::UiRect* rt = GroundedArea();
    if (!rt) return true;
    const bool bouncedAtEntry = m_shouldBounce;
    if (m_shouldBounce) {
        m_speed += m_gravitySpeed;
        float y = Ext::Y(*rt) - m_speed * dt;
        if (m_speed > 0 && y <= m_posY) {
            m_speed = 0;
            m_shouldBounce = false;
            y = m_posY;
        }
        Ext::SetY(*rt, y);
    }
    if (Ext::IsOutOfWidth(*rt)) {
        // Toward the screen's centre, judged where the object is against the root.
        float x = Ext::RectAgainstRoot(*rt).x;
        Ext::AddPosX(*rt, x <= 0 ? m_backSpeed * dt : -m_backSpeed * dt);
        return false;
    }
    // The value at entry counts, so the frame that ends a bounce still answers false and rest is
    // reported on a later call.
    return !bouncedAtEntry;
}

} // namespace Talvero
