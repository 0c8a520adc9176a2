#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

// A small, fast pseudo-random generator (xoshiro256**). Every user that wants randomness makes
// its own with Fresh(); draws never allocate.
class Random {
  public:
    explicit Random(std::uint64_t seed);

    // A generator seeded from the hash of a freshly generated unique identifier, or, while a seed
    // override is set, from that seed and a running count (reproducible runs).
    static Random Fresh();
    // Seeds later Fresh() generators deterministically; nullopt goes back to unique identifiers.
    // Without a call, the environment variable LARKMOOR_RANDOM_SEED (a decimal number) is used
    // when it is set.
    static void SetSeedOverride(std::optional<std::uint64_t> seed);

    // A whole number in [min, max); min when the range is empty.
    int Next(int min, int max);
    // A number in [min, max); min when the range is empty.
    float Next(float min, float max);
    // A number in [0, 1).
    double NextDouble();
    std::uint64_t NextU64();

  private:
    std::uint64_t m_s[4];
};

// The hash of a freshly generated unique identifier.
std::uint64_t FreshUuidHash();
// A freshly generated unique identifier in its standard form: 32 lower-case hexadecimal digits
// in groups of 8-4-4-4-12, joined by hyphens.
std::string NewUuidString();

} // namespace Platform
