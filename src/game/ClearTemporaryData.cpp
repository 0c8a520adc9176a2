/*
 * Has the game persister flush its temporary objects when one of the configured events arrives.
 * InitComponent looks the persister up, so it has to run before events come in.
 */
#include "game/ClearTemporaryData.h"

#include "core/ISceneStarter.h"
#include "game/LarkmoorPersister.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(ClearTemporaryData);

void ClearTemporaryData::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_clearTemporaryEvs", m_clearTemporaryEvs);
}

void ClearTemporaryData::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                       Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    if (!m_persister) Platform::Log::Error("no game persister to clear");
}

bool ClearTemporaryData::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    // The base class's answer is dropped: the result tells whether an entry here matched.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    for (const Talvero::BaseReceiverEv& entry : m_clearTemporaryEvs) {
        if (!entry.Matches(ev, scope)) continue;
        if (m_persister) m_persister->FlushTemporaryObjects();
        // The first match ends the search, so one event flushes at most once. It counts as handled
        // even without a persister.
        return true;
    }
    return false;
}

} // namespace Larkmoor
