/*
 * Answers a stop event by halting the object's tweens, playing a reset tween and broadcasting the
 * stopped event at its end. Two chainers are involved: its own one, advanced by UpdateComponent,
 * plays the reset at init, while later resets run on the owner's shared tweener. Between a stop
 * and OnResetDone, m_isResetting is set and m_onStoppedEv points at the event to raise.
 */
#include "pretend/components/PtdTweensController.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdTweensController);

PtdTweensController::PtdTweensController() = default;
PtdTweensController::~PtdTweensController() = default;

void PtdTweensController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_tweensStopEvs", m_tweensStopEvs);
    v.Field("m_tweenReset", m_tweenReset);
    v.Field("m_StopSounds", m_StopSounds);
    v.Field("m_soundsToStop", m_soundsToStop);
    v.Field("m_tweensPriority", m_tweensPriority);
}

void PtdTweensController::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    m_tweener = std::make_unique<CTweenChainer>();
    if (SceneObj()) m_tweener->Add(SceneObj(), true);
    m_tweener->PlayExistingTween({std::string_view(m_tweenReset)});
}

void PtdTweensController::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

bool PtdTweensController::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !Owner()) return false;
    CTweenChainer& tweener = Owner()->Tweener();
    if (tweener.IsTweensPlaying(m_tweensPriority)) return false;
    for (const TweensStopEvent& receiver : m_tweensStopEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // Set before the reset check on purpose: if stop A starts a reset and stop B arrives
        // during it, only B's event is raised at the end.
        m_onStoppedEv = &receiver.m_onStoppedEv;
        if (m_isResetting) return true;
        if (m_StopSounds && m_sfxManager) {
            for (const std::string& clip : m_soundsToStop)
                m_sfxManager->StopAudioByName(clip, false, 0);
        }
        // Raised before the tween starts, so that OnResetDone is what clears it, however soon it
        // comes.
        m_isResetting = true;
        tweener.Stop();
        // Without a reset tween to wait for, the reset is over at once; otherwise the mark would
        // stay and every later stop would be swallowed.
        if (!tweener.PlayExistingTween({std::string_view(m_tweenReset)}, [this] { OnResetDone(); }))
            OnResetDone();
        return true;
    }
    return false;
}

void PtdTweensController::OnResetDone() {
    // Cleared before the broadcast, so a reaction that sends another stop event can start a new
    // reset.
    m_isResetting = false;
    if (m_onStoppedEv) BroadcastEvent(*m_onStoppedEv);
}

} // namespace Talvero
