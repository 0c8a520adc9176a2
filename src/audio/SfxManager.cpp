/*
 * Turns a sound request into a running channel: the clip name is looked up in the map filled by
 * InitAudioManager, the first channel whose owner is inactive is activated, and the clip is handed
 * to it. From then on UpdateAudio drives the channel for as long as its owner stays active. No
 * list of free or busy channels is kept; the active flag of each owner is that state. The clips
 * must be loaded before the first request, since a name missing from the map is dropped silently.
 */
#include "audio/SfxManager.h"

#include "audio/AudioClips.h"
#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(SfxManager);

void SfxManager::Fields(Platform::FieldVisitor& v) {
    v.Field("m_sources", m_sources);
    v.Field("m_path", m_path);
}

void SfxManager::InitAudioManager() {
    LoadAudioClips(m_path, m_audioClips);
    // Resetting also puts the channels at the manager's volume (0 until one is set).
    for (CSound* ch : m_sources)
        if (ch) ch->ResetSound();
}

void SfxManager::SetVolume(float volume) {
    m_volume = volume;
    // Inactive channels get the volume too, so one that is taken later already has it.
    for (CSound* ch : m_sources)
        if (ch) ch->SetVolume(volume);
}

void SfxManager::UpdateAudio(float dt) {
    for (size_t i = 0; i < m_sources.size(); ++i) {
        CSound* ch = m_sources[i];
        if (ch && ch->Owner() && ch->Owner()->ActiveSelf()) ch->UpdateSound(dt);
    }
}

void SfxManager::PlaySound(const SfxData& sfxData) {
    if (sfxData.m_sfxName.empty()) return;
    if (sfxData.m_shouldStop) {
        StopAudioByName(sfxData.m_sfxName, false, 0);
        return;
    }
    if (sfxData.m_shouldUnique && IsSoundPlaying(sfxData.m_sfxName)) return;
    // Converts repeats into plays: 0 becomes 1, 2 becomes 3, and every negative count becomes -1.
    int plays = sfxData.m_loopCount < 0 ? -1 : sfxData.m_loopCount + 1;
    PlaySound(sfxData.m_sfxName, plays, sfxData.m_delay, sfxData.m_isFadeOnPlay);
}

void SfxManager::PlaySound(const std::vector<SfxData>& sfxData) {
    for (const auto& s : sfxData)
        PlaySound(s);
}

CSound* SfxManager::FreeChannel() const {
    for (CSound* ch : m_sources)
        if (ch && ch->Owner() && !ch->Owner()->ActiveSelf()) return ch;
    return nullptr;
}

void SfxManager::PlaySound(std::string_view audioClipName, int loopCount, float delay, bool isFade,
                           CSound::Callback onStopCallback) {
    auto it = m_audioClips.find(audioClipName);
    // Checked before a channel is looked for, so an unknown name never occupies one.
    if (it == m_audioClips.end()) return;
    CSound* ch = FreeChannel();
    if (!ch) return;
    // Activating the owner marks the channel busy: FreeChannel now passes over it, and
    // UpdateAudio, which skips inactive owners, starts to drive it.
    ch->Owner()->SetActive(true);
    ch->PlaySound(it->second, loopCount, isFade, delay, kFadeInSpeed, std::move(onStopCallback));
}

void SfxManager::StopAudioByName(std::string_view audioClipName, bool isFade, float fadeSpeed) {
    if (audioClipName.empty()) return;
    for (CSound* ch : m_sources) {
        if (!ch || ch->GetAudioName() != audioClipName) continue;
        // Only an audible channel has anything to fade; a waiting one would otherwise start its
        // clip after the stop, and a fade without speed would never end.
        if (isFade && fadeSpeed > 0 && ch->IsPlaying())
            ch->StopFadeSound(fadeSpeed, [ch] { ch->ResetSound(); });
        else
            ch->ResetSound();
    }
}

void SfxManager::StopAllAudio() {
    for (CSound* ch : m_sources)
        if (ch) ch->ResetSound();
}

bool SfxManager::IsSoundPlaying(std::string_view audioClipName) const {
    for (const CSound* ch : m_sources)
        if (ch && ch->IsPlaying() && ch->GetAudioName() == audioClipName) return true;
    return false;
}

bool SfxManager::IsSoundInSources(std::string_view audioClipName) const {
    if (audioClipName.empty()) return false;
    for (const CSound* ch : m_sources)
        if (ch && ch->GetAudioName() == audioClipName) return true;
    return false;
}

} // namespace Talvero
