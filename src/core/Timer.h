#pragma once

namespace Talvero {

struct TimerData {
    float Max = 0;
    float Cur = 0;
    float Multiplier = 1;

    TimerData() = default;
    explicit TimerData(float max) : Max(max) {}
    TimerData(float max, float multiplier) : Max(max), Multiplier(multiplier) {}
};

// A frame-driven stopwatch: its user advances it with the frame time; it owns no clock and
// keeps counting past Max.
class Timer {
  public:
    explicit Timer(float max) : m_data(max) {}
    explicit Timer(int max) : m_data(static_cast<float>(max)) {}
    // So that a double span is not ambiguous between the two above.
    explicit Timer(double max) : m_data(static_cast<float>(max)) {}
    explicit Timer(const TimerData& data) : m_data(data) {}

    // True while the timer is still running (Cur <= Max).
    bool UpdateTimer(float dT) {
        m_data.Cur += m_data.Multiplier * dT;
        return m_data.Cur <= m_data.Max;
    }
    void Reset() { m_data.Cur = 0; }
    // Gives back time; the elapsed time stays within [0, Max].
    void AddTime(float time);
    float GetCurrentTime() const { return m_data.Cur; }
    float GetDeltaTime() const { return m_data.Max - m_data.Cur; }
    // Cur / Max, not clamped (above 1 once overrun). A span of zero or less has nothing left to
    // measure and reads 1, instead of dividing by zero.
    float GetPercentage() const { return m_data.Max > 0 ? m_data.Cur / m_data.Max : 1.0f; }

    TimerData& Data() { return m_data; }
    const TimerData& Data() const { return m_data; }

  private:
    TimerData m_data;
};

} // namespace Talvero
