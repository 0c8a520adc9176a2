#pragma once

namespace Talvero {

// A counter with an upper bound.
struct CapacityData {
    int Max = 0;
    int Cur = 0;

    CapacityData() = default;
    explicit CapacityData(int max) : Max(max) {}
    CapacityData(int max, int cur) : Max(max), Cur(cur), m_initCur(cur) {}
    // Copies Max and Cur; the copy resets to the copied Cur.
    CapacityData(const CapacityData& other) : Max(other.Max), Cur(other.Cur), m_initCur(other.Cur) {}
    CapacityData& operator=(const CapacityData& other) = default;

    // False (nothing changes) when full.
    bool Add() {
        if (Cur == Max) return false;
        ++Cur;
        return true;
    }
    // True when there was something to remove; never goes below 0.
    bool Remove() {
        bool had = Cur >= 1;
        Cur = Cur - 1 < 0 ? 0 : Cur - 1;
        return had;
    }
    bool IsAny() const { return Cur > 0; }
    bool IsFull() const { return Cur == Max; }
    void Reset() { Cur = m_initCur; }

    int m_initCur = 0;
};

} // namespace Talvero
