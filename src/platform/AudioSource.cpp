/*
 * Models playback as arithmetic on the frame clock. Play records a start time and a new play id,
 * and the position is the clock time since then; Pause stores that position and UnPause moves the
 * start time so that it goes on from there. Nothing sets the state to Stopped when a clip runs
 * out: IsPlaying and Time work that out from the clip length on each query.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"

namespace Platform {

PLATFORM_REGISTER_SCRIPT(AudioSource);

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
std::uint64_t g_nextPlayId = 1;

double Now() {
    auto* rt = Runtime::CurrentOrNull();
    return rt ? rt->Time() : 0.0;
}
} // namespace

AudioSource::AudioSource() {
    Registry().push_back(this);
}

AudioSource::~AudioSource() {
    std::erase(Registry(), this);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("m_clip", m_clip);
    v.Field("m_volume", m_volume);
    v.Field("m_loop", m_loop);
    // Loaded values bypass SetVolume, so the range is enforced here as well.
    if (v.IsReading()) m_volume = std::clamp(m_volume, 0.0f, 1.0f);
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == m_clip) return;
    // Stopping first keeps the old start time from being measured against the new clip's length.
    Stop();
    m_clip = clip;
}

void AudioSource::SetVolume(float volume) {
    // NaN would poison every later fade step.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::ClipLength() const {
    return m_clip ? std::max(0.0f, m_clip->Length()) : 0.0f;
}

double AudioSource::Elapsed() const {
    return m_state == State::Paused ? m_pausedAt : Now() - m_startTime;
}

void AudioSource::Play() {
    if (!m_clip) return;
    if (!IsActiveAndEnabled() || !IsAwake()) {
        Log::Warning("cannot play a disabled audio source: " + Name());
        return;
    }
    m_state = State::Playing;
    m_startTime = Now();
    m_pausedAt = 0;
    m_playId = g_nextPlayId++;
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_pausedAt = 0;
}

void AudioSource::Pause() {
    // A clip that ran out fails this test too, so it cannot be paused at a position past its end.
    if (!IsPlaying()) return;
    m_pausedAt = Elapsed();
    m_state = State::Paused;
}

void AudioSource::UnPause() {
    if (m_state != State::Paused) return;
    // Paused at 3 s and resumed at clock time 10, the start becomes 7, so at clock time 12 the
    // position is 5.
    m_startTime = Now() - m_pausedAt;
    m_state = State::Playing;
}

bool AudioSource::IsPlaying() const {
    if (m_state != State::Playing) return false;
    float len = ClipLength();
    if (len <= 0) return false;
    return m_loop || Elapsed() < len;
}

float AudioSource::Time() const {
    if (m_state == State::Stopped) return 0;
    float len = ClipLength();
    if (len <= 0) return 0;
    double e = Elapsed();
    if (m_loop) return static_cast<float>(std::fmod(e, static_cast<double>(len)));
    // A clip that ran out is back at its start, as after a Stop.
    return e < len ? static_cast<float>(e) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (m_state == State::Stopped || std::isnan(seconds)) return;
    double t = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(ClipLength()));
    // Writes whichever value Elapsed reads in this state. A clip that ran out is still in the
    // Playing state, so moving it back makes it play again.
    if (m_state == State::Paused)
        m_pausedAt = t;
    else
        m_startTime = Now() - t;
}

} // namespace Platform
