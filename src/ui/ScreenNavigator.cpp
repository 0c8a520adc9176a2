/*
 * Turns a press on its object into a view switch and mirrors that view's visibility onto a list of
 * scene objects. Setup picks tap or hold from the hold time; a tap leads straight to Navigate,
 * while in hold mode Update feeds time to the gesture handler and OnPressing navigates once the
 * press is long enough. Setup has to come first, because Update and Navigate do nothing while the
 * pointers it fills are null.
 */
#include "ui/ScreenNavigator.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "platform/ScriptRegistry.h"
#include "ui/CGestureHandler.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(ScreenNavigator);

ScreenNavigator::ScreenNavigator() = default;
ScreenNavigator::~ScreenNavigator() = default;

void ScreenNavigator::Fields(Platform::FieldVisitor& v) {
    v.Field("m_data", m_data);
    v.Field("m_listeners", m_listeners);
    v.Field("m_holdSeconds", m_holdSeconds);
    v.Field("m_holdScale", m_holdScale);
}

void ScreenNavigator::Setup(ISceneStarter& sceneStarter, IViewManager& viewManager) {
    m_viewManager = &viewManager;
    m_sfxManager = sceneStarter.FindAudioManager<SfxManager>();
    m_tapHandler = std::make_unique<CGestureHandler>(*Owner());
    // The mode is fixed here; changing m_holdSeconds later does not swap the listeners.
    if (m_holdSeconds > 0) {
        m_tapHandler->SetPressable();
        m_tapHandler->OnStartPressListeners() += {this, 2, [this] { m_holdDone = false; }};
        m_tapHandler->OnPressingListeners() += {this, 3, [this](float) { OnPressing(); }};
        // The handler starts the next press from zero only when someone hears the release.
        m_tapHandler->OnEndPressListeners() += {this, 4, [](float) {}};
    } else {
        m_tapHandler->SetTappable();
        m_tapHandler->OnTapListeners() += {this, 1, [this](Platform::Vec2) { OnTap(); }};
    }
    if (!m_listeners.empty()) viewManager.AddViewListener(*this);
}

void ScreenNavigator::Update(float dt) {
    if (!m_tapHandler || m_holdSeconds <= 0) return;
    m_tapHandler->UpdateHandler(dt);
    if (m_holdScale != 1) {
        // With m_holdScale 1.2 and half the hold time passed, s is 1 + 0.2 * 0.5 = 1.1. Progress
        // falls to 0 on release or after the switch, which brings the scale back to 1.
        float s = 1 + (m_holdScale - 1) * HoldProgress();
        Rect().SetLocalScale({s, s, 1});
    }
}

void ScreenNavigator::OnTap() {
    Navigate();
}

void ScreenNavigator::OnPressing() {
    if (m_holdDone || m_tapHandler->PressTime() < m_holdSeconds) return;
    // Set before navigating, so a refused switch is not retried until the next press.
    m_holdDone = true;
    Navigate();
}

float ScreenNavigator::HoldProgress() const {
    if (m_holdSeconds <= 0 || !m_tapHandler || !m_tapHandler->IsDown() || m_holdDone) return 0;
    float p = m_tapHandler->PressTime() / m_holdSeconds;
    return p < 1 ? p : 1;
}

bool ScreenNavigator::Navigate() {
    if (!m_viewManager || !m_viewManager->SwitchView(m_data.m_viewId, m_data.m_flag)) return false;
    if (m_sfxManager && !m_data.m_sfx.m_sfxName.empty()) m_sfxManager->PlaySound(m_data.m_sfx);
    return true;
}

void ScreenNavigator::OnChangeVisibility(std::string_view viewId, ViewState state) {
    if (viewId != m_data.m_viewId) return;
    // WillDisappear already counts as off, so the objects go dark before the view has gone.
    bool on = state == ViewState::WillAppear || state == ViewState::DidAppear;
    for (Platform::SceneObject* obj : m_listeners)
        if (obj) obj->SetActive(on);
}

} // namespace Talvero
