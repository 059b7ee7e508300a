#include "game/world/sound_variants.h"

namespace game {

int SoundVariants::Pick(int count) {
    if (count <= 1) return 0;
    // xorshift32: plenty for choosing among a handful of clips.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return int(state_ % uint32_t(count));
}

void SoundVariants::Restart(uint32_t seed) { state_ = seed ? seed : 1u; }

} // namespace game
