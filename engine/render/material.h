// engine/render/material.h — how a surface looks: colour, main texture with offset and scale,
// and a few switches. Materials live in a registry under small handles so renderers can share
// one (the shared material) or own a copy (an instance; see MeshRenderer::material()).
#pragma once
#include "engine/render/color.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {

struct MaterialId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MaterialId&) const = default;
};

struct Material {
    Color color{1, 1, 1, 1};
    TextureId mainTexture;                 // none: plain colour
    glm::vec2 mainTextureOffset{0.0f};     // added to the mesh's UVs after the scale
    glm::vec2 mainTextureScale{1.0f};
    bool transparent = false;              // blended and drawn after opaque surfaces (also when colour alpha < 1)
    bool unlit = false;                    // ignores the light (windows, faces that glow)
    bool doubleSided = false;
    std::string name;
};

class Materials {
public:
    static MaterialId Create(Material material);
    static Material* Get(MaterialId id);   // null for 0 or an unknown id
    // A new material with the same settings; the copy is the caller's to release.
    static MaterialId Clone(MaterialId id);
    static void Release(MaterialId id);
    static size_t Count();
};

} // namespace engine
