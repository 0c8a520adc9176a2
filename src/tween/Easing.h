/*
 * Turns the linear fraction of a tween's time into an eased one, so that motion can speed up, slow
 * down, overshoot or bounce. Callers pass a fraction and an Easing value to GetEasing, whose
 * switch forwards to one static function of a curve struct. In functions start gently, Out
 * functions end gently, and InOut functions join a half-size In and Out at k = 0.5. The formulas
 * are built for fractions from 0 to 1, and nothing here forces the input into that range. The only
 * data that can change is the pair of overshoot factors in Back.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "util/MathExtensions.h"

namespace Talvero {

// Stored by number in scene data, so the values never change.
enum class Easing : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InExpo = 10,
    OutExpo = 11,
    InOutExpo = 12,
    InCirc = 13,
    OutCirc = 14,
    InOutCirc = 15,
    InQuint = 16,
    OutQuint = 17,
    InOutQuint = 18,
    InBounce = 19,
    OutBounce = 20,
    InOutBounce = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
};

struct Quadratic {
    static float In(float k) { return k * k; }
    static float Out(float k) { return k * (2.0f - k); }
    static float InOut(float k) {
        float d = k * 2.0f;
        if (d < 1.0f) return 0.5f * d * d;
        // Both halves give 0.5 at d = 1, so the curve has no jump there. For k = 0.75, d is 1.5
        // and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
        return -0.5f * ((d - 1.0f) * (d - 3.0f) - 1.0f);
    }
};

struct Cubic {
    static float In(float k) { return k * k * k; }
    static float Out(float k) {
        float j = k - 1.0f;
        return j * j * j + 1.0f;
    }
    static float InOut(float k) {
        float d = k * 2.0f;
        if (d < 1.0f) return 0.5f * d * d * d;
        // Shifts the second half to run from -1 to 0, where the odd power is negative and rises to
        // 0. For k = 0.75, g is -0.5 and the result is 0.5 * (-0.125 + 2) = 0.9375.
        float g = d - 2.0f;
        return 0.5f * (g * g * g + 2.0f);
    }
};

struct Quartic {
    static float In(float k) { return k * k * k * k; }
    static float Out(float k) {
        float j = k - 1.0f;
        // An even power loses the sign of j, so it is subtracted from 1 here, where the cubic and
        // quintic forms add it. For k = 0.5 this gives 1 - 0.0625 = 0.9375.
        return 1.0f - j * j * j * j;
    }
    static float InOut(float k) {
        float d = k * 2.0f;
        if (d < 1.0f) return 0.5f * d * d * d * d;
        float g = d - 2.0f;
        return -0.5f * (g * g * g * g - 2.0f);
    }
};

struct Quintic {
    static float In(float k) { return k * k * k * k * k; }
    static float Out(float k) {
        float j = k - 1.0f;
        return j * j * j * j * j + 1.0f;
    }
    static float InOut(float k) {
        float d = k * 2.0f;
        if (d < 1.0f) return 0.5f * d * d * d * d * d;
        float g = d - 2.0f;
        return 0.5f * (g * g * g * g * g + 2.0f);
    }
};

struct Sinusoidal {
    static constexpr float Pi = 3.1415927f;
    static float In(float k) { return 1.0f - std::cos(k * Pi * 0.5f); }
    static float Out(float k) { return std::sin(k * Pi * 0.5f); }
    static float InOut(float k) { return 0.5f * (1.0f - std::cos(Pi * k)); }
};

struct Exponential {
    static float In(float k) {
        // The power alone never reaches 0: at k = 0 it is 2^-10, about 0.001, so the start is set
        // by hand. The end needs no test, as 2^0 is 1.
        return MathExtensions::Approximately(k, 0.0f) ? 0.0f : std::exp2(10.0f * (k - 1.0f));
    }
    static float Out(float k) {
        // Here the end is the inexact side: without the test, k = 1 would give about 0.999 and the
        // tween would stop short of its target.
        return MathExtensions::Approximately(k, 1.0f) ? 1.0f : 1.0f - std::exp2(-10.0f * k);
    }
    static float InOut(float k) {
        if (MathExtensions::Approximately(k, 0.0f)) return 0.0f;
        if (MathExtensions::Approximately(k, 1.0f)) return 1.0f;
        float d = k * 2.0f;
        if (d < 1.0f) return 0.5f * std::exp2(10.0f * (d - 1.0f));
        return 0.5f * (2.0f - std::exp2(-10.0f * (d - 1.0f)));
    }
};

struct Circular {
    // A quarter circle: k = 0.6 gives 1 - 0.8 = 0.2. A k beyond 1 makes the root's argument
    // negative and the result NaN.
    static float In(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
    static float Out(float k) {
        float j = k - 1.0f;
        return std::sqrt(1.0f - j * j);
    }
    static float InOut(float k) {
        float d = k * 2.0f;
        if (d < 1.0f) return -0.5f * (std::sqrt(1.0f - d * d) - 1.0f);
        float g = d - 2.0f;
        return 0.5f * (std::sqrt(1.0f - g * g) + 1.0f);
    }
};

// Period 0.4, phase offset 0.1, amplitude 1.
struct Elastic {
    static constexpr float TwoPi = 6.2831855f;
    static float In(float k) {
        if (MathExtensions::Approximately(k, 0.0f)) return 0.0f;
        if (MathExtensions::Approximately(k, 1.0f)) return 1.0f;
        float j = k - 1.0f;
        // At k = 0 the formula gives about -0.001 instead of 0, which the first end test hides.
        return -std::exp2(10.0f * j) * std::sin((j - 0.1f) * TwoPi / 0.4f);
    }
    static float Out(float k) {
        if (MathExtensions::Approximately(k, 0.0f)) return 0.0f;
        if (MathExtensions::Approximately(k, 1.0f)) return 1.0f;
        return std::exp2(-10.0f * k) * std::sin((k - 0.1f) * TwoPi / 0.4f) + 1.0f;
    }
    // No end tests here: the curve ends a hair beyond 0 and 1.
    static float InOut(float k) {
        float j = k * 2.0f - 1.0f;
        if (k * 2.0f < 1.0f) return -0.5f * std::exp2(10.0f * j) * std::sin((j - 0.1f) * TwoPi / 0.4f);
        return 0.5f * std::exp2(-10.0f * j) * std::sin((j - 0.1f) * TwoPi / 0.4f) + 1.0f;
    }
};

struct Back {
    // Sets how far In and Out overshoot, about a tenth of the distance at this value. InOut reads
    // s2 instead, so a change to s alone leaves InOut as it was.
    static inline float s = 1.70158f;
    // 1.70158 * 1.525 as a float.
    static inline float s2 = 2.5949094f;
    // Dips below 0 before it rises: k = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. Code
    // that uses the result must accept values outside 0 to 1.
    static float In(float k) { return k * k * ((s + 1.0f) * k - s); }
    static float Out(float k) {
        float j = k - 1.0f;
        return j * j * ((s + 1.0f) * j + s) + 1.0f;
    }
    static float InOut(float k) {
        float d = k * 2.0f;
        if (d < 1.0f) return 0.5f * (d * d * ((s2 + 1.0f) * d - s2));
        float g = d - 2.0f;
        return 0.5f * (g * g * ((s2 + 1.0f) * g + s2) + 2.0f);
    }
};

struct Bounce {
    // Four parabolas of equal width factor, split at 4/11, 8/11 and 10/11. Neighbours both reach 1
    // at a split, and the low points between rise from 0.75 to 0.9375 to 0.984375. For k = 0.5, j
    // is about -0.045 and the result is 0.015625 + 0.75 = 0.765625.
    static float Out(float k) {
        if (k < 0.36363637f) return 7.5625f * k * k;
        if (k < 0.72727275f) {
            float j = k - 0.54545456f;
            return 7.5625f * j * j + 0.75f;
        }
        if (k < 0.90909094f) {
            float j = k - 0.8181818f;
            return 7.5625f * j * j + 0.9375f;
        }
        float j = k - 0.95454544f;
        return 7.5625f * j * j + 0.984375f;
    }
    // Out run backwards and flipped, so a change to the bounce shape in Out carries over to In and
    // InOut.
    static float In(float k) { return 1.0f - Out(1.0f - k); }
    static float InOut(float k) {
        // For k = 0.25 this is 0.5 * (1 - Out(0.5)) = 0.5 * 0.234375, about 0.117. Both halves
        // give 0.5 at the middle, because Out(0) is 0.
        if (k < 0.5f) return 0.5f * (1.0f - Out(1.0f - k * 2.0f));
        return 0.5f * Out(k * 2.0f - 1.0f) + 0.5f;
    }
};

struct CEasings {
    // The eased fraction of t (not clamped). Linear and unknown values give t back. Inline: every
    // frame of every tween comes here.
    static float GetEasing(float t, Easing easeType) {
        switch (easeType) {
        case Easing::InQuad:
            return Quadratic::In(t);
        case Easing::OutQuad:
            return Quadratic::Out(t);
        case Easing::InOutQuad:
            return Quadratic::InOut(t);
        case Easing::InCubic:
            return Cubic::In(t);
        case Easing::OutCubic:
            return Cubic::Out(t);
        case Easing::InOutCubic:
            return Cubic::InOut(t);
        case Easing::InQuart:
            return Quartic::In(t);
        case Easing::OutQuart:
            return Quartic::Out(t);
        case Easing::InOutQuart:
            return Quartic::InOut(t);
        case Easing::InExpo:
            return Exponential::In(t);
        case Easing::OutExpo:
            return Exponential::Out(t);
        case Easing::InOutExpo:
            return Exponential::InOut(t);
        case Easing::InCirc:
            return Circular::In(t);
        case Easing::OutCirc:
            return Circular::Out(t);
        case Easing::InOutCirc:
            return Circular::InOut(t);
        case Easing::InQuint:
            return Quintic::In(t);
        case Easing::OutQuint:
            return Quintic::Out(t);
        case Easing::InOutQuint:
            return Quintic::InOut(t);
        case Easing::InBounce:
            return Bounce::In(t);
        case Easing::OutBounce:
            return Bounce::Out(t);
        case Easing::InOutBounce:
            return Bounce::InOut(t);
        case Easing::InBack:
            return Back::In(t);
        case Easing::OutBack:
            return Back::Out(t);
        case Easing::InOutBack:
            return Back::InOut(t);
        // An Easing value added without a case of its own ends up here and plays as linear.
        case Easing::Linear:
        default:
            return t;
        }
    }
};

} // namespace Talvero
