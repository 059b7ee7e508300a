// engine/core/random.h — the one seedable random source. Integer ranges exclude the upper
// bound, float ranges include both; with a fixed seed a run repeats exactly.
#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

struct Guid {
    uint64_t hi = 0;
    uint64_t lo = 0;
    auto operator<=>(const Guid&) const = default;
    std::string ToString() const;
};

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);       // min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                                       // [0, 1]
    static Guid NewGuid();                                      // random 128-bit identifier
};

} // namespace engine
