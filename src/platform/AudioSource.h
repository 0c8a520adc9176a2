#pragma once
#include <cstdint>
#include <vector>

#include "platform/Script.h"

namespace Platform {

class AudioClip;

// A playing channel for one clip. Whether it plays and where it stands are worked out from the
// frame clock against the clip's length, so a source behaves the same headless and with a sound
// card; an output backend only mirrors what the sources do. Disabling or deactivating the source
// stops it.
class AudioSource : public Script {
  public:
    AudioSource();
    ~AudioSource() override;

    void Fields(FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

    AudioClip* Clip() const { return m_clip; }
    // Changing the clip stops the source.
    void SetClip(AudioClip* clip);
    float Volume() const { return m_volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    // Plays the clip from its start (restarting it when it already plays). Does nothing without a
    // clip; logs a warning when the source is disabled or its object inactive.
    void Play();
    void Stop();
    // Keeps the position; UnPause goes on from there.
    void Pause();
    void UnPause();

    // True from Play until the clip's end (never for a looping clip), a Stop or a Pause.
    bool IsPlaying() const;
    bool IsPaused() const { return m_state == State::Paused; }
    // Position in the clip in seconds; 0 when stopped.
    float Time() const;
    // Moves the position of a playing or paused source.
    void SetTime(float seconds);

    // A number unique to each Play across all sources, so an output can tell a restart from a
    // sound that goes on; 0 before the first Play.
    std::uint64_t PlayId() const { return m_playId; }

    // Every audio source that exists, in creation order; for output backends.
    static const std::vector<AudioSource*>& All();

  private:
    enum class State { Stopped, Playing, Paused };
    // Seconds since the start of the current play, not wrapped for looping clips.
    double Elapsed() const;
    float ClipLength() const;

    AudioClip* m_clip = nullptr;
    float m_volume = 1;
    bool m_loop = false;

    State m_state = State::Stopped;
    // Frame-clock time at which position 0 was (or would have been) played.
    double m_startTime = 0;
    // Position kept while paused.
    double m_pausedAt = 0;
    std::uint64_t m_playId = 0;
};

} // namespace Platform
