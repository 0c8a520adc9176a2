#pragma once
#include "platform/Random.h"

namespace Talvero {

struct MathExtensions {
    static int Clamp(int val, int lower, int upper) {
        return val < lower ? lower : (val > upper ? upper : val);
    }
    static float Clamp(float val, float lower, float upper) {
        return val < lower ? lower : (val > upper ? upper : val);
    }
    // A new generator seeded from a fresh unique identifier; every caller that wants randomness
    // makes its own. Draws are Next(min, max) with max excluded.
    static Platform::Random GetRandom() { return Platform::Random::Fresh(); }
};

} // namespace Talvero
