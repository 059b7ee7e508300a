#include "engine/render/texture.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {
struct Registry {
    std::unordered_map<uint32_t, TextureData> textures;
    uint32_t next = 1;
};
Registry& R() {
    static Registry r;
    return r;
}
uint32_t Channel(float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

uint32_t PackRGBA(float r, float g, float b, float a) {
    return Channel(r) | (Channel(g) << 8) | (Channel(b) << 16) | (Channel(a) << 24);
}

TextureId Textures::Create(TextureData data) {
    const uint32_t id = R().next++;
    R().textures.emplace(id, std::move(data));
    return TextureId{id};
}

TextureData* Textures::Get(TextureId id) {
    auto it = R().textures.find(id.id);
    return it == R().textures.end() ? nullptr : &it->second;
}

void Textures::Touch(TextureId id) {
    if (TextureData* t = Get(id)) ++t->revision;
}

void Textures::Release(TextureId id) { R().textures.erase(id.id); }
size_t Textures::Count() { return R().textures.size(); }

} // namespace engine
