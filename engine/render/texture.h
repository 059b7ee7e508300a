// engine/render/texture.h — textures made in code: CPU-side RGBA8 pixels under a small handle.
// The renderer uploads a texture the first time it draws it and again after Touch() bumps its
// revision. Handle 0 is "no texture" (plain colour).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextureId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureId&) const = default;
};

struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // RGBA8, row 0 at the top, packed as 0xAABBGGRR (little endian bytes R,G,B,A)
    bool repeat = false;           // wrap instead of clamp (scrolling bars)
    bool smooth = true;            // linear filtering
    uint32_t revision = 1;
    std::string name;
};

class Textures {
public:
    static TextureId Create(TextureData data);
    static TextureData* Get(TextureId id);  // null for 0 or an unknown id
    static void Touch(TextureId id);        // pixels changed: upload again
    static void Release(TextureId id);
    static size_t Count();
};

// Packs 0..1 colour channels into one RGBA8 pixel.
uint32_t PackRGBA(float r, float g, float b, float a);

} // namespace engine
