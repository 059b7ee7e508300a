#include "engine/core/random.h"

#include <fmt/format.h>

#include <random>

namespace engine {
namespace {
// The engine's sequence is fixed by the standard; the standard library's distributions are
// not (libstdc++ and libc++ map the same bits to different numbers), so every draw below is
// made here from the raw 64-bit words, the same on every platform.
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{0x5eedda7caeULL};
    return engine;
}

// The high and low words of a 64 x 64-bit product, without relying on a 128-bit type.
struct Wide {
    uint64_t hi, lo;
};
Wide Multiply(uint64_t a, uint64_t b) {
    const uint64_t aLo = a & 0xffffffffu, aHi = a >> 32;
    const uint64_t bLo = b & 0xffffffffu, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xffffffffu)};
}

// An unbiased draw in [0, span) by Lemire's multiply-and-reject (the words it keeps and
// rejects are those libstdc++ keeps and rejects, so desktop runs kept their numbers).
uint64_t Below(uint64_t span) {
    Wide p = Multiply(Engine()(), span);
    if (p.lo < span) {
        const uint64_t threshold = (0 - span) % span;
        while (p.lo < threshold) p = Multiply(Engine()(), span);
    }
    return p.hi;
}
} // namespace

std::string Guid::ToString() const { return fmt::format("{:016x}{:016x}", hi, lo); }

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(Below(span)));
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
