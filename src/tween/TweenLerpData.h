#pragma once
#include <optional>
#include <vector>

#include "core/Timer.h"
#include "platform/Math.h"
#include "tween/Easing.h"
#include "tween/TweenData.h"
#include "tween/TweenValues.h"

namespace Talvero {

// One timed segment from start to end values: a delay, then the eased interpolation.
class TweenLerpData {
  public:
    TweenLerpData(const TweenValues& start, const TweenValues& end, const TweenData& tweenData);
    TweenLerpData(const TweenValues& start, const TweenValues& end, const TimeData& timeData);
    TweenLerpData(const TweenValues& start, const TweenValues& end, float duration, float delay = 0);
    TweenLerpData(float start, float end, const TweenData& tweenData);
    TweenLerpData(float start, float end, const TimeData& timeData);
    TweenLerpData(float start, float end, float duration, float delay = 0);
    TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, const TweenData& tweenData);
    TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, const TimeData& timeData);
    TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, float duration, float delay = 0);

    // Back to the start, with a new delay drawn.
    void Replay();
    // True while the segment still runs (delaying or interpolating); out then gets this frame's
    // values, the start values while delaying.
    bool Lerping(float dt, TweenValues& out);
    // Finished: its values are the end values from now on.
    void Done();
    // Exchanges start and end (a yoyo playing backwards).
    void Swap();

    const TweenValues& StartValues() const { return m_start; }
    const TweenValues& EndValues() const { return m_end; }
    const TweenData& GetTweenData() const { return m_tweenData; }
    bool IsDelaying() const { return m_delayTimer.has_value(); }

  private:
    void Interpolate(float p, TweenValues& out) const;

    TweenValues m_start;
    TweenValues m_end;
    TweenData m_tweenData;
    std::optional<Timer> m_lerpTimer;
    std::optional<Timer> m_delayTimer;
};

// Every frame of every playing tween comes here: inline, so that the frame's path is one call.
inline bool TweenLerpData::Lerping(float dt, TweenValues& out) {
    if (m_delayTimer) {
        out = m_start;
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
    Interpolate(p, out);
    return true;
}

inline void TweenLerpData::Interpolate(float p, TweenValues& out) const {
    float e = CEasings::GetEasing(p, m_tweenData.m_easeType);
    // Overshooting curves never carry a value past its ends (and a stray NaN reads as the start).
    e = e > 0.0f ? (e < 1.0f ? e : 1.0f) : 0.0f;
    out = TweenValues::Lerp(m_start, m_end, e);
}

} // namespace Talvero
