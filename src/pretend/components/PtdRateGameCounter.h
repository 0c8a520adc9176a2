#pragma once
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

class RateGameManager;

// A component that hands a moment to the rate-game manager when one of its receivers matches;
// without a manager in the game it takes the event and does nothing.
class PtdRateGameReceiver : public PtdComponentActive {
  public:
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

  protected:
    virtual const std::vector<BaseReceiverEv>& Receivers() const = 0;
    virtual void OnMatch(RateGameManager& rateGame) = 0;

  private:
    RateGameManager* m_rateGame = nullptr;
};

// Counts a moment towards the rate prompt on a matching receiver, and raises its event once the
// prompt is due.
class PtdRateGameCounter : public PtdRateGameReceiver {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    std::vector<BaseReceiverEv> m_onAddCount;
    // Raised when its event id is set.
    BaseSenderEv m_onExceedMaxEv;

  protected:
    const std::vector<BaseReceiverEv>& Receivers() const override { return m_onAddCount; }
    void OnMatch(RateGameManager& rateGame) override;
};

// Asks the rate prompt to show on a matching receiver; with m_isCheckCounter only when it is due.
class PtdShowRateGame : public PtdRateGameReceiver {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    std::vector<BaseReceiverEv> m_shouldShowRateGame;
    bool m_isCheckCounter = true;

  protected:
    const std::vector<BaseReceiverEv>& Receivers() const override { return m_shouldShowRateGame; }
    void OnMatch(RateGameManager& rateGame) override;
};

} // namespace Talvero
