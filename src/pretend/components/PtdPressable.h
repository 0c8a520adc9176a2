#pragma once
#include <optional>

#include "core/Timer.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ResizeableImage.h"

namespace Talvero {

enum class PressType { Hold = 0, Release = 1 };

// A sender event that also tells whether the press is held or released.
class PressSenderEv : public BaseSenderEv {
  public:
    PressType m_type = PressType::Hold;

    PressSenderEv() = default;
    PressSenderEv(const BaseSenderEv& ev, PressType type) : BaseSenderEv(ev), m_type(type) {}

    void Fields(Platform::FieldVisitor& v) override {
        BaseSenderEv::Fields(v);
        v.Field("m_type", m_type);
    }
};

// Press and hold. A plain pressable fires its duration event every m_duration seconds of one
// continuous hold; an additive one sums the held time over all presses and fires once.
class PtdPressable : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    // Held time towards the duration event; nothing once an additive press has fired.
    std::optional<float> HeldTime() const;

    float m_duration = 0;
    bool m_hasStartPressEv = false;
    BaseSenderEv m_startPressEv;
    bool m_hasReleaseEv = false;
    BaseSenderEv m_releaseEv;
    bool m_hasExceedEv = false;
    BaseSenderEv m_exceedDurationEv;
    ResizeableImage m_tapArea;
    bool m_isAdditive = false;

  private:
    void OnStartPress();
    void OnPressing(float dt);
    void OnEndPress(float totalPressTime);

    std::optional<Timer> m_timer;
};

} // namespace Talvero
