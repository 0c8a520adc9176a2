#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/IHintSteps.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"
#include "tween/CTweenChainer.h"

namespace Platform {
class UiRect;
}

namespace Talvero {
class SfxManager;
}

namespace Larkmoor {

// The claw machine's drop: the claw opens, goes down onto the toy under it (or to the floor when
// none is in reach), closes, rises, rides back to its start, opens over the chute and lets the
// toy fall out, where it is presented enlarged. The claw is steered sideways by the scene; the
// hint for a toy holds the arrow towards it, then taps the drop button, or only taps the button
// once the toy is the one under the claw.
class ClawMachineController : public Talvero::PtdComponentActive,
                              public Talvero::IUpdateableComponent,
                              public IHintSteps {
  public:
    enum State { Idle = 0, Descending = 1, Rising = 2, Returning = 3 };

    static constexpr float m_minDistance = 60;
    static constexpr float m_clawDownUpSpeed = 200;
    static constexpr float ReturnSpeed = 2 * m_clawDownUpSpeed;
    // Where the claw stops when there is nothing under it.
    static constexpr float FloorY = 228;
    static constexpr float FallDepth = 720;
    static constexpr float DisplayScale = 1.5f;

    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    void UpdateComponent(float dt) override;

    // The toy nearest to the claw on x within reach, the earlier one on a tie; -1 when none is.
    int GetTarget() const;
    // The claw's y with its lower edge on the toy's upper edge.
    float GetTargetY(const Platform::UiRect& toyRect) const;
    // Nothing while a drop is on its way or the toy is not in the machine.
    HintStep NextHintStep(std::string_view good, const HintStep& guess) const override;

    int ClawState() const { return m_clawState; }
    Platform::UiRect* SelectedToy() const { return m_selectedToy; }
    float TargetY() const { return m_targetY; }

    Talvero::BaseReceiverEv m_clawToyEv;
    std::vector<Platform::UiRect*> m_toys;
    Platform::UiRect* m_claw = nullptr;
    Platform::UiRect* m_clawGrabPlace = nullptr;
    Platform::UiRect* m_displayToyPlace = nullptr;
    // The controls the hint hand points at.
    Platform::UiRect* m_leftArrow = nullptr;
    Platform::UiRect* m_rightArrow = nullptr;
    Platform::UiRect* m_dropButton = nullptr;

  private:
    // Plays one of the claw's animations; a claw without it logs and goes on at once.
    void PlayClaw(std::string_view tweenId, Talvero::OnCompleteCallback done);
    void OnReachedBottom();
    void OnBackAtStart();
    void PresentToy(Platform::UiRect* toy);
    void PlaySound(std::string_view name);
    bool IsWon(const Platform::UiRect* toy) const;

    Talvero::SfxManager* m_sfxManager = nullptr;
    // The chainer holding the claw's animations, found once at start.
    Talvero::CTweenChainer* m_clawTweener = nullptr;
    Platform::UiRect* m_selectedToy = nullptr;
    // From the drop event until the claw is back at rest (or its toy presented).
    bool m_dropping = false;
    Talvero::CTweenChainer m_toyTween;
    // Toys already presented stay out of the machine.
    std::vector<const Platform::UiRect*> m_wonToys;
    int m_clawState = Idle;
    float m_targetY = 0;
    float m_originalY = 0;
    float m_originalX = 0;
    std::string m_resultId;
};

} // namespace Larkmoor
