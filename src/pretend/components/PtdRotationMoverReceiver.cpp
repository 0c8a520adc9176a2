/*
 * Sets the Z rotation of an object from a number carried in the event id. OnReceiveEvent tries
 * left, right and reset in that order and stops at the first match. Left and right share Rotate
 * and differ only in the sign they pass.
 */
#include "pretend/components/PtdRotationMoverReceiver.h"

#include <cmath>

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdPositionMoverReceiver.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRotationMoverReceiver);

void PtdRotationMoverReceiver::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_rotateLeftEv", m_rotateLeftEv);
    v.Field("m_rotateRightEv", m_rotateRightEv);
    v.Field("m_rotationResetEv", m_rotationResetEv);
    v.Field("m_objectToRotate", m_objectToRotate);
    v.Field("m_maxRotation", m_maxRotation);
    v.Field("m_rotationRatio", m_rotationRatio);
}

void PtdRotationMoverReceiver::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (!m_objectToRotate && SceneObj()) m_objectToRotate = &Rect();
    // The tolerance also catches ratios that are tiny but not exactly 0, which would make turns
    // too small to see.
    if (std::fabs(m_rotationRatio) < 1e-6f) m_rotationRatio = 1;
}

void PtdRotationMoverReceiver::Rotate(const BaseSenderEv& ev, const BaseReceiverEv& receiver, float sign) {
    const int number = PtdPositionMoverReceiver::ReadNumber(ev, receiver);
    // A number of 0 leaves the current angle alone; going back to upright takes the reset event.
    if (number == 0 || !m_objectToRotate) return;
    // fabs drops the signs of the ratio and the number, so the direction comes from sign alone.
    // With a ratio of 0.5, a number of -80 and a maximum of 30, the angle is 40, is cut to 30, and
    // is set as -30 for a right turn.
    float angle = std::fabs(m_rotationRatio * static_cast<float>(number));
    if (m_maxRotation > 0) angle = std::fmin(angle, static_cast<float>(m_maxRotation));
    m_objectToRotate->SetRotationZ(sign * angle);
}

bool PtdRotationMoverReceiver::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_rotateLeftEv.Matches(ev, scope)) {
        Rotate(ev, m_rotateLeftEv, 1);
        return true;
    }
    if (m_rotateRightEv.Matches(ev, scope)) {
        Rotate(ev, m_rotateRightEv, -1);
        return true;
    }
    if (m_rotationResetEv.Matches(ev, scope)) {
        if (m_objectToRotate) m_objectToRotate->SetRotationZ(0);
        return true;
    }
    return false;
}

} // namespace Talvero
