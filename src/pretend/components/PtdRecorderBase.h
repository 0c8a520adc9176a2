#pragma once
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/TrackerEvents.h"

namespace Talvero {

class PtdPersister;
class SaveObjectData;

// The pretend persister of the running engine, or null (logged, naming who asked).
PtdPersister* FindRecordKeeper(ISceneStarter& sceneStarter, const std::string& who);

// Writes facts into the game-wide record of the pretend persister (or its temporary record)
// when a record receiver matches; every matching receiver records, and the event stays
// unhandled for the others.
class PtdRecorderBase : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<RecordEv> m_recordEvs;

  protected:
    virtual void Record(const std::string& recordId, SaveObjectData& store, const BaseSenderEv& ev) = 0;

    PtdPersister* m_persister = nullptr;
};

// Counts: each record adds one to the number under the id.
class PtdRecordNumber : public PtdRecorderBase {
  protected:
    void Record(const std::string& recordId, SaveObjectData& store, const BaseSenderEv& ev) override;
};

// Remembers the id of the event that was recorded.
class PtdRecordString : public PtdRecorderBase {
  protected:
    void Record(const std::string& recordId, SaveObjectData& store, const BaseSenderEv& ev) override;
};

} // namespace Talvero
