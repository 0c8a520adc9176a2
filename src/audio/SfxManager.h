#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/CSound.h"
#include "audio/IAudioManager.h"
#include "audio/SfxData.h"
#include "platform/Script.h"

namespace Platform {
class AudioClip;
}

namespace Talvero {

// Plays named clips on a fixed bank of channels shared by the whole app. Scene changes do not
// touch it, so looping sounds go on until they are stopped.
class SfxManager : public Platform::Script, public IAudioManager {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    float Volume() const override { return m_volume; }
    // Current and maximum volume of every channel.
    void SetVolume(float volume) override;
    // Loads the clips of m_path and frees every channel.
    void InitAudioManager() override;
    void OnChangeScene(int) override {}
    void UpdateAudio(float dt) override;

    void PlaySound(const SfxData& sfxData);
    void PlaySound(const std::vector<SfxData>& sfxData);
    // loopCount is the number of plays (0 plays nothing, negative loops until stopped). An unknown
    // clip or a full bank drops the request.
    void PlaySound(std::string_view audioClipName, int loopCount = 1, float delay = 0, bool isFade = false,
                   CSound::Callback onStopCallback = {});
    // Stops the clip on every channel that holds it; with isFade an audible channel fades out at
    // fadeSpeed per second first.
    void StopAudioByName(std::string_view audioClipName, bool isFade = false, float fadeSpeed = 0);
    void StopAllAudio();
    // Some channel plays the clip now.
    bool IsSoundPlaying(std::string_view audioClipName) const;
    // Some channel holds the clip, playing, waiting or between plays.
    bool IsSoundInSources(std::string_view audioClipName) const;

    const std::vector<CSound*>& Sources() const { return m_sources; }
    void SetSources(std::vector<CSound*> sources) { m_sources = std::move(sources); }
    const std::string& Path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }

    // Fade speed of sounds that fade in, volume units per second.
    static constexpr float kFadeInSpeed = 0.5f;

  private:
    CSound* FreeChannel() const;

    std::vector<CSound*> m_sources;
    std::string m_path;
    std::map<std::string, Platform::AudioClip*, std::less<>> m_audioClips;
    float m_volume = 0;
};

} // namespace Talvero
