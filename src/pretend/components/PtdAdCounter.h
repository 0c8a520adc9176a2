#pragma once
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

class AdInterstitialManager;

// Counts one chance for an interstitial on a matching receiver.
class PtdAdCounter : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_incrementEvs;

  private:
    AdInterstitialManager* m_interstitialManager = nullptr;
};

} // namespace Talvero
