#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

// Counts what its delta receivers add and raises its exceed event while the count is at or
// above the maximum. The count lives with the scene.
class PtdCounter : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    int Count() const { return m_cur; }

    std::vector<CounterDeltaEv> m_deltaEvs;
    std::vector<CounterMaxEv> m_maxEvs;
    bool m_hasMaxEv = false;
    int m_maxCounter = 0;
    BaseSenderEv m_onExceedMaxEv;

  private:
    void WarnIfNegative(int max) const;

    int m_cur = 0;
};

} // namespace Talvero
