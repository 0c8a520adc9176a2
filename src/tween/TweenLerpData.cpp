#include "tween/TweenLerpData.h"

#include <algorithm>

namespace Talvero {

namespace {
TweenValues Floats(Platform::Vec2 v) {
    return {v.x, v.y};
}
} // namespace

TweenLerpData::TweenLerpData(const TweenValues& start, const TweenValues& end, const TweenData& tweenData)
    : m_start(start), m_end(end), m_tweenData(tweenData) {
    // Both ends have one length, so every value has somewhere to go.
    if (m_end.size() != m_start.size()) m_end.resize(m_start.size(), 0.0f);
    Replay();
}

TweenLerpData::TweenLerpData(const TweenValues& start, const TweenValues& end, const TimeData& timeData)
    : TweenLerpData(start, end, TweenData(timeData)) {}

TweenLerpData::TweenLerpData(const TweenValues& start, const TweenValues& end, float duration, float delay)
    : TweenLerpData(start, end, TweenData(TimeData(duration, delay))) {}

TweenLerpData::TweenLerpData(float start, float end, const TweenData& tweenData)
    : TweenLerpData(TweenValues{start}, TweenValues{end}, tweenData) {}

TweenLerpData::TweenLerpData(float start, float end, const TimeData& timeData)
    : TweenLerpData(TweenValues{start}, TweenValues{end}, TweenData(timeData)) {}

TweenLerpData::TweenLerpData(float start, float end, float duration, float delay)
    : TweenLerpData(TweenValues{start}, TweenValues{end},
                    TweenData(TimeData(duration, delay))) {}

TweenLerpData::TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, const TweenData& tweenData)
    : TweenLerpData(Floats(start), Floats(end), tweenData) {}

TweenLerpData::TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, const TimeData& timeData)
    : TweenLerpData(Floats(start), Floats(end), TweenData(timeData)) {}

TweenLerpData::TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, float duration, float delay)
    : TweenLerpData(Floats(start), Floats(end), TweenData(TimeData(duration, delay))) {}

void TweenLerpData::Replay() {
    m_values = m_start;
    m_delayTimer.emplace(m_tweenData.m_timeData.m_delay.GetRand());
    m_lerpTimer.reset();
}

bool TweenLerpData::Lerping(float dt) {
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return true;
        // The overrun of the delay is dropped: this frame does not move the value.
        m_lerpTimer.emplace(m_tweenData.m_timeData.m_duration.GetRand());
        m_delayTimer.reset();
        return true;
    }
    if (!m_lerpTimer) return false;
    m_lerpTimer->UpdateTimer(dt);
    float elapsed = m_lerpTimer->GetCurrentTime();
    float length = m_lerpTimer->Data().Max;
    // A segment of no length sits at its end and finishes with the first time that passes.
    float p = length > 0 ? elapsed / length : (elapsed > 0 ? 2.0f : 1.0f);
    if (p > 1.0f) {
        m_lerpTimer.reset();
        return false;
    }
    Interpolate(p);
    return true;
}

void TweenLerpData::Interpolate(float p) {
    float e = CEasings::GetEasing(p, m_tweenData.m_easeType);
    // Overshooting curves never carry a value past its ends (and a stray NaN reads as the start).
    e = e > 0.0f ? (e < 1.0f ? e : 1.0f) : 0.0f;
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = m_start[i] + e * (m_end[i] - m_start[i]);
}

void TweenLerpData::Done() {
    m_lerpTimer.reset();
    m_delayTimer.reset();
    m_values = m_end;
}

void TweenLerpData::Swap() {
    std::swap(m_start, m_end);
}

} // namespace Talvero
