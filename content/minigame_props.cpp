/*
 * Builds the pieces of the care games out of primitive shapes, each with a position, size and turn
 * in its parent's local space. The spoon, rattle, star and horse get a group of their own and
 * return it, so one transform carries all their parts; the fixed pieces hang their shapes directly
 * on the parent and return nothing. Colours come from the Painter as material ids, except in
 * Balloon, which takes finished ids because a template calls it whenever it makes a balloon. The
 * spoon, rattle and balloon also carry a box collider fitted by hand to their shapes.
 */
#include "content/minigame_props.h"

#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

#include <cmath>

namespace content::props {

using namespace engine;

void Backdrop(Painter& p, Transform* parent) {
    // The box is 0.1 thick and centred at -0.05, so its top lies at y = 0, the height the other
    // props are measured from.
    p.Shape(parent, "Floor", PrimitiveType::Box, p.Paint(palette::kMint), {0, -0.05f, 0}, {5, 0.1f, 5});
    p.Shape(parent, "Wall", PrimitiveType::Box, p.Paint(palette::kCream), {0, 1.6f, 1.6f}, {5, 3.4f, 0.1f});
    // The wall's face is at z = 1.55 and the skirting runs from 1.52 to 1.56: it stands 0.03 out
    // of the wall and its back is sunk in, so no two faces coincide.
    p.Shape(parent, "Skirting", PrimitiveType::Box, p.Paint(palette::kPeach), {0, 0.08f, 1.54f}, {5, 0.16f, 0.04f});
}

GameObject* Spoon(Painter& p, Transform* parent) {
    GameObject* spoon = p.Group(parent, "Spoon");
    const MaterialId steel = p.Paint(Color::Hex("#D9DEE6"));
    p.Shape(&spoon->transform(), "Bowl", PrimitiveType::Sphere, steel, {0, 0, 0}, {0.07f, 0.025f, 0.09f});
    p.Shape(&spoon->transform(), "Mash", PrimitiveType::Sphere, p.Paint(palette::kLemon), {0, 0.012f, 0}, {0.05f, 0.02f, 0.06f});
    p.Shape(&spoon->transform(), "Handle", PrimitiveType::Box, p.Paint(palette::kSky), {0, -0.01f, -0.16f}, {0.025f, 0.015f, 0.24f});
    // Generous for a finger: the collider covers the bowl and most of the handle.
    auto* collider = spoon->AddComponent<BoxCollider>();
    // Along z the box runs from -0.26 to 0.1, while the handle ends at -0.28. If the handle's
    // length changes, the centre and the size both have to follow.
    collider->center = {0, 0, -0.08f};
    collider->size = {0.14f, 0.1f, 0.36f};
    return spoon;
}

void Bowl(Painter& p, Transform* parent, glm::vec3 at) {
    p.Shape(parent, "Bowl", PrimitiveType::Cylinder, p.Paint(palette::kPeach), at, {0.16f, 0.04f, 0.16f});
    p.Shape(parent, "Mash", PrimitiveType::Sphere, p.Paint(palette::kLemon), at + glm::vec3(0, 0.035f, 0), {0.13f, 0.04f, 0.13f});
}

void Mat(Painter& p, Transform* parent) {
    p.Shape(parent, "Mat", PrimitiveType::Cylinder, p.Paint(palette::kPeach), {0, 0.01f, 0}, {0.9f, 0.01f, 0.7f});
    // Wider than the mat and lower, so only a rim of it shows around the edge.
    p.Shape(parent, "MatRing", PrimitiveType::Cylinder, p.Paint(palette::kLemon), {0, 0.005f, 0}, {1.0f, 0.008f, 0.8f});
}

GameObject* Rattle(Painter& p, Transform* parent) {
    GameObject* rattle = p.Group(parent, "Rattle");
    p.Shape(&rattle->transform(), "Head", PrimitiveType::Sphere, p.Paint(palette::kLilac), {0, 0, 0}, {0.11f, 0.11f, 0.11f});
    p.Shape(&rattle->transform(), "Band", PrimitiveType::Cylinder, p.Paint(palette::kLemon), {0, 0, 0}, {0.115f, 0.02f, 0.115f});
    p.Shape(&rattle->transform(), "Handle", PrimitiveType::Cylinder, p.Paint(palette::kSky), {0, -0.1f, 0}, {0.03f, 0.07f, 0.03f});
    p.Shape(&rattle->transform(), "Knob", PrimitiveType::Sphere, p.Paint(palette::kPeach), {0, -0.18f, 0}, {0.05f, 0.05f, 0.05f});
    auto* collider = rattle->AddComponent<BoxCollider>();
    // In y the box runs from -0.22 to 0.08, from below the knob to above the head. The origin is
    // the head, so the centre has to be shifted down.
    collider->center = {0, -0.07f, 0};
    collider->size = {0.16f, 0.3f, 0.16f};
    return rattle;
}

GameObject* Star(Painter& p, Transform* parent, const std::string& name, glm::vec3 at) {
    GameObject* star = p.Group(parent, name, at);
    const MaterialId gold = p.Paint(palette::kGold, true);
    // Two thin squares in the same plane, one turned by 45 degrees, give eight points.
    p.Shape(&star->transform(), "A", PrimitiveType::Box, gold, {0, 0, 0}, {0.07f, 0.07f, 0.01f}, {0, 0, 45});
    p.Shape(&star->transform(), "B", PrimitiveType::Box, gold, {0, 0, 0}, {0.07f, 0.07f, 0.01f});
    return star;
}

GameObject* RockingHorse(Painter& p, Transform* parent) {
    // The rocking object turns about the rockers' centre of curvature, so at any tilt the arcs
    // still touch the floor under it; the horse itself is built on the floor, one frame lower.
    GameObject* horse = p.Group(parent, "Horse", {0, kRockerRadius, 0});
    // The two offsets cancel at rest (0.9 - 0.9), so the heights below are read from the floor.
    Transform* h = &p.Group(&horse->transform(), "Frame", {0, -kRockerRadius, 0})->transform();
    const MaterialId rocker = p.Paint(palette::kSky);
    const MaterialId body = p.Paint(palette::kLemon);
    const MaterialId mane = p.Paint(palette::kPeach);
    // Rockers: two arcs of short boards on the circle of kRockerRadius, each board tangent to it
    // and a little longer than its share so the arc shows no gaps.
    constexpr int kBoards = 8;
    constexpr float kThick = 0.04f;
    // With a half span of 0.58 and a radius of 0.9 this is about 40.1 degrees, so each of the
    // eight boards covers about 10. The chord of one share is about 0.157, and the factor 1.12
    // makes the board 0.176 long.
    const float half = std::asin(kRockerHalfSpan / kRockerRadius);
    const float step = 2.0f * half / float(kBoards);
    const float length = 2.0f * kRockerRadius * std::sin(step / 2.0f) * 1.12f;
    for (float z : {-0.14f, 0.14f}) {
        for (int i = 0; i < kBoards; ++i) {
            // Angle of the board's middle, counted from straight down: about -35.1 degrees for the
            // first board and 35.1 for the last.
            const float a = -half + step * (float(i) + 0.5f);
            // Radius to the middle of the board, half a thickness inside the circle (0.88), so
            // that the outer face is what rolls on the floor. The same angle also turns the board,
            // which keeps it tangent.
            const float r = kRockerRadius - kThick / 2.0f;
            p.Shape(h, "Rocker", PrimitiveType::Box, rocker, {r * std::sin(a), kRockerRadius - r * std::cos(a), z},
                    {length, kThick, 0.04f}, {0, 0, glm::degrees(a)});
        }
        // Each leg stands on its rocker: from inside the board up into the body.
        p.Shape(h, "LegF", PrimitiveType::Cylinder, body, {0.2f, 0.2f, z}, {0.06f, 0.16f, 0.06f});
        p.Shape(h, "LegB", PrimitiveType::Cylinder, body, {-0.2f, 0.2f, z}, {0.06f, 0.16f, 0.06f});
    }
    p.Shape(h, "Body", PrimitiveType::Capsule, body, {0, 0.42f, 0}, {0.26f, 0.34f, 0.26f}, {0, 0, 90});
    p.Shape(h, "Neck", PrimitiveType::Capsule, body, {0.28f, 0.58f, 0}, {0.14f, 0.2f, 0.14f}, {0, 0, -30});
    p.Shape(h, "Head", PrimitiveType::Box, body, {0.38f, 0.72f, 0}, {0.24f, 0.14f, 0.14f}, {0, 0, -10});
    p.Shape(h, "Mane", PrimitiveType::Box, mane, {0.24f, 0.68f, 0}, {0.06f, 0.22f, 0.05f}, {0, 0, -30});
    p.Shape(h, "Tail", PrimitiveType::Box, mane, {-0.36f, 0.45f, 0}, {0.14f, 0.05f, 0.05f}, {0, 0, 35});
    p.Shape(h, "Saddle", PrimitiveType::Box, p.Paint(palette::kSky), {0, 0.56f, 0}, {0.22f, 0.04f, 0.28f});
    // One eye only, on the -z side of the head, which is the side the rocking game's camera looks
    // from.
    p.Shape(h, "Eye", PrimitiveType::Sphere, p.Paint(palette::kPlum), {0.42f, 0.75f, -0.07f}, {0.03f, 0.03f, 0.01f});
    return horse;
}

void PumpStand(Painter& p, Transform* parent) {
    const MaterialId metal = p.Paint(palette::kSky);
    p.Shape(parent, "Foot", PrimitiveType::Box, p.Paint(palette::kPlum), {0, 0.02f, 0}, {0.3f, 0.04f, 0.2f});
    p.Shape(parent, "Barrel", PrimitiveType::Cylinder, metal, {0, 0.32f, 0}, {0.1f, 0.3f, 0.1f});
    p.Shape(parent, "Rod", PrimitiveType::Cylinder, p.Paint(Color::Hex("#D9DEE6")), {0, 0.7f, 0}, {0.02f, 0.1f, 0.02f});
    p.Shape(parent, "Grip", PrimitiveType::Box, p.Paint(palette::kPeach), {0, 0.8f, 0}, {0.22f, 0.04f, 0.05f});
    p.Shape(parent, "Nozzle", PrimitiveType::Cylinder, p.Paint(palette::kPlum), {0.16f, 0.9f, 0}, {0.03f, 0.04f, 0.03f});
    p.Shape(parent, "Hose", PrimitiveType::Box, p.Paint(palette::kPlum), {0.1f, 0.5f, 0}, {0.02f, 0.8f, 0.02f}, {0, 0, -8});
}

void Balloon(GameObject& root, MaterialId skin, MaterialId string) {
    auto part = [&root](const char* name, PrimitiveType type, MaterialId m, glm::vec3 pos, glm::vec3 scale) {
        GameObject* o = root.scene().CreateObject(name, &root.transform());
        o->transform().localPosition = pos;
        o->transform().localScale = scale;
        o->AddComponent<MeshRenderer>(Meshes::Primitive(type), m);
    };
    // The knot sits at the root's origin, so scaling the root grows the balloon upward from it: at
    // scale 2 the skin's centre rises from 0.08 to 0.16 while the knot stays in place.
    part("Skin", PrimitiveType::Sphere, skin, {0, 0.08f, 0}, {0.14f, 0.16f, 0.14f});
    part("Knot", PrimitiveType::Sphere, skin, {0, 0.0f, 0}, {0.025f, 0.02f, 0.025f});
    part("String", PrimitiveType::Box, string, {0, -0.06f, 0}, {0.004f, 0.12f, 0.004f});
    auto* collider = root.AddComponent<BoxCollider>();
    // Covers y from -0.005 to 0.165, the skin and the knot; the string below is left out.
    collider->center = {0, 0.08f, 0};
    collider->size = {0.15f, 0.17f, 0.15f};
}

} // namespace content::props
