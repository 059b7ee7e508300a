/*
 * Paints each sprite with TexturePainter when it is first asked for and caches the handle, so
 * later calls with that shape share one texture.
 */
#include "engine/render/particle_textures.h"

#include "engine/render/texture_painter.h"

#include <array>

namespace engine {
namespace {
constexpr int kSize = 64;
const Color kWhite{1, 1, 1, 1};

TextureId Paint(ParticleShape shape) {
    TexturePainter p(kSize, kSize);
    const glm::vec2 c{kSize * 0.5f, kSize * 0.5f};
    switch (shape) {
    case ParticleShape::SoftDot:
        // RadialFade only scales the alpha already there, so the canvas must be opaque first.
        p.Clear(kWhite);
        p.RadialFade(1.6f);
        return p.Upload("particle soft dot");
    case ParticleShape::Heart:
        p.Heart(c, kSize * 0.86f, kWhite);
        return p.Upload("particle heart");
    case ParticleShape::TearDrop:
        p.TearDrop(c, kSize * 0.86f, kWhite);
        return p.Upload("particle tear drop");
    case ParticleShape::Puff:
        // Three overlapping discs; offsets are in pixels from the centre, with y up.
        p.Circle(c + glm::vec2(-9, -4), 17, kWhite);
        p.Circle(c + glm::vec2(10, -3), 15, kWhite);
        p.Circle(c + glm::vec2(0, 9), 17, kWhite);
        return p.Upload("particle puff");
    case ParticleShape::Square:
        p.RoundedRect({12, 12}, {40, 40}, 4, kWhite);
        return p.Upload("particle square");
    }
    return {};
}
} // namespace

TextureId ParticleTextures::Get(ParticleShape shape) {
    // Indexed by the enum's value: a new shape needs another slot here and a case in Paint.
    static std::array<TextureId, 5> made{};
    TextureId& slot = made[size_t(shape)];
    // Paints again if the cached texture has been released.
    if (!slot || !Textures::Get(slot)) slot = Paint(shape);
    return slot;
}

} // namespace engine
