/*
 * Decides at system start whether the consent screen is needed, then leads it from delay to
 * fade-in, open buttons, acceptance and fade-out. UpdateSystem drives the delay timer and the
 * running animation, and the end of each animation runs the step that follows it. m_lockButton is
 * the shared gate: the handlers do nothing while it is set. PrivacyPolicyButton turns pointer
 * events into calls on the manager.
 */
#include "privacy/PrivacyPolicyManager.h"

#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "platform/EventTrigger.h"
#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdSystem.h"
#include "privacy/PrivacyPolicyPersister.h"
#include "util/UiEventTriggerExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PrivacyPolicyManager);
PLATFORM_REGISTER_SCRIPT(PrivacyPolicyButton);

namespace {
constexpr std::string_view NoPersister =
    "privacy policy: no privacy policy persister, the consent screen stays off";
constexpr std::string_view NoAnimation = "privacy policy: no animation ";
constexpr float PressedScale = 0.95f;

void SetScale(Platform::UiRect& rect, float scale) {
    rect.SetLocalScale({scale, scale, 1});
}
} // namespace

void PrivacyPolicyManager::Fields(Platform::FieldVisitor& v) {
    v.Field("m_privacyPolicyURL", m_privacyPolicyURL);
    v.Field("m_termsOfServiceURL", m_termsOfServiceURL);
    v.Field("m_appearDelay", m_appearDelay);
    v.Field("m_content", m_content);
}

void PrivacyPolicyManager::StartSystem(TalEngine& gameEngine) {
    m_ptdSystem = gameEngine.GetSystem<PtdSystem>();
    m_persisters = gameEngine.GetSystem<GamePersisters>();
    m_persister = m_persisters ? m_persisters->GetPersister<PrivacyPolicyPersister>() : nullptr;
    if (!m_persister) Platform::Log::Warning(NoPersister);
    bool inUse = m_ptdSystem && m_ptdSystem->m_PPTosActive;
    // All three are needed to show the screen: a persister to keep the answer, no consent so far,
    // and the feature switched on.
    if (!m_persister || !m_persister->FirstStart() || !inUse) {
        Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    // The object is active during the delay, so its content is made invisible until the appear
    // animation.
    if (m_content) m_content->SetAlpha(0);
    m_appearTimer.emplace(m_appearDelay);
    // Stays locked through delay and fade-in; the end of "tw_appear" unlocks the buttons.
    m_lockButton = true;
}

// The end callback only sets m_tweenDone, and UpdateSystem calls FinishTween after the chainer's
// Update has returned. A new call replaces a running animation together with its done step, which
// then never runs.
void PrivacyPolicyManager::PlayOwn(std::string_view tweenId, std::function<void()> done) {
    m_tweener = std::make_unique<CTweenChainer>();
    m_tweener->Add(Owner(), true);
    m_onTweenDone = std::move(done);
    m_tweenDone = false;
    if (!m_tweener->PlayExistingTween({tweenId}, [this] { m_tweenDone = true; })) {
        Platform::Log::Warning(std::string(NoAnimation) + std::string(tweenId));
        m_tweenDone = true;
        // A missing animation still runs its done step; otherwise the buttons would stay locked,
        // or an accepted screen would stay open.
        FinishTween();
    }
}

void PrivacyPolicyManager::FinishTween() {
    // Dropped only here, never from inside its own update.
    m_tweener.reset();
    m_tweenDone = false;
    // Taken out and cleared before the call, because done may start another animation through
    // PlayOwn, and clearing afterwards would wipe that one's step.
    auto done = std::move(m_onTweenDone);
    m_onTweenDone = nullptr;
    if (done) done();
}

void PrivacyPolicyManager::UpdateSystem(float dt) {
    if (m_appearTimer && !m_appearTimer->UpdateTimer(dt)) {
        // Dropped once it has run out, so the appear animation starts a single time.
        m_appearTimer.reset();
        PlayOwn("tw_appear", [this] { m_lockButton = false; });
    }
    if (!m_tweener) return;
    m_tweener->Update(dt);
    if (m_tweenDone) FinishTween();
}

void PrivacyPolicyManager::OnButtonPressed(Platform::UiRect& button) {
    if (!m_lockButton) SetScale(button, PressedScale);
}

void PrivacyPolicyManager::OnButtonUnpressed(Platform::UiRect& button) {
    if (!m_lockButton) SetScale(button, 1);
}

void PrivacyPolicyManager::PPClick(Platform::UiRect& button) {
    if (m_lockButton) return;
    Platform::LinkOpener::Open(m_privacyPolicyURL);
    SetScale(button, 1);
}

void PrivacyPolicyManager::TOSClick(Platform::UiRect& button) {
    if (m_lockButton) return;
    Platform::LinkOpener::Open(m_termsOfServiceURL);
    SetScale(button, 1);
}

void PrivacyPolicyManager::AcceptClick(Platform::UiRect& button) {
    if (m_lockButton) return;
    // Restored before locking, because OnButtonUnpressed leaves the scale alone while the lock is
    // set.
    SetScale(button, 1);
    m_lockButton = true;
    if (m_persister) {
        // Stored before the fade-out starts, so closing the game during the animation does not
        // lose the consent.
        m_persister->SetFirstStart(false);
        m_persister->Save();
    }
    PlayOwn("tw_disappear", [this] {
        m_lockButton = false;
        Owner()->SetActive(false);
    });
}

void PrivacyPolicyButton::Fields(Platform::FieldVisitor& v) {
    v.Field("m_manager", m_manager);
    v.Field("m_action", m_action);
}

// Uses the object's event trigger, or adds one if there is none. The wrapper reads m_manager at
// the time of the event, so the manager may be assigned after Awake, and without one the button
// does nothing.
void PrivacyPolicyButton::Awake() {
    auto* trigger = GetComponent<Platform::EventTrigger>();
    if (!trigger) trigger = &Owner()->AddComponent<Platform::EventTrigger>();
    auto add = [this, trigger](Platform::EventTriggerType type, int method, auto call) {
        UiEventTriggerExt::AddEventTriggerListener(
            *trigger, type,
            Platform::PointerEventCallback(this, method, [this, call](const Platform::PointerEventData&) {
                if (m_manager) call(*m_manager, Owner()->Rect());
            }));
    };
    add(Platform::EventTriggerType::PointerDown, 0,
        [](PrivacyPolicyManager& m, Platform::UiRect& r) { m.OnButtonPressed(r); });
    add(Platform::EventTriggerType::PointerUp, 1,
        [](PrivacyPolicyManager& m, Platform::UiRect& r) { m.OnButtonUnpressed(r); });
    // The action is read at the click, so a later change of m_action takes effect.
    add(Platform::EventTriggerType::PointerClick, 2, [this](PrivacyPolicyManager& m, Platform::UiRect& r) {
        switch (m_action) {
        case PrivacyPolicyAction::PrivacyPolicy:
            m.PPClick(r);
            break;
        case PrivacyPolicyAction::TermsOfService:
            m.TOSClick(r);
            break;
        case PrivacyPolicyAction::Accept:
            m.AcceptClick(r);
            break;
        }
    });
}

} // namespace Talvero
