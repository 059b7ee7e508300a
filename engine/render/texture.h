// engine/render/texture.h — textures made in code: CPU-side RGBA8 pixels under a small handle.
// The renderer uploads a texture the first time it draws it and again after Touch() bumps its
// revision. Handle 0 is "no texture" (plain colour). A texture with a `paint` step makes its
// pixels only when they are first needed and may drop them again: a windowed renderer keeps the
// GPU's copy alone (the driver holds its own), so a face nobody sees is never painted, and no
// picture is held twice.
#pragma once
#include <cstdint>
#include <functional>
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
    // Makes `pixels` (width x height) when they are wanted and not there; it must make the same
    // picture every time. Null: the pixels are the texture's only copy and are always kept.
    std::function<void(TextureData&)> paint;

    // The pixels, painted first when they are made on demand and not there.
    const std::vector<uint32_t>& EnsurePixels();
    // Frees the pixels when `paint` can make them again; keeps them otherwise.
    void ReleasePixels();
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
