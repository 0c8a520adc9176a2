#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/Timer.h"
#include "platform/Script.h"

namespace Platform {
class AudioClip;
class AudioSource;
} // namespace Platform

namespace Talvero {

enum class AudioFadeType { IN = 0, OUT = 1, NONE = 2 };

// One audio channel: an audio source plus the delay, loop and fade logic its manager drives once
// a frame. The channel is free while its scene object is inactive and busy while it is active.
class CSound : public Platform::Script {
  public:
    using Callback = std::function<void()>;

    void Fields(Platform::FieldVisitor& v) override;

    // Sets up a request; the clip starts at the first update after the delay. loopCount is the
    // number of plays (0 plays nothing, negative loops until stopped).
    void PlaySound(Platform::AudioClip* audioClip, int loopCount, bool isFadeInOnPlay, float delay,
                   float fadeSpeed, Callback onStopCallback = {});
    void UpdateSound(float dt);
    // Stops and clears the channel and frees it.
    void ResetSound();
    void StopSoundImmediate() { ResetSound(); }
    // Fades out at fadeSpeed and then calls onFadeOutCallback.
    void StopFadeSound(float fadeSpeed, Callback onFadeOutCallback);
    void FadeSound(AudioFadeType fadeType, float fadeSpeed);

    bool IsPlaying() const;
    // The clip's name, or empty.
    const std::string& GetAudioName() const { return m_clipName; }
    // The current volume.
    float Volume() const;
    // Sets the current and the maximum volume.
    void SetVolume(float volume);

    AudioFadeType FadeState() const { return m_fadeState; }
    int LoopCount() const { return m_loopCount; }
    bool IsWaiting() const { return m_delayTimer.has_value(); }
    Platform::AudioSource* GetAudioSource() { return Source(); }

  private:
    // The linked source, or the one beside this script when none was linked.
    Platform::AudioSource* Source();
    const Platform::AudioSource* Source() const { return const_cast<CSound*>(this)->Source(); }
    void PlayAgain();

    Platform::AudioSource* m_audioSource = nullptr;
    std::optional<Timer> m_delayTimer;
    int m_loopCount = 0;
    float m_fadeSpeed = 0;
    AudioFadeType m_fadeState = AudioFadeType::NONE;
    float m_maxVolume = 0;
    bool m_isFadeInOnPlay = false;
    Callback m_onDoneFadeOutCallback;
    Callback m_onStopCallback;
    // Kept beside the clip so that name lookups do not build strings.
    std::string m_clipName;
    bool m_reportedNoSource = false;
};

} // namespace Talvero
