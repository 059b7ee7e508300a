// game/world/sound_variants.h — picks which variant of a sound plays. Its own small random
// stream, not the game's: which rattle or pop is heard never shifts the game's random draws
// (pay, needs, seats), so hooking a sound into a routine leaves a seeded run's outcome alone.
// The audio manager restarts the stream at each scene load, so a load's sounds repeat.
#pragma once
#include <cstdint>

namespace game {

class SoundVariants {
public:
    // Uniform in [0, count); 0 when count <= 1.
    static int Pick(int count);
    static void Restart(uint32_t seed = 0x5EED5u);

private:
    static inline uint32_t state_ = 0x5EED5u;
};

} // namespace game
