/*
 * Stores textures in one handle pool, and lets those with a paint step build their pixels on
 * demand and free them again.
 */
#include "engine/render/texture.h"

#include "engine/core/handle_pool.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Built on first call, so it is ready even during static initialization.
HandlePool<TextureData>& R() {
    static HandlePool<TextureData> pool;
    return pool;
}
// Clamps, then rounds to nearest: 0.5 becomes 127.5, stored as 128.
uint32_t Channel(float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

uint32_t PackRGBA(float r, float g, float b, float a) {
    return Channel(r) | (Channel(g) << 8) | (Channel(b) << 16) | (Channel(a) << 24);
}

const std::vector<uint32_t>& TextureData::EnsurePixels() {
    if (pixels.empty() && paint) paint(*this);
    return pixels;
}

void TextureData::ReleasePixels() {
    if (!paint) return;
    pixels.clear();
    // clear() alone would keep the capacity allocated.
    pixels.shrink_to_fit();
}

TextureId Textures::Create(TextureData data) { return TextureId{R().Add(std::move(data))}; }
TextureData* Textures::Get(TextureId id) { return R().Get(id.id); }

void Textures::Touch(TextureId id) {
    if (TextureData* t = Get(id)) ++t->revision;
}

void Textures::Release(TextureId id) { R().Release(id.id); }
size_t Textures::Count() { return R().Count(); }

} // namespace engine
