// content/baby_model.h — the babies as ART.md draws them: a sphere head whose texture carries the
// face (four faces per skin tone, painted in code), a capsule body in a onesie colour, short
// capsule arms and legs, one accessory, two tear streams and four emotion effects. Also the
// portrait a board ad shows: a camera that looks the baby's own model in the face once.
#pragma once
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace engine {
class MeshRenderer;
class ParticleSystem;
} // namespace engine

namespace content {

struct BabyLook {
    engine::Color skin;
    engine::Color onesie;
    std::string accessory;  // bow, cap, bonnet, pacifier, bib
};

// Faces in the order the actor keeps them: normal, cry, happy, sad. Front of the head at u = 0.5.
using FaceSet = std::array<engine::TextureId, 4>;
FaceSet PaintFaces(engine::Color skin);

// Shared materials of one baby's look; the caller owns them.
struct BabyMaterials {
    engine::MaterialId head, onesie, limbs, accessory, accent;
};
BabyMaterials MakeBabyMaterials(const BabyLook& look, engine::TextureId normalFace);

// What a built figure hands to its components.
struct BabyFigure {
    engine::GameObject* model = nullptr;      // the animated object; first child of the root
    engine::MeshRenderer* body = nullptr;     // "main_body": the head, wearing the face
    std::array<engine::ParticleSystem*, 2> tears{};
    std::array<engine::ParticleSystem*, 4> emotions{};  // 0 sparkle, 1 happy, 2 sad, 3 cry
    engine::GameObject* click = nullptr;      // the click collider's object
};

// Builds the figure under `root` (the actor's root object); the figure sits with its hips on
// the root's origin and faces the root's -z (toward the nursery camera).
BabyFigure BuildBabyFigure(engine::Scene& scene, engine::GameObject& root, const BabyLook& look, const BabyMaterials& m);

// The layer portrait models and their cameras live on; the nursery camera does not draw it.
inline constexpr int kPortraitLayer = 8;
// The layer babies' click colliders live on (what touches test).
inline constexpr int kBabyLayer = 9;

} // namespace content
