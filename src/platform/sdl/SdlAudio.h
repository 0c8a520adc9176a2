#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Platform {
class AudioClip;
class AudioSource;
class Runtime;
} // namespace Platform

namespace Platform::Sdl {

// Plays through the mixer what the audio sources play. The sources keep their own time; this
// only mirrors starts, stops, pauses and volumes, so the game behaves the same without it.
class AudioOutput {
  public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the sound device. Without a device, or when it fails, logs a warning and stays
    // silent; every later call is then harmless. True when sound is on.
    bool Open();
    void Close();
    bool IsOpen() const { return m_open; }

    // Once a frame: mirrors every live audio source of the runtime to a mixer channel.
    void Sync(Platform::Runtime& runtime);

    // The mixer channel that plays the source's current play, or -1.
    int ChannelOf(const Platform::AudioSource& source) const;

  private:
    struct Channel {
        std::uint64_t playId = 0; // 0: free
        int volume = -1;
        bool paused = false;
        bool seen = false;
    };
    // The decoded clip, decoded once per file; null when it has no file or cannot be decoded.
    Mix_Chunk* ChunkFor(const Platform::AudioClip& clip);
    int FindChannel(std::uint64_t playId) const;
    int FreeChannel();
    static bool Belongs(const Platform::AudioSource& source, Platform::Runtime& runtime);

    bool m_open = false;
    bool m_ownsSubsystem = false;
    std::vector<Channel> m_channels;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
};

} // namespace Platform::Sdl
