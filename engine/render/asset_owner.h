// engine/render/asset_owner.h — the materials, textures and meshes made for one part of a scene,
// released when the object that holds them is destroyed, and so with the scene at the latest.
// Content that paints its own materials or textures while it builds hands each one to an owner;
// the registries then hold only what a live scene uses (shared primitives and particle sprites
// are made once per process and belong to no scene).
//
//   auto* assets = stage->AddComponent<AssetOwner>();
//   MaterialId wall = assets->Own(Materials::Create({.color = palette::kCream}));
#pragma once
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <vector>

namespace engine {

class AssetOwner : public Component {
public:
    ~AssetOwner() override;

    // Each returns its argument, now released with this component; a null handle is ignored.
    MaterialId Own(MaterialId material);
    TextureId Own(TextureId texture);
    MeshId Own(MeshId mesh);

    size_t Count() const { return materials_.size() + textures_.size() + meshes_.size(); }

private:
    std::vector<MaterialId> materials_;
    std::vector<TextureId> textures_;
    std::vector<MeshId> meshes_;
};

} // namespace engine
