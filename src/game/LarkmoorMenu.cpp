/*
 * Sets up the title menu at scene start and carries a tap from a button to the menu's operations.
 * The start looks up the system and the sound manager, sets the banner, shows the sound state and
 * plays the start sounds. A tap reaches OnClick through the listener added in Awake, which starts
 * the button's tween, plays its sounds and then runs the operation picked by its action. Both
 * looked-up pointers are null until the scene start and may stay null after it, so they are
 * checked before use.
 */
#include "game/LarkmoorMenu.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/LarkmoorSystem.h"
#include "platform/EventTrigger.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "tween/TweenComponents.h"
#include "util/UiEventTriggerExt.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorMenu);
PLATFORM_REGISTER_SCRIPT(LarkmoorMenuButton);

void LarkmoorMenu::Fields(Platform::FieldVisitor& v) {
    v.Field("m_soundOffBtn", m_soundOffBtn);
    v.Field("m_onStartSfx", m_onStartSfx);
    v.Field("m_defaultPlayScene", m_defaultPlayScene);
    v.Field("m_hideBannerInMenu", m_hideBannerInMenu);
}

void LarkmoorMenu::StartSceneController(Talvero::ISceneStarter& starter) {
    m_system = starter.FindSystem<LarkmoorSystem>();
    if (m_system) {
        m_system->HideBannerInMenu(m_hideBannerInMenu);
        m_system->ShowBanner(!m_hideBannerInMenu);
    }
    m_sfxManager = starter.FindAudioManager<Talvero::SfxManager>();
    // Has to follow the system lookup: without a system the state is shown as off.
    ShowSoundState();
    if (m_sfxManager)
        for (const Talvero::SfxData& sfx : m_onStartSfx)
            m_sfxManager->PlaySound(sfx);
}

void LarkmoorMenu::ToGame() {
    if (m_sfxManager)
        for (const Talvero::SfxData& sfx : m_onStartSfx)
            m_sfxManager->StopAudioByName(sfx.m_sfxName, false, 1);
    if (m_defaultPlayScene.empty()) {
        Platform::Log::Error("no play scene set");
        return;
    }
    Platform::Runtime::Current().LoadScene(m_defaultPlayScene);
}

void LarkmoorMenu::ToggleSound() {
    if (!m_system) return;
    // The flag is flipped in the system and then read back by ShowSoundState, so the menu keeps no
    // copy of it. With sound on, a tap stores false and m_soundOffBtn becomes active.
    m_system->SetIsSoundOn(!m_system->IsSoundOn());
    ShowSoundState();
}

void LarkmoorMenu::PlayClick(const std::vector<Talvero::SfxData>& sfxs) {
    if (!m_sfxManager) return;
    for (const Talvero::SfxData& sfx : sfxs)
        m_sfxManager->PlaySound(sfx);
}

void LarkmoorMenu::ShowSoundState() {
    if (m_soundOffBtn) m_soundOffBtn->SetActive(!(m_system && m_system->IsSoundOn()));
}

void LarkmoorMenuButton::Fields(Platform::FieldVisitor& v) {
    v.Field("m_menu", m_menu);
    v.Field("m_action", m_action);
    v.Field("m_clickSfxs", m_clickSfxs);
    v.Field("m_clickTween", m_clickTween);
}

void LarkmoorMenuButton::Awake() {
    Talvero::UiEventTriggerExt::AddClickListener(*Owner(), this, 0, [this] { OnClick(); });
}

void LarkmoorMenuButton::OnClick() {
    // An empty name skips the search. A matching tween that is still playing is left alone, so
    // quick repeated taps do not restart it.
    if (!m_clickTween.empty())
        for (Talvero::TweenComponent* tween : Owner()->GetComponents<Talvero::TweenComponent>())
            if (tween->TweenId() == m_clickTween && !tween->IsPlaying()) {
                // Nothing else in the menu sets its tweens up.
                tween->Setup();
                tween->Play();
            }
    if (!m_menu) {
        Platform::Log::Warning("no menu set on " + Owner()->Name());
        return;
    }
    m_menu->PlayClick(m_clickSfxs);
    switch (m_action) {
    case LarkmoorMenuAction::ToGame:
        m_menu->ToGame();
        break;
    case LarkmoorMenuAction::ToggleSound:
        m_menu->ToggleSound();
        break;
    // The tween and sounds above are the whole response.
    case LarkmoorMenuAction::Answer:
        break;
    }
}

} // namespace Larkmoor
