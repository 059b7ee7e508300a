/*
 * Each renderer joins a shared list when constructed and leaves it when destroyed. Its private
 * material is cloned from the shared one on demand.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/instance_list.h"

namespace engine {

MeshRenderer::MeshRenderer() { InstanceList<MeshRenderer>::Add(this); }

MeshRenderer::MeshRenderer(MeshId m, MaterialId material) : mesh(m), shared_(material) {
    InstanceList<MeshRenderer>::Add(this);
}

MeshRenderer::~MeshRenderer() {
    InstanceList<MeshRenderer>::Remove(this);
    if (instance_) Materials::Release(instance_);
}

void MeshRenderer::SetSharedMaterial(MaterialId material) {
    shared_ = material;
    if (instance_) Materials::Release(instance_);
    // Cleared so the destructor can't release the same instance again.
    instance_ = {};
}

Material& MeshRenderer::material() {
    // Clones again when the instance's handle no longer resolves.
    if (!instance_ || !Materials::Get(instance_)) instance_ = Materials::Clone(shared_);
    return *Materials::Get(instance_);
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return InstanceList<MeshRenderer>::All(); }

} // namespace engine
