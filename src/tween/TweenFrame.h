#pragma once
#include <cstdint>
#include <cstring>

#include "tween/Easing.h"
#include "tween/TweenValues.h"

namespace Talvero {

// The interpolation of the segment a tween is playing, and where each of its frames goes: what a
// frame reads and writes, side by side in one record the tween keeps. A player advances a tween
// through it without calling into the tween (Advance) for as long as the segment interpolates;
// its delay, its end and everything after go through the tween's own update.
class TweenFrame {
  public:
    // Where a frame's values go besides the holder: nowhere without a target; with one, the
    // property's own floats (lanes of them) when the target only stores the values there, and
    // otherwise only the tween's update can write them (target null).
    void SetOutput(bool hasTarget, void* lanes, int laneCount) {
        SetBlocked(kNoOutput, hasTarget && lanes == nullptr);
        m_out = lanes;
        m_outLanes = static_cast<std::uint8_t>(laneCount);
    }
    // The holder every frame's values go into.
    void SetHolder(TweenValues& holder) { m_holder = &holder; }

    // Interpolates from start to end over duration (a segment whose delay ended).
    void Begin(const TweenValues& start, const TweenValues& end, float duration, Easing ease) {
        m_elapsed = 0;
        m_duration = duration;
        m_from = start;
        m_delta = TweenValues::Difference(end, start);
        m_ease = ease;
        std::size_t count = start.size() < m_outLanes ? start.size() : m_outLanes;
        m_outCount = m_out ? static_cast<std::uint8_t>(count) : 0;
        SetBlocked(kIdle, false);
    }
    // Nothing interpolates (the segment ended, or another one is up).
    void End() { SetBlocked(kIdle, true); }
    bool IsLerping() const { return !(m_blocked & kIdle); }

    void SetPaused(bool paused) { SetBlocked(kPaused, paused); }
    bool IsPaused() const { return m_blocked & kPaused; }

    // Time passes: out gets this frame's values. False, with nothing changed, once the time is
    // past the end (the segment's end is for the tween to play).
    bool Step(float dt, TweenValues& out) {
        float elapsed = m_elapsed + dt;
        // A segment of no length sits at its end and finishes with the first time that passes.
        float p = m_duration > 0 ? elapsed / m_duration : (elapsed > 0 ? 2.0f : 1.0f);
        if (p > 1.0f) return false;
        m_elapsed = elapsed;
        float e = CEasings::GetEasing(p, m_ease);
        // Overshooting curves never carry a value past its ends (and a stray NaN reads as the start).
        e = e > 0.0f ? (e < 1.0f ? e : 1.0f) : 0.0f;
        out = TweenValues::Along(m_from, m_delta, e);
        return true;
    }

    // A whole frame without the tween: true when it was played here (the tween interpolates,
    // is not paused, and its values can be written from here); false leaves everything as it
    // was, for the tween's own update.
    bool Advance(float dt) {
        if (m_blocked) return false;
        if (!Step(dt, *m_holder)) return false;
        WriteOut();
        return true;
    }

    // What a frame writes besides the tween itself, null when nothing or not known.
    const void* Output() const { return m_out; }

  private:
    // What keeps a player from advancing the tween here, one bit a reason, so that a frame tests
    // them all at once.
    enum Blocked : std::uint8_t { kIdle = 1, kPaused = 2, kNoOutput = 4 };
    void SetBlocked(Blocked reason, bool on) {
        m_blocked = static_cast<std::uint8_t>(on ? m_blocked | reason : m_blocked & ~reason);
    }

    template <std::size_t Count> void Copy() const {
        std::memcpy(m_out, m_holder->data(), Count * sizeof(float));
    }
    // A constant size in each case, so that each copy is a store or two.
    void WriteOut() const {
        switch (m_outCount) {
        case 2:
            Copy<2>();
            break;
        case 1:
            Copy<1>();
            break;
        case 3:
            Copy<3>();
            break;
        case 4:
            Copy<4>();
            break;
        default:
            break;
        }
    }

    float m_elapsed = 0;
    float m_duration = 0;
    Easing m_ease = Easing::Linear;
    std::uint8_t m_blocked = kIdle;
    std::uint8_t m_outLanes = 0;
    // How many of the values go to m_out in this interpolation.
    std::uint8_t m_outCount = 0;
    TweenValues m_from;
    TweenValues::Lanes m_delta{};
    TweenValues* m_holder = nullptr;
    void* m_out = nullptr;
};

} // namespace Talvero
