/*
 * Builds timed segments and resets them between plays. Whether given floats, vectors or bare
 * times, the constructors all end in the one taking two value lists and a TweenData, which evens
 * the lengths and arms the delay. Replay, Done and Swap then touch only the delay timer or the two
 * ends, as elapsed time lives in the frame record.
 */
#include "tween/TweenLerpData.h"

#include <algorithm>

namespace Talvero {

namespace {
TweenValues Floats(Platform::Vec2 v) {
    return {v.x, v.y};
}
} // namespace

// The start decides the length: with start {1, 2} and end {5} the end becomes {5, 0}, and a longer
// end is cut.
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

// The timer is set even for a zero delay, so a replayed segment spends at least one update on its
// start values before it interpolates.
void TweenLerpData::Replay() {
    m_delayTimer.emplace(m_tweenData.m_timeData.m_delay.GetRand());
}

// Matters when a segment is finished during its delay, as on a fast forward: with the timer left,
// Lerping would wait it out and start interpolating.
void TweenLerpData::Done() {
    m_delayTimer.reset();
}

// Leaves the delay alone; the lerper replays its segments after swapping them.
void TweenLerpData::Swap() {
    std::swap(m_start, m_end);
}

} // namespace Talvero
