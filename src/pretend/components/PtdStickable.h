#pragma once
#include <memory>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"
#include "tween/Easing.h"

namespace Talvero {

class CTweenMove;
struct OnCollideData;

// Sticks a dropped object onto the object it was dropped on: on a collision event it glides the
// dropped object into place, puts it under the hit area and makes the hit object its pretend
// parent. The event stays unhandled for the other components.
class PtdStickable : public PtdComponentActive, public IUpdateableComponent {
  public:
    static constexpr Easing m_moveEase = Easing::OutQuad;
    // The glide of a centring stick whose duration is left at 0.
    static constexpr float DefaultCenterDuration = 0.2f;

    PtdStickable();
    ~PtdStickable() override;

    void Fields(Platform::FieldVisitor& v) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    std::vector<StickableEv> m_stickEvs;

  private:
    void Stick(const StickableEv& receiver, const OnCollideData& data);

    std::unique_ptr<CTweenMove> m_tweenMove;
};

} // namespace Talvero
