/*
 * Turns matching events into entries of a SaveObjectData: the base class picks the store and walks
 * through the ids, and the subclass's Record decides which value is written. The persister is
 * looked up once in InitComponent; without it nothing is written, but the follow-up events still
 * go out.
 */
#include "pretend/components/PtdRecorderBase.h"

#include "core/ISceneStarter.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdPersister.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRecordNumber);
PLATFORM_REGISTER_SCRIPT(PtdRecordString);

PtdPersister* FindRecordKeeper(ISceneStarter& sceneStarter, const std::string& who) {
    PtdPersister* persister = sceneStarter.FindPersister<PtdPersister>();
    if (!persister) Platform::Log::Warning(who + " has no ptd persister, records are not kept");
    return persister;
}

void PtdRecorderBase::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_recordEvs", m_recordEvs);
}

void PtdRecorderBase::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = FindRecordKeeper(sceneStarter, "ptd recorder on " + Name());
}

bool PtdRecorderBase::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const RecordEv& receiver : m_recordEvs) {
        // A receiver without ids is skipped as a whole, so its m_onRecordedEv is not sent either.
        if (receiver.m_recordIds.empty() || !receiver.Matches(ev, scope)) continue;
        if (m_persister) {
            SaveObjectData& store =
                receiver.m_isTemporary ? m_persister->GetTemp() : m_persister->GetRecord();
            for (const std::string& id : receiver.m_recordIds)
                Record(id, store, ev);
        }
        // Sent after the loop over the ids, so listeners find the new values in place, and once
        // per receiver rather than once per id.
        BroadcastEvent(receiver.m_onRecordedEv);
    }
    return false;
}

void PtdRecordNumber::Record(const std::string& recordId, SaveObjectData& store, const BaseSenderEv&) {
    int n = 0;
    // TryGetInt fills n before the sum reads it: a stored 4 becomes 5, and an id it can't read
    // starts at 1.
    store.InsertPair(KVData(recordId, store.TryGetInt(recordId, n) ? n + 1 : 1));
}

void PtdRecordString::Record(const std::string& recordId, SaveObjectData& store, const BaseSenderEv& ev) {
    store.InsertPair(KVData(recordId, ev.m_eventId));
}

} // namespace Talvero
