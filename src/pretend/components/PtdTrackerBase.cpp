/*
 * Checks recorded values against a list of entries and broadcasts an event for each entry that
 * holds. The base decides when a pass runs, at game start or on a matching event while active, and
 * the derived Track() does the pass: it picks a store through StoreOf, looks the record id up and
 * broadcasts. InitComponent has to run first because it finds the persister; without one StoreOf
 * gives null and a pass skips its entries.
 */
#include "pretend/components/PtdTrackerBase.h"

#include <string>

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdPersister.h"
#include "pretend/components/PtdRecorderBase.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdTrackNumber);
PLATFORM_REGISTER_SCRIPT(PtdTrackString);

namespace {
// A vector of a derived entry type does not convert to a vector of base entries, so this collects
// base pointers. They point into the given list and hold only while it is not resized.
template <class T> std::vector<const TrackerEv*> Entries(const std::vector<T>& list) {
    std::vector<const TrackerEv*> out;
    for (const T& e : list)
        out.push_back(&e);
    return out;
}
} // namespace

void PtdTrackerBase::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_shouldTrackEvs", m_shouldTrackEvs);
}

void PtdTrackerBase::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = FindRecordKeeper(sceneStarter, "ptd tracker on " + Name());
}

void PtdTrackerBase::WarnEmptyIds(const std::vector<const TrackerEv*>& entries) const {
    for (const TrackerEv* e : entries)
        if (e->m_recordId.empty()) {
            Platform::Log::Warning("ptd tracker on " + Name() + " has an entry without record id");
            return;
        }
}

void PtdTrackerBase::OnStartGame() {
    PtdComponentActive::OnStartGame();
    // Raised for this one pass, so NoteUnwritten logs at start and stays silent in passes set off
    // by events.
    m_isStarting = true;
    Track();
    m_isStarting = false;
}

void PtdTrackerBase::NoteUnwritten(const std::string& recordId) const {
    if (m_isStarting && m_persister)
        Platform::Log::Info("ptd tracker on " + Name() + ": nothing recorded under \"" + recordId + "\" yet");
}

bool PtdTrackerBase::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base sees the event before the active check, so a change it makes to the flag already
    // counts for this event.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_shouldTrackEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // The first match ends the loop: one event causes one pass here, even when several
        // receivers match it.
        Track();
        return true;
    }
    return false;
}

SaveObjectData* PtdTrackerBase::StoreOf(const TrackerEv& entry) const {
    if (!m_persister) return nullptr;
    return entry.m_isTemporary ? &m_persister->GetTemp() : &m_persister->GetRecord();
}

void PtdTrackNumber::Fields(Platform::FieldVisitor& v) {
    PtdTrackerBase::Fields(v);
    v.Field("m_trackEvs", m_trackEvs);
}

void PtdTrackNumber::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdTrackerBase::InitComponent(sceneStarter, gameController);
    WarnEmptyIds(Entries(m_trackEvs));
}

void PtdTrackNumber::Track() {
    for (const TrackNumberEv& entry : m_trackEvs) {
        const SaveObjectData* store = StoreOf(entry);
        int value = 0;
        if (!store) continue;
        if (!store->TryGetInt(entry.m_recordId, value)) {
            NoteUnwritten(entry.m_recordId);
            continue;
        }
        // With a threshold of 3, a recorded 2 is skipped, while 3 or more goes on.
        if (value < entry.m_threshold) continue;
        if (!entry.m_isRepeatable) {
            SaveObjectData& processed = m_persister->GetProcessedRecord();
            int done = 0;
            // Only the presence of the mark counts; the number stored with it is not looked at.
            if (processed.TryGetInt(entry.m_recordId, done)) continue;
            // Marked before the broadcast, so a reaction that leads back into Track() finds the
            // mark and does not raise the event again.
            processed.InsertPair(KVData(entry.m_recordId, value));
        }
        BroadcastEvent(entry.m_onDoneEv);
    }
}

void PtdTrackString::Fields(Platform::FieldVisitor& v) {
    PtdTrackerBase::Fields(v);
    v.Field("m_trackEvs", m_trackEvs);
}

void PtdTrackString::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdTrackerBase::InitComponent(sceneStarter, gameController);
    WarnEmptyIds(Entries(m_trackEvs));
}

// There is no threshold and no processed mark here, so each pass replays the recorded id again for
// as long as the store holds a string under it.
void PtdTrackString::Track() {
    for (const TrackerEv& entry : m_trackEvs) {
        const SaveObjectData* store = StoreOf(entry);
        std::string recorded;
        if (!store) continue;
        if (!store->TryGetString(entry.m_recordId, recorded)) {
            NoteUnwritten(entry.m_recordId);
            continue;
        }
        // Local copy: a reaction may record again and change the store.
        BroadcastEvent(BaseSenderEv("", recorded));
    }
}

} // namespace Talvero
