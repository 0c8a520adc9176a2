#pragma once
#include <memory>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/BaseReceiverEv.h"
#include "platform/Math.h"

namespace Larkmoor {

class LarkmoorHintHand;

// After m_delay seconds without one of m_progressEvs, a hand shows the next step: from the first
// active child of the first of m_fromAreas that has one (a good in the cart, a note in the
// wallet, a change piece; children whose drag is switched off are already put down) it drags to m_to, or taps there when m_to is not set. Every progress
// event hides the hand and starts the wait again; while the component is inactive (switched by
// its activate events) it waits for nothing.
class LarkmoorIdleHint : public Talvero::PtdComponentActive, public Talvero::IUpdateableComponent {
  public:
    LarkmoorIdleHint();
    ~LarkmoorIdleHint() override;
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(Talvero::ISceneStarter& sceneStarter, Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    void UpdateComponent(float dt) override;

    // Where the hand would start now (world position): false when no area holds an active child.
    bool NextStep(Platform::Vec2& from) const;
    bool IsShowing() const;

    float m_delay = 8;
    Platform::UiRect* m_hand = nullptr;
    std::vector<Platform::UiRect*> m_fromAreas;
    Platform::UiRect* m_to = nullptr;
    std::vector<Talvero::BaseReceiverEv> m_progressEvs;

  private:
    std::unique_ptr<LarkmoorHintHand> m_hint;
    bool m_wasActive = false;
};

} // namespace Larkmoor
