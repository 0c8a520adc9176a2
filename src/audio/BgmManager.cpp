#include "audio/BgmManager.h"

#include "audio/AudioClips.h"
#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(BgmManager);

void BgmManager::Fields(Platform::FieldVisitor& v) {
    v.Field("m_sourceSound", m_sourceSound);
    v.Field("m_bgms", m_bgms);
    v.Field("m_path", m_path);
}

void BgmManager::InitAudioManager() {
    LoadAudioClips(m_path, m_audioClips);
    // Nothing plays before the first level; this also puts the channel at volume 0 until one is set.
    if (m_sourceSound) m_sourceSound->ResetSound();
}

void BgmManager::SetVolume(float volume) {
    m_volume = volume;
    if (m_sourceSound) m_sourceSound->SetVolume(volume);
}

void BgmManager::OnChangeScene(int level) {
    if (level < 0 || level >= static_cast<int>(m_bgms.size()) || level == m_bgmIndex) return;
    m_isMute = false;
    m_bgmIndex = level;
    m_bgmCount = 0;
    const auto& tracks = m_bgms[level].m_bgmLevels;
    if (!tracks.empty()) {
        Play(tracks[0]);
        return;
    }
    // A level without music: the previous level's music ends as it would on any change.
    m_hasPending = false;
    if (!m_sourceSound) return;
    if (m_sourceSound->IsPlaying() && m_sourceSound->Volume() > 0) {
        CSound* ch = m_sourceSound;
        ch->StopFadeSound(kFadeSpeed, [ch] { ch->ResetSound(); });
    } else {
        m_sourceSound->ResetSound();
    }
}

void BgmManager::Play(const BgmLevelData& bgmData) {
    auto it = m_audioClips.find(bgmData.m_name);
    if (it == m_audioClips.end() || !m_sourceSound) return;
    Track track{it->second, bgmData.m_loopCount, bgmData.m_isFadeOnStart, bgmData.m_fadeSpeed};
    if (m_sourceSound->IsPlaying() && m_sourceSound->Volume() > 0) {
        m_pending = track;
        m_hasPending = true;
        m_sourceSound->StopFadeSound(kFadeSpeed, [this] {
            if (m_hasPending) StartTrack(m_pending);
        });
    } else {
        StartTrack(track);
    }
}

void BgmManager::StartTrack(const Track& track) {
    m_hasPending = false;
    // A clean channel: the volume a fade-out left behind must not carry over to the new track.
    m_sourceSound->ResetSound();
    m_sourceSound->Owner()->SetActive(true);
    m_sourceSound->PlaySound(track.clip, track.loopCount, track.isFadeOnStart, track.delay, kFadeSpeed);
}

void BgmManager::UpdateAudio(float dt) {
    if (m_bgmIndex < 0 || !m_sourceSound || !m_sourceSound->Owner()) return;
    if (m_sourceSound->Owner()->ActiveSelf() || m_isMute) m_sourceSound->UpdateSound(dt);
    if (m_isMute || m_sourceSound->Owner()->ActiveSelf()) return;

    // The channel is free: its track ended, or the one before it ended while fading out.
    if (m_hasPending) {
        StartTrack(m_pending);
        return;
    }
    const auto& tracks = m_bgms[m_bgmIndex].m_bgmLevels;
    if (tracks.empty()) return;
    m_bgmCount = (m_bgmCount + 1) % static_cast<int>(tracks.size());
    Play(tracks[m_bgmCount]);
}

void BgmManager::Fade(AudioFadeType fadeType, float fadeSpeed) {
    if (m_sourceSound) m_sourceSound->FadeSound(fadeType, fadeSpeed);
}

void BgmManager::Stop() {
    m_isMute = true;
    m_hasPending = false;
    if (m_sourceSound) m_sourceSound->ResetSound();
}

} // namespace Talvero
