// The game's one random generator, seedable for repeatable runs (--seed). Integer ranges exclude
// their top, float ranges include both ends. Tests may replace the source to force a draw.
#pragma once
#include <cstdint>
#include <functional>

namespace pd {

class Random {
public:
    static int Range(int min, int maxExclusive);          // min when the range is empty
    static float Range(float min, float maxInclusive);
    static void Seed(uint64_t seed);
    // Test hook: every integer draw asks `source(min, maxExclusive)` instead; null restores.
    static void OverrideInts(std::function<int(int, int)> source);
    static void OverrideFloats(std::function<float(float, float)> source);
};

}  // namespace pd
