#pragma once
#include <string>
#include <vector>

#include "game/IHintSteps.h"
#include "platform/Math.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"
#include "ui/SwipeEventData.h"

namespace Platform {
class UiRect;
}

namespace Larkmoor {

// The fishing pond: the catcher follows the finger inside its bounds, and letting go catches every
// fish near the catch point at once. Until the scene has answered each caught fish no new catch
// is made. The first catch with the first fish of the list breaks the catcher instead. Hidden
// fish are out of the pond. The hint drags the net until its catch point is over the fish.
class FishController : public Talvero::PtdComponentActive,
                       public Talvero::IUpdateableComponent,
                       public IHintSteps {
  public:
    // World distance from the catch point within which a fish is caught.
    static constexpr float CatchRadius = 300;

    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    void UpdateComponent(float dt) override;

    void OnBeginScroll(Talvero::SwipeEventData ev);
    void OnScroll(Talvero::SwipeEventData ev);
    void OnEndScroll(Talvero::SwipeEventData ev);
    void CheckCatch();
    // Nothing while a catch waits for its answers or the fish is out of the pond.
    HintStep NextHintStep(std::string_view good, const HintStep& guess) const override;

    bool IsChecking() const { return m_isChecking; }
    int CatchedFish() const { return m_catchedFish; }
    bool DidBroke() const { return m_didBroke; }

    std::vector<Platform::UiRect*> m_fishes;
    Platform::UiRect* m_catcher = nullptr;
    Platform::UiRect* m_catchArea = nullptr;
    // (minimum, maximum) of the catcher's local x and y.
    Platform::Vec2 m_xBorder;
    Platform::Vec2 m_yBorder;
    Talvero::BaseReceiverEv m_fishCorrectDone;
    Talvero::BaseReceiverEv m_fishWrongDone;
    Talvero::BaseReceiverEv m_listDone;

  private:
    enum Listener { kBegin = 1, kScroll, kEnd };
    Platform::Vec2 ToLocal(Platform::Vec2 screen) const;
    void PlaceCatcher(Platform::Vec2 local);

    Platform::UiRect* m_rectTransform = nullptr;
    bool m_isChecking = false;
    int m_catchedFish = 0;
    bool m_didBroke = false;
    bool m_touchInsideArea = false;
    std::vector<int> m_caught;
    std::string m_eventId;
};

} // namespace Larkmoor
