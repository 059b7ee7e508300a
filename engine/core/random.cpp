#include "engine/core/random.h"

#include <fmt/format.h>

#include <random>

namespace engine {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{0x5eedda7caeULL};
    return engine;
}
} // namespace

std::string Guid::ToString() const { return fmt::format("{:016x}{:016x}", hi, lo); }

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed grid so both ends can come up.
    constexpr uint64_t kSteps = (1ULL << 24);
    const uint64_t k = Engine()() % (kSteps + 1);
    return minInclusive + (maxInclusive - minInclusive) * float(double(k) / double(kSteps));
}

float Random::Value() { return Range(0.0f, 1.0f); }

Guid Random::NewGuid() { return Guid{Engine()(), Engine()()}; }

} // namespace engine
