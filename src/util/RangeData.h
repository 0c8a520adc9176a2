#pragma once
#include "platform/FieldVisitor.h"

namespace Talvero {

// A range from which a value is drawn at random (editor data).
struct RangeData {
    float m_min = 0;
    float m_max = 0;
    // The one-time clamping has been done (not editor data).
    bool m_hasClamped = false;

    RangeData() = default;
    explicit RangeData(float def) : m_min(def), m_max(def) {}
    RangeData(float min, float max) : m_min(min), m_max(max) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_min", m_min);
        v.Field("m_max", m_max);
    }

    // Once per record: m_min into [0, 1000], then m_max into [m_min, 1000].
    void Clamp();
    // Clamp(), then m_max when both ends are about equal, otherwise a uniform draw in [m_min, m_max)
    // from a freshly seeded generator.
    float GetRand();
};

} // namespace Talvero
