#pragma once
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/TrackerEvents.h"

namespace Talvero {

class PtdPersister;
class SaveObjectData;

// Reads facts back from the pretend persister's records and raises events when they hold: at
// game start and on each of its track receivers.
class PtdTrackerBase : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_shouldTrackEvs;

  protected:
    virtual void Track() = 0;
    // The record an entry reads: the temporary one or the saved one; null without a persister.
    SaveObjectData* StoreOf(const TrackerEv& entry) const;
    // Logs entries without a record id once, at start.
    void WarnEmptyIds(const std::vector<const TrackerEv*>& entries) const;
    // At start, a record that was never written is noted in the log (it may be written later).
    void NoteUnwritten(const std::string& recordId) const;

    PtdPersister* m_persister = nullptr;

  private:
    bool m_isStarting = false;
};

// Raises an entry's done event once the number under its id reaches the threshold: every time
// when repeatable, else once for the life of the save (marked in the processed record).
class PtdTrackNumber : public PtdTrackerBase {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    std::vector<TrackNumberEv> m_trackEvs;

  protected:
    void Track() override;
};

// Replays a recorded event id as an event (empty sender id) for each entry that has one.
class PtdTrackString : public PtdTrackerBase {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    std::vector<TrackerEv> m_trackEvs;

  protected:
    void Track() override;
};

} // namespace Talvero
