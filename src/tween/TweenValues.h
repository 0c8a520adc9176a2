#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

namespace Talvero {

// The one to four floats a tween animates (alpha, a position, a colour), kept inline: they are
// read and written every frame, so they sit beside the tween instead of on the heap. Values
// beyond the fourth are dropped.
class TweenValues {
  public:
    static constexpr std::size_t kCapacity = 4;
    using value_type = float;
    using iterator = float*;
    using const_iterator = const float*;

    TweenValues() = default;
    TweenValues(std::initializer_list<float> values) { Assign(values.begin(), values.size()); }
    TweenValues(std::span<const float> values) { Assign(values.data(), values.size()); }
    TweenValues(const std::vector<float>& values) { Assign(values.data(), values.size()); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Not checked against size(): i must be below kCapacity, and a place past the count holds a
    // zero or a leftover float. at() is the checked read.
    float& operator[](std::size_t i) { return m_values[i]; }
    float operator[](std::size_t i) const { return m_values[i]; }
    float at(std::size_t i) const {
        if (i >= m_size) throw std::out_of_range("TweenValues::at");
        return m_values[i];
    }
    float* data() { return m_values.data(); }
    const float* data() const { return m_values.data(); }
    iterator begin() { return m_values.data(); }
    iterator end() { return m_values.data() + m_size; }
    const_iterator begin() const { return m_values.data(); }
    const_iterator end() const { return m_values.data() + m_size; }

    void assign(std::size_t count, float value) {
        m_size = Clamp(count);
        for (std::size_t i = 0; i < m_size; ++i)
            m_values[i] = value;
    }
    // New places get value; existing ones keep theirs.
    void resize(std::size_t count, float value = 0.0f) {
        std::size_t n = Clamp(count);
        for (std::size_t i = m_size; i < n; ++i)
            m_values[i] = value;
        // Stored after the loop, which needs the old count as its start: growing from 1 to 3 fills
        // places 1 and 2, and shrinking skips the loop.
        m_size = static_cast<std::uint8_t>(n);
    }
    void clear() { m_size = 0; }

    std::vector<float> ToVector() const { return {begin(), end()}; }

    using Lanes = std::array<float, kCapacity>;
    // to - from in every place: how far a value goes.
    static Lanes Difference(const TweenValues& to, const TweenValues& from) {
        Lanes d;
        for (std::size_t i = 0; i < kCapacity; ++i)
            d[i] = to.m_values[i] - from.m_values[i];
        return d;
    }
    // from + t * delta, with from's size. Every place is computed, used or not, so that the whole
    // is one vector operation and one store, which a read right after is served from.
    static TweenValues Along(const TweenValues& from, const Lanes& delta, float t) {
        TweenValues v;
        for (std::size_t i = 0; i < kCapacity; ++i)
            v.m_values[i] = from.m_values[i] + t * delta[i];
        v.m_size = from.m_size;
        return v;
    }

    friend bool operator==(const TweenValues& a, const TweenValues& b) {
        // Only places in use are compared, so leftovers beyond the count cannot make equal values
        // differ.
        if (a.m_size != b.m_size) return false;
        for (std::size_t i = 0; i < a.m_size; ++i)
            if (a.m_values[i] != b.m_values[i]) return false;
        return true;
    }
    friend bool operator==(const TweenValues& a, const std::vector<float>& b) { return a == TweenValues(b); }

  private:
    static std::uint8_t Clamp(std::size_t count) {
        // The limit is applied before the narrowing cast: a count of 257 gives 4, where a bare
        // cast would wrap to 1.
        return static_cast<std::uint8_t>(count < kCapacity ? count : kCapacity);
    }
    void Assign(const float* values, std::size_t count) {
        m_size = Clamp(count);
        for (std::size_t i = 0; i < m_size; ++i)
            m_values[i] = values[i];
    }

    std::array<float, kCapacity> m_values{};
    std::uint8_t m_size = 0;
};

} // namespace Talvero
