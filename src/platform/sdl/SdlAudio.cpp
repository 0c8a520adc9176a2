/*
 * Mirrors the audio sources to SDL_mixer channels. Open starts the device; after it, each Sync
 * compares the sources with m_channels, whose index is the mixer's channel number, and matches
 * them by play id. Sounds that go on are adjusted first, stale channels are halted next, and new
 * plays start last, on channels that may just have been freed. Decoded clips stay in m_chunks
 * until Close.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace Platform::Sdl {

namespace {
constexpr int kInitialChannels = 16;

// Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64, and 1.7 is clamped to 128.
int MixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open() {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound device, playing silent: ") + SDL_GetError());
        return false;
    }
    // Kept apart from m_open so that Close gives back the audio subsystem exactly when this object
    // started it.
    m_ownsSubsystem = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("the sound device could not be opened, playing silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    m_channels.assign(kInitialChannels, Channel{});
    m_chunks.reserve(64);
    m_open = true;
    return true;
}

void AudioOutput::Close() {
    if (m_open) {
        // Channels are halted before their chunks are freed, because a playing channel still reads
        // its chunk.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : m_chunks)
            if (chunk) Mix_FreeChunk(chunk);
        m_chunks.clear();
        m_channels.clear();
        Mix_CloseAudio();
        m_open = false;
    }
    if (m_ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
    }
}

Mix_Chunk* AudioOutput::ChunkFor(const AudioClip& clip) {
    const std::string& file = clip.File();
    if (file.empty()) return nullptr;
    if (auto it = m_chunks.find(file); it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Warning("audio clip " + clip.Path() + " could not be decoded: " + Mix_GetError());
    // A failure is remembered too, so a broken file is tried and reported once.
    m_chunks.emplace(file, chunk);
    return chunk;
}

int AudioOutput::FindChannel(std::uint64_t playId) const {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].playId == playId) return static_cast<int>(i);
    return -1;
}

// When all channels are taken their number doubles: with 16 in use, 16 to 31 are added and 16 is
// returned. Sounds already playing keep their numbers.
int AudioOutput::FreeChannel() {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].playId == 0) return static_cast<int>(i);
    int n = static_cast<int>(m_channels.size());
    Mix_AllocateChannels(n * 2);
    m_channels.resize(static_cast<size_t>(n) * 2);
    return n;
}

// The list of sources is not tied to one runtime, so those outside this runtime's scene and kept
// objects are passed over.
bool AudioOutput::Belongs(const AudioSource& source, Runtime& runtime) {
    const SceneObject* o = source.Owner();
    return o && (o->IsChildOf(&runtime.SceneRoot()) || o->IsChildOf(&runtime.KeptRoot()));
}

int AudioOutput::ChannelOf(const AudioSource& source) const {
    if (source.PlayId() == 0) return -1;
    return FindChannel(source.PlayId());
}

void AudioOutput::Sync(Runtime& runtime) {
    if (!m_open) return;
    const auto& sources = AudioSource::All();
    for (auto& ch : m_channels)
        ch.seen = false;

    // Sounds that go on: volume and pause follow the source.
    for (const AudioSource* src : sources) {
        // A paused source still counts as live, so its channel is kept and can resume where it
        // stopped.
        bool live = src->IsPlaying() || src->IsPaused();
        if (!live || !Belongs(*src, runtime)) continue;
        int i = FindChannel(src->PlayId());
        if (i < 0) continue;
        Channel& ch = m_channels[static_cast<size_t>(i)];
        ch.seen = true;
        int vol = MixerVolume(src->Volume());
        // The mixer is called only when the rounded volume differs from the one last set.
        if (vol != ch.volume) {
            Mix_Volume(i, vol);
            ch.volume = vol;
        }
        if (src->IsPaused() != ch.paused) {
            if (src->IsPaused())
                Mix_Pause(i);
            else
                Mix_Resume(i);
            ch.paused = src->IsPaused();
        }
    }
    // Stopped, ended, restarted or gone.
    for (size_t i = 0; i < m_channels.size(); ++i) {
        Channel& ch = m_channels[i];
        if (ch.playId == 0 || ch.seen) continue;
        Mix_HaltChannel(static_cast<int>(i));
        ch = Channel{};
    }
    // New plays.
    for (const AudioSource* src : sources) {
        // A source paused before it got a channel waits here until it plays. A known play id is
        // skipped, so a play is not started twice.
        if (!src->IsPlaying() || !Belongs(*src, runtime) || FindChannel(src->PlayId()) >= 0) continue;
        Mix_Chunk* chunk = src->Clip() ? ChunkFor(*src->Clip()) : nullptr;
        if (!chunk) continue;
        int i = FreeChannel();
        int vol = MixerVolume(src->Volume());
        Mix_Volume(i, vol);
        // The volume is set first so that the sound does not begin at the channel's old one. If
        // the start fails, the record stays free and the next Sync tries again.
        if (Mix_PlayChannel(i, chunk, src->Loop() ? -1 : 0) < 0) continue;
        Channel& ch = m_channels[static_cast<size_t>(i)];
        ch.playId = src->PlayId();
        ch.volume = vol;
        ch.paused = false;
        ch.seen = true;
    }
}

} // namespace Platform::Sdl
