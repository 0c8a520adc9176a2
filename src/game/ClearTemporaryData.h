#pragma once
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Larkmoor {

class LarkmoorPersister;

// Returns the shopping state to a new game on its events, active or not.
class ClearTemporaryData : public Talvero::PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;

    std::vector<Talvero::BaseReceiverEv> m_clearTemporaryEvs;

  private:
    LarkmoorPersister* m_persister = nullptr;
};

} // namespace Larkmoor
