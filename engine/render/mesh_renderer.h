// engine/render/mesh_renderer.h — draws one mesh with one material at its object's transform.
// The shared material may be used by many renderers: changing it changes all of them. The
// instance from material() belongs to this renderer alone and dies with it.
//
//   auto* body = object->AddComponent<MeshRenderer>(Meshes::Primitive(PrimitiveType::Capsule), skin);
//   body->material().mainTexture = cryFace;   // only this baby's face changes
#pragma once
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer();
    MeshRenderer(MeshId mesh, MaterialId sharedMaterial);
    ~MeshRenderer() override;

    MeshId mesh;

    MaterialId sharedMaterial() const { return shared_; }
    // Replaces the shared material and drops this renderer's instance, if any.
    void SetSharedMaterial(MaterialId material);
    // The shared material's settings (null when it has none). Changing them changes every
    // renderer that shares it.
    Material* sharedMaterialData() const { return Materials::Get(shared_); }
    // This renderer's own material: on first use a copy of the shared one, drawn from then on.
    Material& material();
    bool HasMaterialInstance() const { return bool(instance_); }
    // What is drawn: the instance when there is one, else the shared material.
    MaterialId DrawnMaterial() const { return instance_ ? instance_ : shared_; }

    static const std::vector<MeshRenderer*>& All();

private:
    MaterialId shared_;
    MaterialId instance_;
};

} // namespace engine
