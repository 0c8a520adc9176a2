#pragma once
#include <optional>
#include <vector>

#include "core/Timer.h"
#include "platform/Math.h"
#include "tween/Easing.h"
#include "tween/TweenData.h"
#include "tween/TweenFrame.h"
#include "tween/TweenValues.h"

namespace Talvero {

// One timed segment from start to end values: a delay, then the eased interpolation, which its
// player's frame record carries out (one record serves all the segments of a play, as only the
// current one ever interpolates).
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
    // True while the segment still runs (delaying, or interpolating in frame); out then gets this
    // frame's values, the start values while delaying. The delay's end starts frame on it.
    bool Lerping(float dt, TweenValues& out, TweenFrame& frame);
    // Finished (its player ends its frame record): its values are the end values from now on.
    void Done();
    // Exchanges start and end (a yoyo playing backwards).
    void Swap();

    const TweenValues& StartValues() const { return m_start; }
    const TweenValues& EndValues() const { return m_end; }
    const TweenData& GetTweenData() const { return m_tweenData; }
    bool IsDelaying() const { return m_delayTimer.has_value(); }

  private:
    TweenValues m_start;
    TweenValues m_end;
    TweenData m_tweenData;
    std::optional<Timer> m_delayTimer;
};

// Every frame of a playing tween that its player does not advance itself comes here: inline, so
// that the frame's path is one call.
inline bool TweenLerpData::Lerping(float dt, TweenValues& out, TweenFrame& frame) {
    if (m_delayTimer) {
        out = m_start;
        if (m_delayTimer->UpdateTimer(dt)) return true;
        // The overrun of the delay is dropped: this frame does not move the value.
        frame.Begin(m_start, m_end, m_tweenData.m_timeData.m_duration.GetRand(), m_tweenData.m_easeType);
        m_delayTimer.reset();
        return true;
    }
    if (!frame.IsLerping()) return false;
    if (frame.Step(dt, out)) return true;
    frame.End();
    return false;
}

} // namespace Talvero
