#pragma once
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

// Shows its steps one at a time: next and previous events move between them, each step plays a
// start tween when it comes and a done tween when it goes, and is hidden once that has played.
// Moving past the last step hides it and raises the last event.
class PtdSequential : public PtdComponentActive, public IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    bool IsPlaying() const;
    int Index() const { return m_curSeqIdx; }

    std::vector<PtdObject*> m_sequences;
    std::string m_startTweenId;
    std::string m_doneTweenId;
    std::vector<SequentialEv> m_nextEvs;
    std::vector<SequentialEv> m_prevEvs;
    bool m_hasLastEv = false;
    BaseSenderEv m_onLastEv;

  private:
    void PlaySequence();
    bool PlaysBoth(PtdObject* step) const;

    PtdObject* m_cur = nullptr;
    PtdObject* m_prev = nullptr;
    int m_curSeqIdx = 0;
};

} // namespace Talvero
