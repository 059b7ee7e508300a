// content/painter.h — the small builder the 3D content is made with: flat materials in the
// palette and primitive shapes placed in a parent's local space.
#pragma once
#include "engine/core/scene.h"
#include "engine/render/asset_owner.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

#include <string>

namespace content {

struct Painter {
    engine::Scene& scene;
    engine::AssetOwner& assets;  // the materials painted go with the part of the scene that owns them

    engine::MaterialId Paint(engine::Color c, bool unlit = false) {
        engine::Material m;
        m.color = c;
        m.unlit = unlit;
        return assets.Own(engine::Materials::Create(m));
    }

    engine::GameObject* Shape(engine::Transform* parent, const std::string& name, engine::PrimitiveType type,
                              engine::MaterialId material, glm::vec3 pos, glm::vec3 scale, glm::vec3 euler = {0, 0, 0}) {
        engine::GameObject* o = scene.CreateObject(name, parent);
        o->transform().localPosition = pos;
        o->transform().localScale = scale;
        o->transform().SetLocalEulerAngles(euler);
        o->AddComponent<engine::MeshRenderer>(engine::Meshes::Primitive(type), material);
        return o;
    }

    engine::GameObject* Group(engine::Transform* parent, const std::string& name, glm::vec3 pos = {0, 0, 0}, float yaw = 0) {
        engine::GameObject* o = scene.CreateObject(name, parent);
        o->transform().localPosition = pos;
        o->transform().SetLocalEulerAngles({0, yaw, 0});
        return o;
    }
};

// A small high chair: four legs, a seat, a back and a tray; the seat point is the object itself.
inline void HighChair(Painter& p, engine::Transform* seat, engine::MaterialId wood, engine::MaterialId cushion) {
    using engine::PrimitiveType;
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 0.16f : -0.16f), z = (i / 2 ? 0.16f : -0.16f);
        p.Shape(seat, "Leg", PrimitiveType::Cylinder, wood, {x, 0.22f, z}, {0.04f, 0.22f, 0.04f});
    }
    p.Shape(seat, "Seat", PrimitiveType::Box, cushion, {0, 0.46f, 0}, {0.42f, 0.06f, 0.42f});
    p.Shape(seat, "Back", PrimitiveType::Box, wood, {0, 0.72f, 0.19f}, {0.42f, 0.5f, 0.05f});
    p.Shape(seat, "Tray", PrimitiveType::Box, wood, {0, 0.62f, -0.24f}, {0.46f, 0.04f, 0.16f});
}

} // namespace content
