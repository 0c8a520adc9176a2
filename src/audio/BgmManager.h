#pragma once
#include <map>
#include <string>
#include <vector>

#include "audio/BgmLevelData.h"
#include "audio/CSound.h"
#include "audio/IAudioManager.h"
#include "platform/Script.h"

namespace Platform {
class AudioClip;
}

namespace Talvero {

// Plays the music playlist of the current scene index on one channel, track after track.
class BgmManager : public Platform::Script, public IAudioManager {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    float Volume() const override { return m_volume; }
    void SetVolume(float volume) override;
    void InitAudioManager() override;
    // Starts the level's first track unless the level is unknown or already current.
    void OnChangeScene(int level) override;
    void UpdateAudio(float dt) override;

    // Starts a track; a channel that is audible fades out first.
    void Play(const BgmLevelData& bgmData);
    // Sets the channel's fade directly.
    void Fade(AudioFadeType fadeType, float fadeSpeed);
    // Silences the music until the next change to another level.
    void Stop();

    CSound* SourceSound() const { return m_sourceSound; }
    void SetSourceSound(CSound* sound) { m_sourceSound = sound; }
    std::vector<BgmLevelsData>& Levels() { return m_bgms; }
    void SetPath(std::string path) { m_path = std::move(path); }
    int CurrentLevel() const { return m_bgmIndex; }
    int CurrentTrack() const { return m_bgmCount; }
    bool IsMute() const { return m_isMute; }

    // Fade speed of track changes and fade-ins, volume units per second.
    static constexpr float kFadeSpeed = 1.0f;

  private:
    struct Track {
        Platform::AudioClip* clip = nullptr;
        int loopCount = 0;
        bool isFadeOnStart = false;
        float delay = 0;
    };
    void StartTrack(const Track& track);

    CSound* m_sourceSound = nullptr;
    std::vector<BgmLevelsData> m_bgms;
    std::string m_path;

    std::map<std::string, Platform::AudioClip*, std::less<>> m_audioClips;
    int m_bgmIndex = -1;
    int m_bgmCount = 0;
    bool m_isMute = false;
    float m_volume = 0;
    // The track waiting for the fade-out of the one before it.
    Track m_pending;
    bool m_hasPending = false;
};

} // namespace Talvero
