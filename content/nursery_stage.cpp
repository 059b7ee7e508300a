#include "content/nursery_stage.h"

#include "content/baby_model.h"
#include "content/painter.h"
#include "content/stage_layout.h"
#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/render/asset_owner.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace content {

using namespace engine;

namespace {

struct PropPaints {
    MaterialId wood, peach, sky, lemon, lilac, white;
};

// The dressing each care game's set shows around its prop while it runs, placed at the game's
// prop position: a side table with a bottle and a bib beside the high chair, toys beside the
// play mat, a round rug under the rocking horse, and bunting behind the balloon pump.
void BuildProp(Painter& p, Transform* at, const std::string& kind, const PropPaints& c) {
    if (kind == "sideTable") {
        p.Shape(at, "Table", PrimitiveType::Box, c.wood, {0.75f, 0.3f, 0.1f}, {0.36f, 0.04f, 0.3f});
        p.Shape(at, "TableLeg", PrimitiveType::Cylinder, c.wood, {0.75f, 0.15f, 0.1f}, {0.05f, 0.15f, 0.05f});
        p.Shape(at, "Bottle", PrimitiveType::Capsule, c.white, {0.68f, 0.42f, 0.1f}, {0.07f, 0.08f, 0.07f});
        p.Shape(at, "Teat", PrimitiveType::Sphere, c.peach, {0.68f, 0.52f, 0.1f}, glm::vec3(0.05f));
        p.Shape(at, "Bib", PrimitiveType::Box, c.sky, {0.84f, 0.33f, 0.08f}, {0.14f, 0.02f, 0.12f}, {0, 20, 0});
    } else if (kind == "toys") {
        p.Shape(at, "BlockA", PrimitiveType::Box, c.peach, {-0.75f, 0.07f, 0.1f}, glm::vec3(0.14f), {0, 20, 0});
        p.Shape(at, "BlockB", PrimitiveType::Box, c.sky, {-0.62f, 0.07f, 0.2f}, glm::vec3(0.14f), {0, -15, 0});
        p.Shape(at, "BlockC", PrimitiveType::Box, c.lemon, {-0.69f, 0.21f, 0.15f}, glm::vec3(0.14f), {0, 40, 0});
        p.Shape(at, "Ball", PrimitiveType::Sphere, c.lilac, {0.72f, 0.1f, 0.25f}, glm::vec3(0.2f));
    } else if (kind == "rug") {
        p.Shape(at, "Rug", PrimitiveType::Cylinder, c.lemon, {0, 0.004f, 0}, {1.3f, 0.004f, 1.3f});
        p.Shape(at, "RugRing", PrimitiveType::Cylinder, c.peach, {0, 0.002f, 0}, {1.45f, 0.003f, 1.45f});
    } else {  // "bunting"
        for (float x : {-1.0f, 1.0f}) p.Shape(at, "Pole", PrimitiveType::Cylinder, c.wood, {x, 0.8f, 0.6f}, {0.04f, 0.8f, 0.04f});
        const MaterialId flags[4] = {c.peach, c.sky, c.lemon, c.lilac};
        for (int i = 0; i < 9; ++i) {
            const float x = -0.88f + 0.22f * float(i);
            const float sag = 0.12f * (1.0f - (x * x));
            p.Shape(at, "Flag", PrimitiveType::Box, flags[i % 4], {x, 1.45f - sag, 0.6f}, {0.12f, 0.14f, 0.01f}, {0, 0, 45});
        }
    }
}

} // namespace

StageSet BuildNurseryStage(Scene& scene, const std::string& assetsDir) {
    const StageLayout layout = LoadStageLayout(assetsDir);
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

    // The nursery set (room, dressing, seats, caretaker): hidden until the first day starts.
    GameObject* setGroup = p.Group(s, "Set");
    set.setBG = setGroup;
    Transform* set_ = &setGroup->transform();

    // The room: a floor, a back wall with a window, two side walls.
    p.Shape(set_, "Floor", PrimitiveType::Box, floor, {0, -0.05f, 1.5f}, {6, 0.1f, 7});
    p.Shape(set_, "BackWall", PrimitiveType::Box, wall, {0, 1.6f, 3.2f}, {6, 3.4f, 0.1f});
    // The sun never reaches the side walls, which would fall into grey: they show their own,
    // slightly deeper cream, so the corner still reads.
    const MaterialId sideWall = p.Paint(Color::Hex("#EEE1CF"), true);
    p.Shape(set_, "LeftWall", PrimitiveType::Box, sideWall, {-2.2f, 1.6f, 1.0f}, {0.1f, 3.4f, 6});
    p.Shape(set_, "RightWall", PrimitiveType::Box, sideWall, {2.2f, 1.6f, 1.0f}, {0.1f, 3.4f, 6});
    p.Shape(set_, "Skirting", PrimitiveType::Box, peach, {0, 0.08f, 3.14f}, {6, 0.16f, 0.04f});
    p.Shape(set_, "WindowFrame", PrimitiveType::Box, white, {0.9f, 1.75f, 3.13f}, {1.1f, 0.9f, 0.04f});

    GameObject* day = p.Group(set_, "DayDressing");
    set.dayDressing = day;
    p.Shape(&day->transform(), "DaySky", PrimitiveType::Box, p.Paint(palette::kSky, true), {0.9f, 1.75f, 3.1f}, {0.95f, 0.75f, 0.03f});
    p.Shape(&day->transform(), "Sun", PrimitiveType::Sphere, p.Paint(palette::kLemon, true), {1.15f, 1.95f, 3.07f}, {0.18f, 0.18f, 0.02f});
    p.Shape(&day->transform(), "Shelf", PrimitiveType::Box, wood, {-1.2f, 1.4f, 3.05f}, {1.2f, 0.06f, 0.25f});
    p.Shape(&day->transform(), "BlockA", PrimitiveType::Box, peach, {-1.55f, 1.53f, 3.05f}, {0.2f, 0.2f, 0.2f}, {0, 20, 0});
    p.Shape(&day->transform(), "BlockB", PrimitiveType::Box, sky, {-1.25f, 1.53f, 3.05f}, {0.2f, 0.2f, 0.2f}, {0, -10, 0});
    p.Shape(&day->transform(), "Ball", PrimitiveType::Sphere, lilac, {-0.9f, 1.55f, 3.05f}, {0.22f, 0.22f, 0.22f});
    p.Shape(&day->transform(), "ToyBox", PrimitiveType::Box, lemon, {-1.75f, 0.25f, 2.6f}, {0.6f, 0.5f, 0.5f}, {0, 15, 0});

    GameObject* night = p.Group(set_, "NightDressing");
    set.nightDressing = night;
    p.Shape(&night->transform(), "NightSky", PrimitiveType::Box, p.Paint(palette::kPlum, true), {0.9f, 1.75f, 3.1f}, {0.95f, 0.75f, 0.03f});
    p.Shape(&night->transform(), "Moon", PrimitiveType::Sphere, p.Paint(palette::kLemon, true), {0.7f, 1.9f, 3.07f}, {0.2f, 0.2f, 0.02f});
    p.Shape(&night->transform(), "LampStand", PrimitiveType::Cylinder, wood, {1.6f, 0.5f, 2.6f}, {0.05f, 0.5f, 0.05f});
    p.Shape(&night->transform(), "LampShade", PrimitiveType::Cylinder, p.Paint(palette::kLemon, true), {1.6f, 1.05f, 2.6f}, {0.35f, 0.15f, 0.35f});
    night->SetActive(false);

    // Seats from assets/nursery.json: high chairs and the play mat ("Pos_4") on the floor.
    GameObject* seats = p.Group(set_, "Seats");
    const MaterialId cushions[3] = {peach, sky, lilac};
    for (size_t i = 0; i < layout.seats.size(); ++i) {
        const SeatSpec& spec = layout.seats[i];
        GameObject* seat = p.Group(&seats->transform(), spec.name, spec.position, spec.yaw);
        if (spec.mat) {
            p.Shape(&seat->transform(), "Mat", PrimitiveType::Cylinder, peach, {0, 0.01f, 0}, {0.9f, 0.01f, 0.7f});
            p.Shape(&seat->transform(), "MatRing", PrimitiveType::Cylinder, lemon, {0, 0.005f, 0}, {1.0f, 0.008f, 0.8f});
        } else {
            HighChair(p, &seat->transform(), wood, cushions[i % 3]);
        }
        set.seats.push_back(&seat->transform());
    }

    // The caretaker: a taller figure with an apron, by the right wall. "Figure" and "Head" are
    // the parts its animation moves.
    GameObject* care = p.Group(set_, "Caretaker", {1.3f, 0, 2.75f}, 15);
    set.caretaker = care;
    GameObject* figure = p.Group(&care->transform(), "Figure");
    const MaterialId skin = p.Paint(Color::Hex("#E8B996"));
    p.Shape(&figure->transform(), "Body", PrimitiveType::Capsule, p.Paint(palette::kLilac), {0, 0.85f, 0}, {0.42f, 0.55f, 0.32f});
    p.Shape(&figure->transform(), "Apron", PrimitiveType::Box, white, {0, 0.75f, -0.15f}, {0.34f, 0.5f, 0.04f});
    GameObject* head = p.Shape(&figure->transform(), "Head", PrimitiveType::Sphere, skin, {0, 1.55f, 0}, {0.32f, 0.32f, 0.32f});
    p.Shape(&head->transform(), "Hair", PrimitiveType::Sphere, p.Paint(Color::Hex("#6B4A3A")), {0, 0.22f, 0.12f}, {1.06f, 0.81f, 1.06f});

    // The mini-games' props, one per location id, waiting off stage.
    GameObject* locations = p.Group(s, "Locations");
    for (const LocationSpec& spec : layout.locations) {
        GameObject* prop = p.Group(&locations->transform(), "Location_" + std::to_string(spec.id), spec.rest);
        BuildProp(p, &prop->transform(), spec.prop, {wood, peach, sky, lemon, lilac, white});
        set.locations.push_back({spec.id, prop});
    }

    // Viewpoints the camera director jumps to: the day view and the day's end.
    GameObject* dayView = p.Group(s, "DayView", layout.dayView.position);
    dayView->transform().SetLocalEulerAngles(layout.dayView.euler);
    set.dayView = &dayView->transform();
    GameObject* endView = p.Group(s, "DayEndView", layout.dayEndView.position);
    endView->transform().SetLocalEulerAngles(layout.dayEndView.euler);
    set.dayEndView = &endView->transform();

    GameObject* sun = p.Group(s, "Sun");
    // From over the camera's shoulder, so the faces of babies and walls turned to the player are lit.
    sun->transform().SetLocalEulerAngles({38, -20, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    light->intensity = 0.8f;

    // Starts at the day view: just above a sitting baby's head, looking down at the seats.
    GameObject* cam = p.Group(s, "MainCamera", layout.dayView.position);
    cam->transform().SetLocalEulerAngles(layout.dayView.euler);
    auto* camera = cam->AddComponent<Camera>();
    // Portrait sitters live off stage on their own layer.
    camera->cullingMask = ~(1u << unsigned(kPortraitLayer));
    camera->fieldOfView = 60.0f;
    camera->backgroundColor = palette::kCream;
    set.mainCamera = cam;
    // The care games' sets face every way; the sun keeps to the camera's shoulder in each.
    light->headingOf = cam;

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
