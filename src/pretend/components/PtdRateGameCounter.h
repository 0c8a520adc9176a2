#pragma once
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

class RateGameManager;

// Counts a moment towards the rate prompt on a matching receiver, and raises its event once the
// prompt is due.
class PtdRateGameCounter : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_onAddCount;
    // Raised when its event id is set.
    BaseSenderEv m_onExceedMaxEv;

  private:
    RateGameManager* m_rateGame = nullptr;
};

// Asks the rate prompt to show on a matching receiver; with m_isCheckCounter only when it is due.
class PtdShowRateGame : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_shouldShowRateGame;
    bool m_isCheckCounter = true;

  private:
    RateGameManager* m_rateGame = nullptr;
};

} // namespace Talvero
