#pragma once
#include <cmath>
#include <limits>

#include "platform/Random.h"

namespace Talvero {

struct MathExtensions {
    static int Clamp(int val, int lower, int upper) {
        return val < lower ? lower : (val > upper ? upper : val);
    }
    static float Clamp(float val, float lower, float upper) {
        return val < lower ? lower : (val > upper ? upper : val);
    }
    // Equal within a relative millionth, or eight times the smallest float step near zero; never
    // for NaN.
    static bool Approximately(float a, float b) {
        const float tolerance = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)),
                                          std::numeric_limits<float>::denorm_min() * 8);
        return std::fabs(b - a) < tolerance;
    }
    // A new generator seeded from a fresh unique identifier; every caller that wants randomness
    // makes its own. Draws are Next(min, max) with max excluded.
    static Platform::Random GetRandom() { return Platform::Random::Fresh(); }
};

} // namespace Talvero
