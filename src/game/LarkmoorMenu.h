#pragma once
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "core/ISceneController.h"
#include "platform/Script.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {
class SfxManager;
}

namespace Larkmoor {

class LarkmoorSystem;

// The title menu's scene controller: banner and sound-off state at start, the start sounds, and
// the operations of the menu buttons (bound with LarkmoorMenuButton).
class LarkmoorMenu : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(Talvero::ISceneStarter&) override {}
    void StartSceneController(Talvero::ISceneStarter& starter) override;
    void UpdateSceneController(float) override {}

    // Stops the start sounds and loads the play scene.
    void ToGame();
    void ToggleSound();
    // A button's answer to a tap.
    void PlayClick(const std::vector<Talvero::SfxData>& sfxs);

    // Shown while sound is off.
    Platform::SceneObject* m_soundOffBtn = nullptr;
    std::vector<Talvero::SfxData> m_onStartSfx;
    std::string m_defaultPlayScene;
    bool m_hideBannerInMenu = false;

  private:
    void ShowSoundState();

    LarkmoorSystem* m_system = nullptr;
    Talvero::SfxManager* m_sfxManager = nullptr;
};

// What a menu button does when it is clicked; Answer only answers (a character, the cart).
enum class LarkmoorMenuAction : int { ToGame = 0, ToggleSound = 1, Answer = 2 };

// Binds its object's click (through the object's event trigger) to an operation of the menu,
// after answering it: its sounds, and the tween of its object named m_clickTween.
class LarkmoorMenuButton : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void Awake() override;

    LarkmoorMenu* m_menu = nullptr;
    LarkmoorMenuAction m_action = LarkmoorMenuAction::ToGame;
    std::vector<Talvero::SfxData> m_clickSfxs;
    std::string m_clickTween;

    void OnClick();
};

} // namespace Larkmoor
