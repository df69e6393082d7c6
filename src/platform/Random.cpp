/*
 * Draws integers and floats from one generator that lives for the whole program and starts from a
 * fixed seed, so runs repeat until Seed is given another value. Each Range overload first looks
 * for its own replacement source and otherwise takes 32-bit words from the generator.
 */
#include "Random.h"

#include <cmath>

namespace pd {

namespace {

// xoshiro128** : small, fast and the same on every platform.
struct Generator {
    uint32_t s[4];
    explicit Generator(uint64_t seed) { Reseed(seed); }
    void Reseed(uint64_t seed) {
        for (auto& word : s) {  // splitmix64 spreads the seed over the state
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
        }
        // An all-zero state would stay zero under the shifts and xors of Next and yield only
        // zeros.
        if (!(s[0] | s[1] | s[2] | s[3])) s[0] = 1;
    }
    // Valid for k from 1 to 31; k = 0 would shift by the full 32 bits, which is undefined.
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Gen() {
    static Generator g(0x5eed5eedull);
    return g;
}
std::function<int(int, int)>& IntOverride() {
    static std::function<int(int, int)> f;
    return f;
}
std::function<float(float, float)>& FloatOverride() {
    static std::function<float(float, float)> f;
    return f;
}

}  // namespace

int Random::Range(int min, int maxExclusive) {
    // An empty range is settled before the override is asked, so a replacement source sees only
    // ranges with at least one value.
    if (maxExclusive <= min) return min;
    if (IntOverride()) return IntOverride()(min, maxExclusive);
    // Widened to 64 bits because the difference can exceed int, as from INT_MIN to INT_MAX.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t draw;
    do draw = Gen().Next();
    while (draw >= limit);
    // For Range(5, 8) the span is 3 and the limit 4294967295; a draw of 10 leaves remainder 1 and
    // gives 6.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float maxInclusive) {
    if (FloatOverride()) return FloatOverride()(min, maxInclusive);
    // 24 random bits over [0, 1], both ends reachable.
    const float unit = static_cast<float>(Gen().Next() >> 8) / static_cast<float>((1u << 24) - 1);
    const float v = min + (maxInclusive - min) * unit;
    // Rounding in the line above could step just past an end, so the result is clamped; a reversed
    // range skips this, as the clamp would need min to be the lower end.
    if (min <= maxInclusive) return std::fmin(std::fmax(v, min), maxInclusive);
    return v;
}

void Random::Seed(uint64_t seed) { Gen().Reseed(seed); }
void Random::OverrideInts(std::function<int(int, int)> source) { IntOverride() = std::move(source); }
void Random::OverrideFloats(std::function<float(float, float)> source) { FloatOverride() = std::move(source); }

}  // namespace pd
