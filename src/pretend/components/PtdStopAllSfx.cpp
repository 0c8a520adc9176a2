/*
 * Stops the playing sound effects when its event arrives, sparing those that IsKept names.
 * InitComponent looks up the sound manager and the music source once; either may be missing, and
 * the event counts as handled even without a manager.
 */
#include "pretend/components/PtdStopAllSfx.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "platform/ScriptRegistry.h"
#include "util/StringExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdStopAllSfx);

void PtdStopAllSfx::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_onStopAllSfx", m_onStopAllSfx);
    v.Field("m_isFiltered", m_isFiltered);
    v.Field("m_filteredSounds", m_filteredSounds);
}

void PtdStopAllSfx::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    m_musicSource = sceneStarter.FindSystem<IBackgroundMusicSource>();
}

bool PtdStopAllSfx::IsKept(std::string_view clipName) const {
    // The music name is asked at every stop: the game may have started other music since.
    if (m_musicSource) {
        const std::string& music = m_musicSource->GetCurrentBGM();
        // Without the check for an empty name, a channel with no clip name could pass for the
        // music.
        if (!music.empty() && StringExt::IsEqual(clipName, music)) return true;
    }
    // The listed clips count only while the filter is on; otherwise the list is ignored.
    if (!m_isFiltered) return false;
    for (const std::string& kept : m_filteredSounds)
        if (StringExt::IsEqual(clipName, kept)) return true;
    return false;
}

bool PtdStopAllSfx::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!m_onStopAllSfx.Matches(ev, scope)) return false;
    if (m_sfxManager) {
        // The list of channels can have null entries, which are skipped.
        for (CSound* channel : m_sfxManager->Sources())
            if (channel && !IsKept(channel->GetAudioName())) channel->StopSoundImmediate();
    }
    return true;
}

} // namespace Talvero
