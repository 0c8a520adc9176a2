/*
 * Decides whether a component is active and remembers that choice with its owner. InitComponent
 * and Reinit take the activity from m_isInactive, and OnLoaded lets a saved flag override it. A
 * matching activator event switches it and stores the new flag under the same key.
 */
#include "pretend/PtdComponentActive.h"

#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"

namespace Talvero {

namespace {
std::string ActivityKey(const std::string& componentId) {
    return std::string(SaveKeys::IsActive) + componentId;
}
} // namespace

void PtdComponentActive::Fields(Platform::FieldVisitor& v) {
    v.Field("m_isInactive", m_isInactive);
    v.Field("m_activateEvs", m_activateEvs);
}

void PtdComponentActive::InitComponent(ISceneStarter&, IGameController& gameController) {
    m_gameController = &gameController;
    m_isActive = !m_isInactive;
}

void PtdComponentActive::Reinit() {
    // Only the live state is reset; a flag saved earlier stays in the owner's data.
    m_isActive = !m_isInactive;
}

void PtdComponentActive::OnLoaded() {
    if (!Owner()) return;
    int flag = 0;
    if (Owner()->ObjectData().TryGetInt(ActivityKey(ComponentId()), flag)) m_isActive = flag == 1;
}

bool PtdComponentActive::SwitchActivity(const BaseSenderEv& ev, EventScope scope) {
    // The first match in list order decides, so a later activator for the same event has no
    // effect.
    for (const ActivatorEv& a : m_activateEvs) {
        if (!a.Matches(ev, scope)) continue;
        m_isActive = a.m_flag;
        if (Owner())
            Owner()->ObjectData().InsertPair(KVData(ActivityKey(ComponentId()), a.m_flag ? "1" : "0"));
        return true;
    }
    return false;
}

void PtdComponentActive::BroadcastEvent(const BaseSenderEv& ev) {
    if (ev.IsSendable() && m_gameController) m_gameController->BroadcastEvent(Owner(), ev);
}

} // namespace Talvero
