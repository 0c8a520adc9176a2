#include "util/RangeData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/MathExtensions.h"

namespace Talvero {

void RangeData::Clamp() {
    if (m_hasClamped) return;
    m_hasClamped = true;
    m_min = MathExtensions::Clamp(m_min, 0.0f, 1000.0f);
    m_max = MathExtensions::Clamp(m_max, m_min, 1000.0f);
}

bool RangeData::Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

float RangeData::GetRand() {
    Clamp();
    if (Approximately(m_min, m_max)) return m_max;
    Platform::Random rand = MathExtensions::GetRandom();
    return m_min + (m_max - m_min) * static_cast<float>(rand.NextDouble());
}

} // namespace Talvero
