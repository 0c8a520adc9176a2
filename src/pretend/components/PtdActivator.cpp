/*
 * Turns a matching event into a SetActive call on one scene object, with the flag taken from the
 * receiver. The base class handles the event first, so any change it makes to the active state
 * already counts for this event.
 */
#include "pretend/components/PtdActivator.h"

#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdActivator);

void PtdActivator::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_visibilityEv", m_visibilityEv);
}

bool PtdActivator::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!m_visibilityEv.Matches(ev, scope)) return false;
    Platform::SceneObject* target = m_visibilityEv.m_otherObject;
    if (!target && Owner()) target = Owner()->Owner();
    if (target) target->SetActive(m_visibilityEv.m_flag);
    // The event counts as handled even when there was no target to switch.
    return true;
}

} // namespace Talvero
