#pragma once
#include <vector>

#include "platform/Random.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Larkmoor {

// The fresh-food check: an inspected good is rotten or not at random, never twice in a row.
class RottenController : public Talvero::PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;

    bool IsRotten() const { return m_isRotten; }

    std::vector<Talvero::BaseReceiverEv> m_randomRottenEvs;

  private:
    Platform::Random m_random{0};
    bool m_isRotten = false;
};

} // namespace Larkmoor
