#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ISystem.h"
#include "core/Timer.h"
#include "platform/Script.h"
#include "tween/CTweenChainer.h"

namespace Platform {
class FadeGroup;
class UiRect;
} // namespace Platform

namespace Talvero {

class GamePersisters;
class PrivacyPolicyPersister;
class PtdSystem;

// The consent screen of the first start: it fades in after a short delay, opens the privacy
// policy and the terms of service on request, and on accept stores that the first start is over
// and fades away. Used only when the pretend system's m_PPTosActive is set.
class PrivacyPolicyManager : public Platform::Script, public ISystem {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSystem() override {}
    void StartSystem(TalEngine& gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    // Button handlers; all ignore input while the buttons are locked.
    void OnButtonPressed(Platform::UiRect& button);
    void OnButtonUnpressed(Platform::UiRect& button);
    void PPClick(Platform::UiRect& button);
    void TOSClick(Platform::UiRect& button);
    void AcceptClick(Platform::UiRect& button);

    bool IsLocked() const { return m_lockButton; }

    std::string m_privacyPolicyURL;
    std::string m_termsOfServiceURL;
    float m_appearDelay = 0.5f;
    Platform::FadeGroup* m_content = nullptr;

  private:
    // Plays one of its own animations; done runs once it has ended (at once when there is none).
    void PlayOwn(std::string_view tweenId, std::function<void()> done);
    void FinishTween();

    PtdSystem* m_ptdSystem = nullptr;
    GamePersisters* m_persisters = nullptr;
    PrivacyPolicyPersister* m_persister = nullptr;
    std::optional<Timer> m_appearTimer;
    std::unique_ptr<CTweenChainer> m_tweener;
    std::function<void()> m_onTweenDone;
    bool m_tweenDone = false;
    bool m_lockButton = false;
};

enum class PrivacyPolicyAction { PrivacyPolicy = 0, TermsOfService = 1, Accept = 2 };

// A button of the consent screen: it shrinks while pressed and hands its click to the manager.
class PrivacyPolicyButton : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void Awake() override;

    PrivacyPolicyManager* m_manager = nullptr;
    PrivacyPolicyAction m_action = PrivacyPolicyAction::Accept;
};

} // namespace Talvero
