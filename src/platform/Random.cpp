/*
 * Makes seeded random generators and unique ids. Fresh() picks a 64-bit seed, from the override if
 * one is set and otherwise from the hash of a new UUID, and the constructor spreads it over the
 * state words. The bounded and fractional draws all derive from NextU64(). The override and its
 * counter are process-wide, so threads must not change them at the same time. UUID bytes come from
 * getentropy under Emscripten and from libuuid elsewhere.
 */
#include "platform/Random.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>
#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <unistd.h>
#include <cstring>
#include <ctime>
#else
#include <uuid/uuid.h>
#endif

namespace Platform {

namespace {
// Steps x by a constant and returns a scrambled copy, so repeated calls on one variable walk
// through a sequence. The scrambling is reversible: different x give different results.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be from 1 to 63, since shifting by 64 is undefined; the callers use 7 and 45.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct SeedState {
    bool checkedEnv = false;
    std::optional<std::uint64_t> override;
    std::uint64_t count = 0;
};

// Built on first use, so it also works during static initialisation elsewhere.
SeedState& Seeds() {
    static SeedState s;
    return s;
}
} // namespace

#ifdef __EMSCRIPTEN__
namespace {
// A random (version 4) id from the browser's cryptographic generator.
void NewUuidBytes(unsigned char (&id)[16]) {
    if (getentropy(id, sizeof id) != 0) {
        std::uint64_t x = static_cast<std::uint64_t>(std::time(nullptr)) ^ reinterpret_cast<std::uintptr_t>(&id);
        for (int i = 0; i < 16; i += 8) {
            std::uint64_t r = SplitMix64(x);
            std::memcpy(id + i, &r, 8);
        }
    }
    // Sets the version and variant bits and keeps the rest: 0xAB in byte 6 becomes 0x4B, and 0xFF
    // in byte 8 becomes 0xBF.
    id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40);
    id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);
}
} // namespace

std::uint64_t FreshUuidHash() {
    unsigned char id[16];
    NewUuidBytes(id);
    std::string_view bytes(reinterpret_cast<const char*>(id), sizeof id);
    return std::hash<std::string_view>{}(bytes);
}

std::string NewUuidString() {
    unsigned char id[16];
    NewUuidBytes(id);
    // 32 digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", id[0],
                  id[1], id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10], id[11], id[12], id[13],
                  id[14], id[15]);
    return text;
}
#else
std::uint64_t FreshUuidHash() {
    uuid_t id;
    uuid_generate(id);
    std::string_view bytes(reinterpret_cast<const char*>(id), sizeof id);
    return std::hash<std::string_view>{}(bytes);
}

std::string NewUuidString() {
    uuid_t id;
    uuid_generate(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

#endif

// The words come from different x values, so at most one can be zero. An all-zero state would
// produce zeros forever.
Random::Random(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& s : m_s)
        s = SplitMix64(x);
}

Random Random::Fresh() {
    SeedState& st = Seeds();
    if (!st.checkedEnv) {
        st.checkedEnv = true;
        if (!st.override) {
            if (const char* env = std::getenv("LARKMOOR_RANDOM_SEED"); env && *env) {
                char* end = nullptr;
                unsigned long long v = std::strtoull(env, &end, 10);
                // The whole text must parse: "42" sets the override, "42x" is ignored.
                if (end && *end == '\0') st.override = v;
            }
        }
    }
    if (st.override) {
        // The count gives each generator its own seed, so a run repeats only if its Fresh() calls
        // come in the same order.
        std::uint64_t x = *st.override + 0x632BE59BD9B4E019ull * ++st.count;
        return Random(SplitMix64(x));
    }
    return Random(FreshUuidHash());
}

void Random::SetSeedOverride(std::optional<std::uint64_t> seed) {
    SeedState& st = Seeds();
    // An explicit choice, nullopt included, stops the environment from being read later.
    st.checkedEnv = true;
    st.override = seed;
    // Restarting the count makes setting the same seed again replay the same generators.
    st.count = 0;
}

std::uint64_t Random::NextU64() {
    // The result is taken before the state moves on, and the updates below depend on their order
    // because later ones read words already changed.
    const std::uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 45);
    return result;
}

double Random::NextDouble() {
    // Keeps the top 53 bits, all a double holds exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

int Random::Next(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int: -2000000000 to 2000000000 spans 4000000000.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Unbiased bounded draw (multiply and reject the short tail).
    unsigned __int128 m = static_cast<unsigned __int128>(NextU64()) * range;
    std::uint64_t low = static_cast<std::uint64_t>(m);
    if (low < range) {
        // The threshold is 2^64 mod range, for example 4 when range is 6. It is below range, so
        // the slow modulo is needed only when low is too.
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(NextU64()) * range;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 64));
}

float Random::Next(float min, float max) {
    // Written this way round so that a NaN bound also returns min.
    if (!(max > min)) return min;
    float v = static_cast<float>(min + (static_cast<double>(max) - min) * NextDouble());
    // Rounding to float may land on max itself.
    if (v >= max) v = std::nextafter(max, min);
    if (v < min) v = min;
    return v;
}

} // namespace Platform
