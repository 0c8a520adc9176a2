/*
 * Plays sound lists through the scene's SfxManager, in answer to matching events and when the game
 * starts. InitComponent has to run first because it looks the manager up; while that pointer is
 * null, playback is skipped.
 */
#include "pretend/components/PtdAudio.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdAudio);

void PtdAudio::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_audioEvs", m_audioEvs);
    v.Field("m_startSfxs", m_startSfxs);
}

void PtdAudio::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
}

void PtdAudio::OnStartGame() {
    PtdComponentActive::OnStartGame();
    if (m_sfxManager && IsActive()) m_sfxManager->PlaySound(m_startSfxs);
}

bool PtdAudio::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // Receivers are tried in list order and the first match ends the search, so a later match
    // stays silent. A match returns true even when there is no manager to play it.
    for (const AudioEv& receiver : m_audioEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (m_sfxManager) m_sfxManager->PlaySound(receiver.m_sfxs);
        return true;
    }
    return false;
}

} // namespace Talvero
