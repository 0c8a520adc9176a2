#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/ISystem.h"
#include "platform/Script.h"
#include "tween/CTweenChainer.h"

namespace Talvero {

class GamePersisters;
class PtdSystem;
class RatePersister;
class SfxManager;

// The rate-the-game prompt: counts the moments that bring it closer, shows its panel when asked
// and opens the store page on yes. A yes or a no ends the asking for good; close postpones it.
class RateGameManager : public Platform::Script, public ISystem {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSystem() override {}
    void StartSystem(TalEngine& gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    // The count has reached the threshold: the prompt is due.
    bool IsExceedCounter() const;
    // Answered once: the prompt never shows again.
    bool IsStopShowRate() const;
    // Shows the prompt, unless the asking has stopped, there is no store page, or checkCounter
    // is set and the prompt is not due yet. Showing starts the count again from 0.
    void Show(bool checkCounter);
    void Hide();
    // One of the prompt's buttons: "ok", "no" or any other name (close).
    void OnButtonPress(std::string_view buttonName);
    void AddCount();

    bool IsShown() const;
    const std::string& Url() const { return m_url; }

    Platform::SceneObject* m_viewObj = nullptr;
    Platform::SceneObject* m_buttonClose = nullptr;
    Platform::SceneObject* m_buttonYes = nullptr;
    Platform::SceneObject* m_buttonNo = nullptr;
    int m_showCounter = 3;
    bool m_checkCounterOnChangeScene = false;
    std::string m_rateGameUrlIOS;
    std::string m_rateGameUrlAndroid;
    std::string m_rateGameUrlAmazon;

  private:
    void OnPressDone(const std::string& buttonName);

    PtdSystem* m_ptdSystem = nullptr;
    SfxManager* m_sound = nullptr;
    GamePersisters* m_persisters = nullptr;
    RatePersister* m_persister = nullptr;
    std::unique_ptr<CTweenChainer> m_buttonPressTweener;
    std::unique_ptr<CTweenChainer> m_visibilityTweener;
    std::string m_url;
    // A press animation runs: further presses wait for it.
    bool m_pressing = false;
};

// A button of the rate prompt: a click hands its name to the manager.
class RateGameButton : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void Awake() override;

    RateGameManager* m_manager = nullptr;
    std::string m_buttonName;
};

} // namespace Talvero
