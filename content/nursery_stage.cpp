#include "content/nursery_stage.h"

#include "content/painter.h"
#include "content/ui_kit.h"
#include "engine/render/asset_owner.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace content {

using namespace engine;

StageSet BuildNurseryStage(Scene& scene) {
    StageSet set;
    GameObject* stage = scene.CreateObject("Stage");
    Painter p{scene, *stage->AddComponent<AssetOwner>()};
    set.root = stage;
    Transform* s = &stage->transform();

    const MaterialId wall = p.Paint(palette::kCream);
    const MaterialId floor = p.Paint(palette::kMint);
    const MaterialId peach = p.Paint(palette::kPeach);
    const MaterialId sky = p.Paint(palette::kSky);
    const MaterialId lemon = p.Paint(palette::kLemon);
    const MaterialId lilac = p.Paint(palette::kLilac);
    const MaterialId wood = p.Paint(Color::Hex("#E9C9A0"));
    const MaterialId white = p.Paint(Color{1, 1, 1, 1});

    // The room: a floor, a back wall with a window, two side walls.
    p.Shape(s, "Floor", PrimitiveType::Box, floor, {0, -0.05f, 1.5f}, {6, 0.1f, 7});
    p.Shape(s, "BackWall", PrimitiveType::Box, wall, {0, 1.6f, 3.2f}, {6, 3.4f, 0.1f});
    p.Shape(s, "LeftWall", PrimitiveType::Box, wall, {-2.2f, 1.6f, 1.0f}, {0.1f, 3.4f, 6});
    p.Shape(s, "RightWall", PrimitiveType::Box, wall, {2.2f, 1.6f, 1.0f}, {0.1f, 3.4f, 6});
    p.Shape(s, "Skirting", PrimitiveType::Box, peach, {0, 0.08f, 3.14f}, {6, 0.16f, 0.04f});
    p.Shape(s, "WindowFrame", PrimitiveType::Box, white, {0.9f, 1.75f, 3.13f}, {1.1f, 0.9f, 0.04f});

    GameObject* day = p.Group(s, "DayDressing");
    set.dayDressing = day;
    p.Shape(&day->transform(), "DaySky", PrimitiveType::Box, p.Paint(palette::kSky, true), {0.9f, 1.75f, 3.1f}, {0.95f, 0.75f, 0.03f});
    p.Shape(&day->transform(), "Sun", PrimitiveType::Sphere, p.Paint(palette::kLemon, true), {1.15f, 1.95f, 3.07f}, {0.18f, 0.18f, 0.02f});
    p.Shape(&day->transform(), "Shelf", PrimitiveType::Box, wood, {-1.2f, 1.4f, 3.05f}, {1.2f, 0.06f, 0.25f});
    p.Shape(&day->transform(), "BlockA", PrimitiveType::Box, peach, {-1.55f, 1.53f, 3.05f}, {0.2f, 0.2f, 0.2f}, {0, 20, 0});
    p.Shape(&day->transform(), "BlockB", PrimitiveType::Box, sky, {-1.25f, 1.53f, 3.05f}, {0.2f, 0.2f, 0.2f}, {0, -10, 0});
    p.Shape(&day->transform(), "Ball", PrimitiveType::Sphere, lilac, {-0.9f, 1.55f, 3.05f}, {0.22f, 0.22f, 0.22f});
    p.Shape(&day->transform(), "ToyBox", PrimitiveType::Box, lemon, {-1.6f, 0.25f, 2.6f}, {0.6f, 0.5f, 0.5f}, {0, 15, 0});

    GameObject* night = p.Group(s, "NightDressing");
    set.nightDressing = night;
    p.Shape(&night->transform(), "NightSky", PrimitiveType::Box, p.Paint(palette::kPlum, true), {0.9f, 1.75f, 3.1f}, {0.95f, 0.75f, 0.03f});
    p.Shape(&night->transform(), "Moon", PrimitiveType::Sphere, p.Paint(palette::kLemon, true), {0.7f, 1.9f, 3.07f}, {0.2f, 0.2f, 0.02f});
    p.Shape(&night->transform(), "LampStand", PrimitiveType::Cylinder, wood, {1.6f, 0.5f, 2.6f}, {0.05f, 0.5f, 0.05f});
    p.Shape(&night->transform(), "LampShade", PrimitiveType::Cylinder, p.Paint(palette::kLemon, true), {1.6f, 1.05f, 2.6f}, {0.35f, 0.15f, 0.35f});
    night->SetActive(false);

    // Seats: three high chairs in an arc and the play mat ("Pos_4") on the floor in front.
    GameObject* seats = p.Group(s, "Seats");
    const glm::vec3 chairAt[3] = {{-0.95f, 0, 1.55f}, {0, 0, 1.95f}, {0.95f, 0, 1.55f}};
    const float chairYaw[3] = {25, 0, -25};
    const MaterialId cushions[3] = {peach, sky, lilac};
    for (int i = 0; i < 3; ++i) {
        GameObject* seat = p.Group(&seats->transform(), "Pos_" + std::to_string(i + 1), chairAt[i], chairYaw[i]);
        HighChair(p, &seat->transform(), wood, cushions[i]);
        set.seats.push_back(&seat->transform());
    }
    GameObject* mat = p.Group(&seats->transform(), "Pos_4", {0, 0, 0.55f});
    p.Shape(&mat->transform(), "Mat", PrimitiveType::Cylinder, peach, {0, 0.01f, 0}, {0.9f, 0.01f, 0.7f});
    p.Shape(&mat->transform(), "MatRing", PrimitiveType::Cylinder, lemon, {0, 0.005f, 0}, {1.0f, 0.008f, 0.8f});
    set.seats.push_back(&mat->transform());

    // The caretaker: a taller figure with an apron, by the right wall.
    GameObject* care = p.Group(s, "Caretaker", {1.3f, 0, 2.75f}, 15);
    set.caretaker = care;
    const MaterialId skin = p.Paint(Color::Hex("#E8B996"));
    p.Shape(&care->transform(), "Body", PrimitiveType::Capsule, p.Paint(palette::kLilac), {0, 0.85f, 0}, {0.42f, 0.55f, 0.32f});
    p.Shape(&care->transform(), "Apron", PrimitiveType::Box, white, {0, 0.75f, -0.15f}, {0.34f, 0.5f, 0.04f});
    p.Shape(&care->transform(), "Head", PrimitiveType::Sphere, skin, {0, 1.55f, 0}, {0.32f, 0.32f, 0.32f});
    p.Shape(&care->transform(), "Hair", PrimitiveType::Sphere, p.Paint(Color::Hex("#6B4A3A")), {0, 1.62f, 0.04f}, {0.34f, 0.26f, 0.34f});

    GameObject* sun = p.Group(s, "Sun");
    // From over the camera's shoulder, so the faces of babies and walls turned to the player are lit.
    sun->transform().SetLocalEulerAngles({38, -20, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    light->intensity = 0.8f;

    // Just above a sitting baby's head, looking down about 20 degrees at the four seats.
    GameObject* cam = p.Group(s, "MainCamera", {0, 1.7f, -2.6f});
    cam->transform().SetLocalEulerAngles({20, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->backgroundColor = palette::kCream;
    set.mainCamera = cam;

    // Stat feedback: a puff of hearts or of grey clouds in the middle of the view.
    GameObject* fx = p.Group(s, "RewardEffects", {0, 1.1f, 0.4f});
    set.hearts = fx->AddComponent<ParticleSystem>(ParticleSystemDesc{
        .duration = 0.6f, .loop = false, .rate = 14, .burst = 6, .lifetime = 1.4f, .lifetimeJitter = 0.2f,
        .speed = 0.8f, .speedJitter = 0.3f, .spreadDegrees = 35, .emitRadius = 0.2f, .startSize = 0.16f,
        .endSize = 0.1f, .startColor = Color::Hex("#F48FB1"), .endColor = Color::Hex("#F48FB1", 0.0f),
        .shape = ParticleShape::Heart, .maxParticles = 40, .worldSpace = true});
    set.angryPuffs = fx->AddComponent<ParticleSystem>(ParticleSystemDesc{
        .duration = 0.6f, .loop = false, .rate = 10, .burst = 5, .lifetime = 1.0f, .speed = 0.5f,
        .spreadDegrees = 60, .emitRadius = 0.25f, .startSize = 0.2f, .endSize = 0.35f,
        .startColor = palette::kGrey.WithAlpha(0.8f), .endColor = palette::kGrey.WithAlpha(0.0f),
        .shape = ParticleShape::Puff, .maxParticles = 30, .worldSpace = true});
    return set;
}

} // namespace content
