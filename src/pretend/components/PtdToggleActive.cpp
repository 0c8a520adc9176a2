/*
 * Flips its object between shown and hidden on a matching event.
 */
#include "pretend/components/PtdToggleActive.h"

#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdToggleActive);

void PtdToggleActive::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_toggleEvs", m_toggleEvs);
}

bool PtdToggleActive::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_toggleEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (Platform::SceneObject* obj = Owner() ? Owner()->Owner() : nullptr)
            obj->SetActive(!obj->ActiveSelf());
        // Stopping at the first match matters: a second matching receiver would flip the object
        // back. The event counts as handled even when there is no object to flip.
        return true;
    }
    return false;
}

} // namespace Talvero
