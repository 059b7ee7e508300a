#include "content/baby_model.h"

#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture_painter.h"

namespace content {

using namespace engine;

namespace {

// The face is drawn on a 512 x 256 sheet wrapped once around the head (the front at u = 0.5),
// but only the middle of the sheet carries features; everything else is plain skin. The texture
// holds just that window (a sixth of the sheet, with a wide margin of skin on every side) and the
// head's material scales the sheet's UVs onto it: clamped to its edge, the window's skin covers
// the rest of the head. The window's corner is a multiple of 16 pixels, so the mip levels that
// draw a face on screen average the same pixels as the whole sheet's would.
constexpr glm::vec2 kSheet{512, 256};
constexpr glm::vec2 kFaceCorner{160, 48};  // bottom left of the window on the sheet
constexpr int kFaceW = 192, kFaceH = 160;
constexpr glm::vec2 kEyeL{234, 140}, kEyeR{278, 140};

// Sheet pixels to the window's pixels.
constexpr glm::vec2 At(glm::vec2 sheet) { return sheet - kFaceCorner; }
constexpr glm::vec2 At(float x, float y) { return At(glm::vec2(x, y)); }

void Cheeks(TexturePainter& p) {
    const Color blush = Color::Hex("#F48FB1", 0.45f);
    p.Circle(At(214, 116), 10, blush);
    p.Circle(At(298, 116), 10, blush);
}

void OpenEyes(TexturePainter& p, Color ink) {
    for (glm::vec2 e : {kEyeL, kEyeR}) {
        p.Circle(At(e), 8, ink);
        p.Circle(At(e + glm::vec2(2.5f, 3)), 2.5f, Color{1, 1, 1, 1});
    }
}

// One face on its window of the sheet.
void PaintFace(TexturePainter& p, int f, Color skin) {
    const Color ink = palette::kPlum;
    Cheeks(p);
    switch (f) {
    case 0:  // normal: open eyes, a soft smile
        OpenEyes(p, ink);
        p.Arc(At(256, 114), 16, 4, 210, 330, ink);
        break;
    case 1:  // cry: squeezed eyes, open mouth
        for (glm::vec2 e : {kEyeL, kEyeR}) {
            const float s = e.x < 256 ? 1.0f : -1.0f;
            p.Line(At(e + glm::vec2(-8 * s, 6)), At(e + glm::vec2(6 * s, 0)), 3.5f, ink);
            p.Line(At(e + glm::vec2(6 * s, 0)), At(e + glm::vec2(-8 * s, -6)), 3.5f, ink);
        }
        p.Ellipse(At(256, 100), {14, 12}, ink);
        p.Ellipse(At(256, 94), {8, 5}, Color::Hex("#E45858"));
        break;
    case 2:  // happy: closed happy eyes, a big smile
        for (glm::vec2 e : {kEyeL, kEyeR}) p.Arc(At(e + glm::vec2(0, -3)), 8, 4, 20, 160, ink);
        p.Ellipse(At(256, 106), {20, 14}, ink);
        p.Ellipse(At(256, 115), {23, 9}, skin);
        p.Ellipse(At(256, 98), {9, 4}, Color::Hex("#E45858"));
        break;
    default:  // sad: eyes with slanted brows, a down-turned mouth
        OpenEyes(p, ink);
        p.Line(At(kEyeL + glm::vec2(-10, 10)), At(kEyeL + glm::vec2(6, 16)), 3, ink);
        p.Line(At(kEyeR + glm::vec2(10, 10)), At(kEyeR + glm::vec2(-6, 16)), 3, ink);
        p.Arc(At(256, 92), 14, 4, 30, 150, ink);
        break;
    }
}

} // namespace

// Painted when first drawn: a skin tone's sad face may never be seen in a session.
FaceSet PaintFaces(Color skin) {
    static const char* kNames[4] = {"face-normal", "face-cry", "face-happy", "face-sad"};
    FaceSet faces;
    for (int f = 0; f < 4; ++f)
        faces[size_t(f)] = TexturePainter::Deferred(kFaceW, kFaceH, skin, kNames[f],
                                                    [f, skin](TexturePainter& p) { PaintFace(p, f, skin); });
    return faces;
}

BabyMaterials MakeBabyMaterials(const BabyLook& look, TextureId normalFace) {
    auto paint = [](Color c, TextureId tex = {}) {
        Material m;
        m.color = c;
        m.mainTexture = tex;
        return Materials::Create(m);
    };
    BabyMaterials m;
    m.head = paint(Color{1, 1, 1, 1}, normalFace);
    // The sheet's UVs onto the face's window (see kFaceCorner).
    Material* head = Materials::Get(m.head);
    head->mainTextureScale = kSheet / glm::vec2(kFaceW, kFaceH);
    head->mainTextureOffset = -kFaceCorner / glm::vec2(kFaceW, kFaceH);
    m.onesie = paint(look.onesie);
    m.limbs = paint(look.skin);
    const Color accent = look.accessory == "bib" || look.accessory == "bonnet" ? Color{1, 1, 1, 1}
                         : look.accessory == "pacifier"                       ? palette::kSky
                                                                              : palette::kPeach;
    m.accessory = paint(accent);
    m.accent = paint(palette::kLemon);
    return m;
}

namespace {

GameObject* Part(Scene& scene, Transform* parent, const std::string& name, PrimitiveType type, MaterialId mat,
                 glm::vec3 pos, glm::vec3 scale, glm::vec3 euler = {0, 0, 0}) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().localPosition = pos;
    o->transform().localScale = scale;
    o->transform().SetLocalEulerAngles(euler);
    o->AddComponent<MeshRenderer>(Meshes::Primitive(type), mat);
    return o;
}

GameObject* Pivot(Scene& scene, Transform* parent, const std::string& name, glm::vec3 pos, glm::vec3 euler = {0, 0, 0}) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().localPosition = pos;
    o->transform().SetLocalEulerAngles(euler);
    return o;
}

void Accessory(Scene& scene, Transform* head, const std::string& kind, const BabyMaterials& m) {
    // Head-local units: the head is a unit-diameter sphere scaled by its object.
    if (kind == "bow") {
        Part(scene, head, "BowL", PrimitiveType::Sphere, m.accessory, {-0.12f, 0.5f, -0.05f}, {0.22f, 0.16f, 0.1f}, {0, 0, 20});
        Part(scene, head, "BowR", PrimitiveType::Sphere, m.accessory, {0.12f, 0.5f, -0.05f}, {0.22f, 0.16f, 0.1f}, {0, 0, -20});
        Part(scene, head, "BowKnot", PrimitiveType::Sphere, m.accent, {0, 0.5f, -0.06f}, {0.1f, 0.1f, 0.1f});
    } else if (kind == "cap") {
        Part(scene, head, "Cap", PrimitiveType::Sphere, m.accessory, {0, 0.18f, 0.02f}, {1.04f, 0.75f, 1.04f});
        Part(scene, head, "Brim", PrimitiveType::Box, m.accessory, {0, 0.3f, -0.5f}, {0.6f, 0.04f, 0.35f}, {-10, 0, 0});
    } else if (kind == "bonnet") {
        // A hood over the crown and the back of the head, leaving the face free.
        Part(scene, head, "Bonnet", PrimitiveType::Sphere, m.accessory, {0, 0.14f, 0.2f}, {1.1f, 0.95f, 0.9f});
        Part(scene, head, "Brim", PrimitiveType::Sphere, m.accent, {0, 0.2f, -0.16f}, {1.0f, 0.45f, 0.3f}, {-20, 0, 0});
        Part(scene, head, "Ribbon", PrimitiveType::Sphere, m.accent, {0.32f, -0.34f, -0.12f}, {0.14f, 0.14f, 0.14f});
    } else if (kind == "pacifier") {
        Part(scene, head, "Shield", PrimitiveType::Cylinder, m.accessory, {0, -0.2f, -0.5f}, {0.22f, 0.02f, 0.16f}, {90, 0, 0});
        Part(scene, head, "Ring", PrimitiveType::Sphere, m.accent, {0, -0.22f, -0.55f}, {0.1f, 0.1f, 0.06f});
    }
}

ParticleSystem* Effect(Scene& scene, Transform* parent, const std::string& name, glm::vec3 pos, const ParticleSystemDesc& d) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().localPosition = pos;
    return o->AddComponent<ParticleSystem>(d);
}

} // namespace

BabyFigure BuildBabyFigure(Scene& scene, GameObject& root, const BabyLook& look, const BabyMaterials& m) {
    BabyFigure f;
    GameObject* model = scene.CreateObject("Model", &root.transform());
    f.model = model;
    Transform* t = &model->transform();

    GameObject* head = Part(scene, t, "main_body", PrimitiveType::Sphere, m.head, {0, 0.46f, 0}, glm::vec3(0.3f));
    f.body = head->GetComponent<MeshRenderer>();
    Accessory(scene, &head->transform(), look.accessory, m);

    Part(scene, t, "Torso", PrimitiveType::Capsule, m.onesie, {0, 0.19f, 0}, {0.27f, 0.14f, 0.22f});
    if (look.accessory == "bib")
        Part(scene, t, "Bib", PrimitiveType::Cylinder, m.accessory, {0, 0.24f, -0.105f}, {0.16f, 0.01f, 0.14f}, {90, 0, 0});
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        GameObject* arm = Pivot(scene, t, side == 0 ? "ArmL" : "ArmR", {0.15f * s, 0.28f, 0}, {0, 0, 18 * s});
        Part(scene, &arm->transform(), "Sleeve", PrimitiveType::Capsule, m.onesie, {0, -0.07f, 0}, {0.075f, 0.06f, 0.075f});
        Part(scene, &arm->transform(), "Hand", PrimitiveType::Sphere, m.limbs, {0, -0.15f, 0}, glm::vec3(0.07f));
        // Legs reach forward (toward -z) from the hips: the seated pose is the rest pose.
        GameObject* leg = Pivot(scene, t, side == 0 ? "LegL" : "LegR", {0.07f * s, 0.06f, -0.02f}, {90, 0, 0});
        Part(scene, &leg->transform(), "Leg", PrimitiveType::Capsule, m.onesie, {0, -0.09f, 0}, {0.085f, 0.08f, 0.085f});
        Part(scene, &leg->transform(), "Foot", PrimitiveType::Sphere, m.limbs, {0, -0.19f, -0.01f}, {0.08f, 0.06f, 0.09f});
    }

    // Tears from the corners of the eyes, falling down the cheeks.
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        f.tears[size_t(side)] = Effect(scene, t, side == 0 ? "TearL" : "TearR",
                                       {0.055f * s, 0.5f, -0.13f},
                                       ParticleSystemDesc{.rate = 9, .lifetime = 0.7f, .lifetimeJitter = 0.2f, .speed = 0.35f,
                                                          .direction = {0.6f * s, 0.4f, -0.5f}, .spreadDegrees = 12,
                                                          .gravity = {0, -1.6f, 0}, .startSize = 0.045f, .endSize = 0.03f,
                                                          .startColor = Color::Hex("#7EC8F0"), .endColor = Color::Hex("#7EC8F0", 0.2f),
                                                          .shape = ParticleShape::TearDrop, .maxParticles = 20, .worldSpace = true});
    }
    const glm::vec3 overHead{0, 0.7f, 0};
    f.emotions[0] = Effect(scene, t, "Sparkle", overHead,
                           ParticleSystemDesc{.duration = 0.5f, .loop = false, .rate = 10, .burst = 4, .lifetime = 0.8f, .speed = 0.3f,
                                              .spreadDegrees = 60, .startSize = 0.06f, .endSize = 0.0f,
                                              .startColor = palette::kLemon, .maxParticles = 12, .worldSpace = true});
    f.emotions[1] = Effect(scene, t, "Hearts", overHead,
                           ParticleSystemDesc{.duration = 1.0f, .rate = 4, .burst = 2, .lifetime = 1.2f, .speed = 0.35f,
                                              .spreadDegrees = 30, .emitRadius = 0.08f, .startSize = 0.09f, .endSize = 0.06f,
                                              .startColor = Color::Hex("#F48FB1"), .endColor = Color::Hex("#F48FB1", 0.0f),
                                              .shape = ParticleShape::Heart, .maxParticles = 12, .worldSpace = true});
    f.emotions[2] = Effect(scene, t, "SadCloud", overHead,
                           ParticleSystemDesc{.duration = 1.0f, .rate = 3, .lifetime = 1.4f, .speed = 0.08f, .spreadDegrees = 80,
                                              .emitRadius = 0.06f, .startSize = 0.12f, .endSize = 0.18f,
                                              .startColor = palette::kGrey.WithAlpha(0.7f), .endColor = palette::kGrey.WithAlpha(0.0f),
                                              .shape = ParticleShape::Puff, .maxParticles = 8, .worldSpace = true});
    f.emotions[3] = Effect(scene, t, "AngryPuffs", {0, 0.66f, 0},
                           ParticleSystemDesc{.duration = 1.0f, .rate = 5, .lifetime = 0.7f, .speed = 0.45f, .spreadDegrees = 55,
                                              .emitRadius = 0.1f, .startSize = 0.08f, .endSize = 0.14f,
                                              .startColor = Color::Hex("#E45858", 0.8f), .endColor = Color::Hex("#E45858", 0.0f),
                                              .shape = ParticleShape::Puff, .maxParticles = 10, .worldSpace = true});

    // The click collider covers the figure and follows its pose; touches test its layer. It reaches
    // a little under the seat, where the first day's tutorial finger points up at the face, so a
    // tap anywhere on that finger is a tap on the baby.
    GameObject* click = scene.CreateObject("Click", t);
    click->layer = kBabyLayer;
    auto* box = click->AddComponent<BoxCollider>();
    box->center = {0, 0.3f, 0};
    box->size = {0.45f, 0.85f, 0.45f};
    f.click = click;
    return f;
}

} // namespace content
