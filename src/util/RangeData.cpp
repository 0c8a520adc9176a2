/*
 * Draws random values from a range that is clamped once, before the first draw.
 */
#include "util/RangeData.h"

#include "util/MathExtensions.h"

namespace Talvero {

void RangeData::Clamp() {
    if (m_hasClamped) return;
    m_hasClamped = true;
    m_min = MathExtensions::Clamp(m_min, 0.0f, 1000.0f);
    // Uses the clamped m_min as lower bound, so (5, 2) becomes (5, 5).
    m_max = MathExtensions::Clamp(m_max, m_min, 1000.0f);
}

float RangeData::GetRand() {
    Clamp();
    if (MathExtensions::Approximately(m_min, m_max)) return m_max;
    Platform::Random rand = MathExtensions::GetRandom();
    return m_min + (m_max - m_min) * static_cast<float>(rand.NextDouble());
}

} // namespace Talvero
