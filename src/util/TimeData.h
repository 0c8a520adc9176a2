#pragma once
#include "platform/FieldVisitor.h"
#include "util/RangeData.h"

namespace Talvero {

// Duration and delay of a timed action, each a range in seconds (editor data).
struct TimeData {
    RangeData m_duration;
    RangeData m_delay;

    TimeData() = default;
    explicit TimeData(float duration) : m_duration(duration), m_delay(0) {}
    TimeData(float duration, float delay) : m_duration(duration), m_delay(delay) {}
    explicit TimeData(const RangeData& duration) : m_duration(duration), m_delay(0) {}
    TimeData(const RangeData& duration, const RangeData& delay) : m_duration(duration), m_delay(delay) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_duration", m_duration);
        v.Field("m_delay", m_delay);
    }
};

} // namespace Talvero
