/*
 * Plays one clip at a time on an audio source, with a delay, repeats and volume fades. PlaySound
 * and the fade methods mostly set state; UpdateSound does the work over time: it waits out the
 * delay, moves the fade, then starts an idle source again or ends the sound. Ending goes through
 * ResetSound, which deactivates the object, and BgmManager takes an inactive object as a free
 * channel.
 */
#include "audio/CSound.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(CSound);

void CSound::Fields(Platform::FieldVisitor& v) {
    v.Field("m_audioSource", m_audioSource);
}

Platform::AudioSource* CSound::Source() {
    if (!m_audioSource) m_audioSource = GetComponent<Platform::AudioSource>();
    if (!m_audioSource && !m_reportedNoSource) {
        m_reportedNoSource = true;
        Platform::Log::Error("sound channel " + Name() + " has no audio source");
    }
    return m_audioSource;
}

void CSound::PlaySound(Platform::AudioClip* audioClip, int loopCount, bool isFadeInOnPlay, float delay,
                       float fadeSpeed, Callback onStopCallback) {
    auto* src = Source();
    if (!src) return;
    src->SetClip(audioClip);
    if (audioClip)
        m_clipName = audioClip->Name();
    else
        m_clipName.clear();
    // The source is not started here; the first UpdateSound past the delay does that when it finds
    // it idle.
    m_delayTimer.emplace(delay);
    m_loopCount = loopCount;
    m_fadeSpeed = fadeSpeed;
    m_isFadeInOnPlay = isFadeInOnPlay;
    if (isFadeInOnPlay) {
        src->SetVolume(0);
        m_fadeState = AudioFadeType::IN;
    }
    if (onStopCallback) m_onStopCallback = std::move(onStopCallback);
}

void CSound::UpdateSound(float dt) {
    auto* src = Source();
    if (!src) return;
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return;
        m_delayTimer.reset();
    }

    // A fade with no speed would never end and keep the channel busy for good: finish it at once.
    float step = m_fadeSpeed * dt;
    // With speed 1, dt 0.25 and a maximum of 1, volume 0.9 rises to 1, not 1.15, and the next
    // update ends the fade.
    if (m_fadeState == AudioFadeType::IN) {
        if (src->Volume() < m_maxVolume)
            src->SetVolume(m_fadeSpeed > 0 ? std::min(src->Volume() + step, m_maxVolume) : m_maxVolume);
        else
            m_fadeState = AudioFadeType::NONE;
    } else if (m_fadeState == AudioFadeType::OUT) {
        if (src->Volume() > 0 && m_fadeSpeed > 0) {
            src->SetVolume(std::max(src->Volume() - step, 0.0f));
        } else {
            src->SetVolume(0);
            m_fadeState = AudioFadeType::NONE;
            // Moved out first: done() may call ResetSound or StopFadeSound, which assign this
            // member and would destroy the function while it runs.
            Callback done = std::move(m_onDoneFadeOutCallback);
            m_onDoneFadeOutCallback = nullptr;
            if (done) {
                // The callback may have reset or re-armed this channel; its new state waits for
                // the next update.
                done();
                return;
            }
        }
    }

    if (src->IsPlaying()) return;

    // The count drops at each start: 2 plays and becomes 1, plays again and becomes 0, then the
    // sound ends. A negative count repeats, except during a fade-out.
    if (m_loopCount > 0) {
        --m_loopCount;
        PlayAgain();
    } else if (m_loopCount == 0) {
        Callback stopped = std::move(m_onStopCallback);
        m_onStopCallback = nullptr;
        if (stopped) stopped();
        // Runs after the callback, so a sound armed on this channel from there is wiped.
        ResetSound();
    } else if (m_fadeState != AudioFadeType::OUT) {
        PlayAgain();
    }
}

void CSound::PlayAgain() {
    auto* src = Source();
    src->Play();
    // Repeats fade in from silence too, not just the first play.
    if (m_isFadeInOnPlay) {
        src->SetVolume(0);
        m_fadeState = AudioFadeType::IN;
    }
}

void CSound::ResetSound() {
    if (auto* src = Source()) {
        src->Stop();
        src->SetClip(nullptr);
        // Undoes a fade, so the next sound does not inherit the level it left.
        src->SetVolume(m_maxVolume);
    }
    m_clipName.clear();
    m_delayTimer.reset();
    m_isFadeInOnPlay = false;
    m_loopCount = 0;
    m_fadeState = AudioFadeType::NONE;
    m_onDoneFadeOutCallback = nullptr;
    m_onStopCallback = nullptr;
    if (Owner()) Owner()->SetActive(false);
}

void CSound::StopFadeSound(float fadeSpeed, Callback onFadeOutCallback) {
    m_fadeState = AudioFadeType::OUT;
    m_fadeSpeed = fadeSpeed;
    m_onDoneFadeOutCallback = std::move(onFadeOutCallback);
}

// Unlike StopFadeSound, this leaves a stored fade-out callback in place.
void CSound::FadeSound(AudioFadeType fadeType, float fadeSpeed) {
    m_fadeState = fadeType;
    m_fadeSpeed = fadeSpeed;
}

bool CSound::IsPlaying() const {
    const auto* src = Source();
    return src && src->IsPlaying();
}

float CSound::Volume() const {
    const auto* src = Source();
    return src ? src->Volume() : 0.0f;
}

void CSound::SetVolume(float volume) {
    // clamp would let NaN through, so it becomes 0; 1.5 becomes 1.
    m_maxVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (auto* src = Source()) src->SetVolume(m_maxVolume);
}

} // namespace Talvero
