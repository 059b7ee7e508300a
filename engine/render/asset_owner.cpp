#include "engine/render/asset_owner.h"

namespace engine {

// In the destructor rather than OnDestroy: a component whose creation step never ran (a build
// that failed halfway) still lets go of what it was given.
AssetOwner::~AssetOwner() {
    for (MaterialId m : materials_) Materials::Release(m);
    for (TextureId t : textures_) Textures::Release(t);
    for (MeshId m : meshes_) Meshes::Release(m);
}

MaterialId AssetOwner::Own(MaterialId material) {
    if (material) materials_.push_back(material);
    return material;
}

TextureId AssetOwner::Own(TextureId texture) {
    if (texture) textures_.push_back(texture);
    return texture;
}

MeshId AssetOwner::Own(MeshId mesh) {
    if (mesh) meshes_.push_back(mesh);
    return mesh;
}

} // namespace engine
