// engine/render/particle_textures.h — the sprites particles are drawn with, painted in code on
// first use and shared: a soft round dot, a heart, a tear drop, a puff and a confetti square.
// All are white on transparent so a particle's colour tints them.
#pragma once
#include "engine/render/texture.h"

namespace engine {

enum class ParticleShape { SoftDot, Heart, TearDrop, Puff, Square };

class ParticleTextures {
public:
    static TextureId Get(ParticleShape shape);
};

} // namespace engine
