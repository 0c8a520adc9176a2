#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"
#include "tween/CTweenChainer.h"
#include "tween/Easing.h"

namespace Talvero {

// Swallows objects dropped on it: on a collision event the dropped object is taken under the
// destroyer and either pulled to an anchor point while it shrinks to nothing, or plays its own
// destroy tweens; then it is marked destroyed for the pool or the respawn to take over.
class PtdDestroyer : public PtdComponentActive, public IUpdateableComponent {
  public:
    static constexpr float m_destroyTime = 0.3f;
    static constexpr Easing m_destroyEase = Easing::InOutQuad;

    void Fields(Platform::FieldVisitor& v) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override { m_tweener.Update(dt); }

    std::vector<DestroyerEv> m_destroyEvs;

  private:
    void Destroy(const DestroyerEv& receiver, PtdObject& target);

    CTweenChainer m_tweener;
};

} // namespace Talvero
