/*
 * Counts towards a rating prompt, shows it and handles the answer. AddCount raises the stored
 * count and Show resets it when it lets the prompt through. A press goes from RateGameButton to
 * OnButtonPress, through its animation to OnPressDone, which hides the view, stores a final answer
 * and may open the link. StartSystem must come first, as it finds the persister, picks the link
 * and builds the two chainers that UpdateSystem advances.
 */
#include "rating/RateGameManager.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "platform/EventTrigger.h"
#include "platform/FieldVisitor.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdSystem.h"
#include "rating/RatePersister.h"
#include "util/StringExt.h"
#include "util/UiEventTriggerExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(RateGameManager);
PLATFORM_REGISTER_SCRIPT(RateGameButton);

namespace {
constexpr std::string_view NoPersister = "rate game: no rate persister, the prompt keeps no count";
constexpr std::string_view NoPressAnimation = "rate game: no press animation ";
} // namespace

void RateGameManager::Fields(Platform::FieldVisitor& v) {
    v.Field("m_viewObj", m_viewObj);
    v.Field("m_buttonClose", m_buttonClose);
    v.Field("m_buttonYes", m_buttonYes);
    v.Field("m_buttonNo", m_buttonNo);
    v.Field("m_showCounter", m_showCounter);
    v.Field("m_checkCounterOnChangeScene", m_checkCounterOnChangeScene);
    v.Field("m_rateGameUrlIOS", m_rateGameUrlIOS);
    v.Field("m_rateGameUrlAndroid", m_rateGameUrlAndroid);
    v.Field("m_rateGameUrlAmazon", m_rateGameUrlAmazon);
}

void RateGameManager::StartSystem(TalEngine& gameEngine) {
    m_ptdSystem = gameEngine.GetSystem<PtdSystem>();
    // Without a pretend system the Android link is used.
    m_url = m_ptdSystem && m_ptdSystem->IsAmazon ? m_rateGameUrlAmazon : m_rateGameUrlAndroid;
    auto* audio = gameEngine.GetSystem<AudioSystem>();
    m_sound = audio ? audio->GetManager<SfxManager>() : nullptr;
    m_persisters = gameEngine.GetSystem<GamePersisters>();
    m_persister = m_persisters ? m_persisters->GetPersister<RatePersister>() : nullptr;
    if (!m_persister) Platform::Log::Warning(NoPersister);

    // Press and visibility animations have separate chainers, because Hide is called at the end of
    // a press animation and so starts its tween on the other chainer, not on the one still calling
    // back.
    m_buttonPressTweener = std::make_unique<CTweenChainer>();
    for (Platform::SceneObject* button : {m_buttonClose, m_buttonYes, m_buttonNo})
        if (button) m_buttonPressTweener->Add(button, true);
    m_visibilityTweener = std::make_unique<CTweenChainer>();
    if (m_viewObj) m_visibilityTweener->Add(m_viewObj, true);
}

void RateGameManager::UpdateSystem(float dt) {
    if (m_buttonPressTweener) m_buttonPressTweener->Update(dt);
    if (m_visibilityTweener) m_visibilityTweener->Update(dt);
}

bool RateGameManager::IsExceedCounter() const {
    // With m_showCounter at 3, a count of 2 is too low and 3 is enough. Without a persister it is
    // never reached.
    return m_persister && m_persister->RateGameCount() >= m_showCounter;
}

bool RateGameManager::IsStopShowRate() const {
    return m_persister && m_persister->StopRateGame();
}

bool RateGameManager::IsShown() const {
    return m_viewObj && m_viewObj->ActiveSelf();
}

void RateGameManager::AddCount() {
    // After a final answer the count no longer matters and stays as it is.
    if (!m_persister || m_persister->StopRateGame()) return;
    m_persister->SetRateGameCount(m_persister->RateGameCount() + 1);
}

void RateGameManager::Show(bool checkCounter) {
    // These conditions hold even when checkCounter is false: a final answer is respected, and no
    // prompt appears without a link to open.
    if (!m_persister || m_persister->StopRateGame() || m_url.empty()) return;
    if (checkCounter && !IsExceedCounter()) return;
    // Starts the next round: with m_showCounter at 3, a prompt closed without an answer needs
    // three more counts before a checked Show succeeds again.
    m_persister->SetRateGameCount(0);
    if (!m_viewObj) return;
    m_viewObj->SetActive(true);
    if (m_visibilityTweener) m_visibilityTweener->PlayExistingTween({"tw_show"});
}

void RateGameManager::Hide() {
    if (m_viewObj) m_viewObj->SetActive(false);
    if (m_visibilityTweener) m_visibilityTweener->PlayExistingTween({"tw_hide"});
}

void RateGameManager::OnButtonPress(std::string_view buttonName) {
    // A child taps again and again: one answer per press animation.
    if (m_pressing || !IsShown()) return;
    m_pressing = true;
    if (m_sound) m_sound->PlaySound("pop");
    // Copied because the callback runs later, when the caller's text may be gone. The name "ok"
    // gives the animation id "onpressok".
    std::string name(buttonName);
    std::string pressId = "onpress" + name;
    bool animated =
        m_buttonPressTweener && m_buttonPressTweener->PlayExistingTween({std::string_view(pressId)},
                                                                        [this, name] { OnPressDone(name); });
    // Without an animation no callback will come, so the press is finished here; otherwise
    // m_pressing would stay set and block later presses.
    if (!animated) {
        Platform::Log::Warning(std::string(NoPressAnimation) + pressId);
        OnPressDone(name);
    }
}

void RateGameManager::OnPressDone(const std::string& buttonName) {
    m_pressing = false;
    Hide();
    bool yes = StringExt::IsEqual(buttonName, "ok");
    // A name other than "ok" or "no" just closes the view: no answer is stored, and the prompt may
    // come back.
    if (!yes && !StringExt::IsEqual(buttonName, "no")) return;
    if (m_persister) {
        m_persister->SetStopRateGame(true);
        // The answer is kept at once: a game closed before the next scene change asks no more.
        m_persister->Save(m_persisters->Serializer());
    }
    // Comes last, after the answer is saved, because opening a link can take the player out of the
    // game.
    if (yes) Platform::LinkOpener::Open(m_url);
}

void RateGameButton::Fields(Platform::FieldVisitor& v) {
    v.Field("m_manager", m_manager);
    v.Field("m_buttonName", m_buttonName);
}

void RateGameButton::Awake() {
    UiEventTriggerExt::AddClickListener(*Owner(), this, 0, [this] {
        // The manager and the name are read at the click, so both may be set after Awake.
        if (m_manager) m_manager->OnButtonPress(m_buttonName);
    });
}

} // namespace Talvero
