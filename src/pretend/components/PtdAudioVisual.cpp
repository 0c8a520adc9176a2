/*
 * Answers events by starting or stopping a tween on the owning object, with sounds alongside.
 * OnReceiveEvent picks the first matching receiver and Play carries it out. A started tween's id
 * is written to the object's data under LastTweenKey, and OnLoaded reads the same key to put the
 * object back into that state.
 */
#include "pretend/components/PtdAudioVisual.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdAudioVisual);

void PtdAudioVisual::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_audioVisualEvs", m_audioVisualEvs);
    v.Field("m_onStartTweenIds", m_onStartTweenIds);
}

std::string PtdAudioVisual::LastTweenKey() const {
    // The component id keeps the entries of components with different ids apart in the same
    // object's data.
    return std::string(SaveKeys::LastPlayedTween) + ComponentId();
}

void PtdAudioVisual::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    if (Owner() && !m_onStartTweenIds.empty()) Owner()->Tweener().PlayExistingTween(m_onStartTweenIds);
}

bool PtdAudioVisual::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const AudioVisualEv& receiver : m_audioVisualEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        Play(receiver);
        return true;
    }
    return false;
}

void PtdAudioVisual::Play(const AudioVisualEv& receiver) {
    const TweenableData& tween = receiver.m_tween;
    if (Owner() && !tween.m_tweenId.empty()) {
        CTweenChainer& tweener = Owner()->Tweener();
        if (tween.m_shouldStop) {
            tweener.StopTween(tween.m_tweenId);
            // A stop has no completion to wait for, so the done event goes out at once instead of
            // from the callback used below.
            BroadcastEvent(receiver.m_onDoneTweenEv);
        } else {
            // The receiver lives in the editor data for as long as the component.
            const TweenSenderEv* done = &receiver.m_onDoneTweenEv;
            tweener.PlayExistingTween({std::string_view(tween.m_tweenId)},
                                      [this, done] { BroadcastEvent(*done); });
            Owner()->ObjectData().InsertPair(KVData(LastTweenKey(), tween.m_tweenId));
        }
    }
    // Outside the tween branch on purpose of order: a receiver without a tween id, or a component
    // without an owner, still plays its sounds.
    if (m_sfxManager) m_sfxManager->PlaySound(receiver.m_sfxs);
}

void PtdAudioVisual::OnLoaded() {
    PtdComponentActive::OnLoaded();
    if (!Owner()) return;
    std::string last;
    // With nothing saved the object keeps the look it already has.
    if (!Owner()->ObjectData().TryGetString(LastTweenKey(), last) || last.empty()) return;
    CTweenChainer& tweener = Owner()->Tweener();
    tweener.PlayExistingTween({std::string_view(last)});
    // The tween must be started before it can be fast-forwarded. No done callback is passed, so
    // loading does not raise the receiver's done event again.
    tweener.FastForward();
}

} // namespace Talvero
