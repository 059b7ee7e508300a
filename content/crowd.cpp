#include "content/crowd.h"

#include "content/nursery_stage.h"
#include "content/painter.h"
#include "content/ui_kit.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/asset_owner.h"
#include "game/world/npc_pool.h"
#include "game/world/target_time_ui_pool.h"
#include "game/world/in_game_ui.h"
#include "game/world/need_marker.h"
#include "game/world/npc_object.h"
#include "game/world/pay_labels.h"
#include "game/world/waiting_parents.h"

#include <algorithm>
#include <tuple>
#include <cmath>

namespace content {

using namespace engine;

namespace {

constexpr float kTau = 6.2831853f;
float Wave(float t, float hz) { return std::sin(t * hz * kTau); }
float Bump(float n) { return std::sin(std::clamp(n, 0.0f, 1.0f) * 3.1415926f); }

struct ParentParts {
    int figure, head, armL, armR, legL, legR, kneeL, kneeR;
};

// The figure is drawn at this scale of its parts' sizes: grown-ups beside the high chairs
// without filling the view from the back of the room.
constexpr float kFigureScale = 0.85f;

// Seated on a bench (its cushion 0.05 under the hips, the thighs' thickness): the hips (0.72 up when standing) come down, the thighs
// reach forward (toward -z, the way the figure faces) and the shins hang from the knees to the
// floor. `s` = 1 seated, 0 standing, in between while sitting down.
constexpr float kSeatHeight = 0.36f;
void Seat(const ParentParts& b, Pose& p, float s) {
    p.Move(b.figure, {0, -kSeatHeight * s, 0});
    p.Turn(b.legL, {90.0f * s, 0, 0});
    p.Turn(b.legR, {90.0f * s, 0, 0});
    p.Turn(b.kneeL, {-90.0f * s, 0, 0});
    p.Turn(b.kneeR, {-90.0f * s, 0, 0});
}
void Breathe(const ParentParts& b, Pose& p, float t) { p.Turn(b.head, {0, 0, 2.0f * Wave(t, 0.2f)}); }

AnimStateDesc OneShot(std::string name, float length, PoseFn pose) {
    return {.name = std::move(name), .pose = std::move(pose), .length = length, .loop = false};
}

struct ParentLook {
    Color coat, trousers, skin, hair;
};
struct ParentPaints {
    MaterialId coat, trousers, skin, hair;
};

// The crowd's templates live as long as the scene that makes characters from them.
class CrowdTemplates : public Component {
public:
    std::vector<std::unique_ptr<Template>> parents;
    Template label;
};

void BuildParent(GameObject& root, const ParentPaints& paints, AssetOwner& assets) {
    Painter p{root.scene(), assets};
    Transform* r = &root.transform();
    GameObject* figure = p.Group(r, "Figure");
    figure->transform().localScale = glm::vec3(kFigureScale);
    Transform* f = &figure->transform();
    const MaterialId coat = paints.coat, trousers = paints.trousers, skin = paints.skin;
    p.Shape(f, "Body", PrimitiveType::Capsule, coat, {0, 1.15f, 0}, {0.4f, 0.34f, 0.28f});
    GameObject* head = p.Shape(f, "Head", PrimitiveType::Sphere, skin, {0, 1.64f, 0}, glm::vec3(0.3f));
    p.Shape(&head->transform(), "Hair", PrimitiveType::Sphere, paints.hair, {0, 0.2f, 0.12f}, {1.06f, 0.8f, 1.06f});
    // Arms and legs hang from their joints, so a turn of the joint swings the whole limb.
    for (const auto& [name, x] : {std::pair{"ArmL", -0.25f}, std::pair{"ArmR", 0.25f}}) {
        GameObject* arm = p.Group(f, name, {x, 1.38f, 0});
        p.Shape(&arm->transform(), "Sleeve", PrimitiveType::Capsule, coat, {0, -0.26f, 0}, {0.11f, 0.26f, 0.11f});
        p.Shape(&arm->transform(), "Hand", PrimitiveType::Sphere, skin, {0, -0.55f, 0}, glm::vec3(0.1f));
    }
    // Legs hang from the hips and bend at the knees.
    for (const auto& [name, knee, x] : {std::tuple{"LegL", "KneeL", -0.1f}, std::tuple{"LegR", "KneeR", 0.1f}}) {
        GameObject* leg = p.Group(f, name, {x, 0.85f, 0});
        p.Shape(&leg->transform(), "Thigh", PrimitiveType::Capsule, trousers, {0, -0.21f, 0}, {0.14f, 0.21f, 0.14f});
        GameObject* joint = p.Group(&leg->transform(), knee, {0, -0.42f, 0});
        p.Shape(&joint->transform(), "Shin", PrimitiveType::Capsule, trousers, {0, -0.21f, 0}, {0.14f, 0.21f, 0.14f});
    }
    auto* collider = root.AddComponent<CapsuleCollider>();
    collider->center = {0, 0.75f, 0};
    collider->radius = 0.25f;
    collider->height = 1.5f;
    root.AddComponent<Animator>()->SetController(ParentController());
    root.AddComponent<game::NpcObject>();
}

struct SpotSpec {
    const char* name;
    int npcID;
    bool isSit;
    glm::vec3 position;
    float yaw;
};

} // namespace

std::shared_ptr<const AnimatorController> ParentController() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        const ParentParts b{c->AddPart("Figure"), c->AddPart("Head"), c->AddPart("ArmL"), c->AddPart("ArmR"),
                            c->AddPart("LegL"),   c->AddPart("LegR"), c->AddPart("KneeL"), c->AddPart("KneeR")};
        c->AddInteger("SitIdle", -1);
        c->AddInteger("StandIdle", -1);
        for (const char* t : {"Sit", "Stand", "Wave"}) c->AddTrigger(t);
        const int base = c->AddLayer("Base");
        // The first state of the layer is where a figure starts: breathing, before it is placed.
        c->AddState(base, {.name = "Idle", .pose = [b](const AnimContext& a, Pose& p) { Breathe(b, p, a.time); }});
        const int sitDown = c->AddState(base, OneShot("SitDown", 1.0f, [b](const AnimContext& a, Pose& p) {
            Seat(b, p, a.normalizedTime);
        }));
        const int standUp = c->AddState(base, OneShot("StandUp", 1.0f, [b](const AnimContext& a, Pose& p) {
            // Up from a half crouch, leaning forward as one does.
            const float s = 0.5f * (1.0f - a.normalizedTime);
            Seat(b, p, s);
            p.Turn(b.figure, {-12.0f * s, 0, 0});
        }));
        const int sitting = c->AddState(base, {.name = "Sitting", .pose = [b](const AnimContext& a, Pose& p) {
            Seat(b, p, 1.0f);
            Breathe(b, p, a.time);
        }});
        const int standing = c->AddState(base, {.name = "Standing", .pose = [b](const AnimContext& a, Pose& p) {
            Breathe(b, p, a.time);
            p.Turn(b.figure, {0, 0, 1.5f * Wave(a.time, 0.25f)});
        }});
        // Idle variants, one pass each: looking about, a nod, a lean, a stretch, swinging feet,
        // a glance at the watch; standing, a weight shift, a look, the watch, a stretch.
        auto sitVariant = [&](const char* name, float length, const std::function<void(const AnimContext&, Pose&)>& extra) {
            return c->AddState(base, OneShot(name, length, [b, extra](const AnimContext& a, Pose& p) {
                Seat(b, p, 1.0f);
                extra(a, p);
            }));
        };
        auto standVariant = [&](const char* name, float length, const std::function<void(const AnimContext&, Pose&)>& extra) {
            return c->AddState(base, OneShot(name, length, [extra](const AnimContext& a, Pose& p) { extra(a, p); }));
        };
        auto lookAbout = [b](float side) {
            return [b, side](const AnimContext& a, Pose& p) { p.Turn(b.head, {0, side * 35.0f * Bump(a.normalizedTime), 0}); };
        };
        auto watch = [b](const AnimContext& a, Pose& p) {
            p.Turn(b.armL, {70.0f * Bump(a.normalizedTime), 0, 0});
            p.Turn(b.head, {18.0f * Bump(a.normalizedTime), 0, 0});
        };
        // Arms up in front and over the head, so a stretch never reaches into a neighbour.
        auto stretch = [b](const AnimContext& a, Pose& p) {
            p.Turn(b.armL, {160.0f * Bump(a.normalizedTime), 0, -12.0f * Bump(a.normalizedTime)});
            p.Turn(b.armR, {160.0f * Bump(a.normalizedTime), 0, 12.0f * Bump(a.normalizedTime)});
        };
        const int sitVariants[6] = {
            sitVariant("SitLookLeft", 1.6f, lookAbout(1.0f)),
            sitVariant("SitLookRight", 1.6f, lookAbout(-1.0f)),
            sitVariant("SitNod", 1.2f, [b](const AnimContext& a, Pose& p) { p.Turn(b.head, {15.0f * Wave(a.normalizedTime, 2.0f), 0, 0}); }),
            sitVariant("SitLean", 1.8f, [b](const AnimContext& a, Pose& p) { p.Turn(b.figure, {0, 0, 8.0f * Bump(a.normalizedTime)}); }),
            sitVariant("SitStretch", 1.6f, stretch),
            sitVariant("SitWatch", 1.4f, watch),
        };
        const int standVariants[4] = {
            standVariant("StandShift", 1.6f, [b](const AnimContext& a, Pose& p) { p.Turn(b.figure, {0, 0, 5.0f * Wave(a.normalizedTime, 1.0f)}); }),
            standVariant("StandLook", 1.6f, lookAbout(1.0f)),
            standVariant("StandWatch", 1.4f, watch),
            standVariant("StandStretch", 1.6f, stretch),
        };
        // A wave over the head with the right arm, seated or standing: raised in front, so it
        // stays clear of whoever waits beside, then waved from side to side up high.
        auto wave = [b](float seated) {
            return [b, seated](const AnimContext& a, Pose& p) {
                Seat(b, p, seated);
                const float up = Bump(std::min(1.0f, a.normalizedTime * 1.3f));
                p.Turn(b.armR, {150.0f * up, 0, up * (12.0f + 14.0f * Wave(a.time, 2.5f))});
                p.Turn(b.head, {0, 0, -6.0f * up});
            };
        };
        const int sitWave = c->AddState(base, OneShot("SitWave", 1.8f, wave(1.0f)));
        const int standWave = c->AddState(base, OneShot("StandWave", 1.8f, wave(0.0f)));

        c->AddTransition(base, {.to = sitDown, .conditions = {Triggered("Sit")}});
        c->AddTransition(base, {.to = standUp, .conditions = {Triggered("Stand")}});
        c->AddTransition(base, {.from = sitDown, .to = sitting, .exitTime = 1.0f, .blendSeconds = 0.15f});
        c->AddTransition(base, {.from = standUp, .to = standing, .exitTime = 1.0f, .blendSeconds = 0.15f});
        for (int k = 0; k < 6; ++k) {
            c->AddTransition(base, {.from = sitting, .to = sitVariants[k], .conditions = {IntEquals("SitIdle", k)}});
            c->AddTransition(base, {.from = sitVariants[k], .to = sitting, .exitTime = 1.0f, .blendSeconds = 0.25f});
        }
        for (int k = 0; k < 4; ++k) {
            c->AddTransition(base, {.from = standing, .to = standVariants[k], .conditions = {IntEquals("StandIdle", k)}});
            c->AddTransition(base, {.from = standVariants[k], .to = standing, .exitTime = 1.0f, .blendSeconds = 0.25f});
        }
        // A wave waits for the figure to be settled in its posture; the trigger keeps till then.
        c->AddTransition(base, {.from = sitting, .to = sitWave, .conditions = {Triggered("Wave")}});
        c->AddTransition(base, {.from = standing, .to = standWave, .conditions = {Triggered("Wave")}});
        c->AddTransition(base, {.from = sitWave, .to = sitting, .exitTime = 1.0f, .blendSeconds = 0.25f});
        c->AddTransition(base, {.from = standWave, .to = standing, .exitTime = 1.0f, .blendSeconds = 0.25f});
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return shared;
}

void BuildCrowd(Scene& scene, StageSet& stage, Transform* labelParent) {
    // Under the stage, not the set: the pools and markers are ready before the first day shows it.
    GameObject* crowd = scene.CreateObject("Crowd", &stage.root->transform());
    auto* assets = crowd->AddComponent<AssetOwner>();
    Painter p{scene, *assets};

    // Where the parents wait: a low bench under the window, in the gap the middle and right
    // chairs leave in the day view so the sitter is seen on it, and by the door in the back wall.
    Transform* set = &stage.setBG->transform();
    const MaterialId wood = p.Paint(Color::Hex("#E9C9A0"));
    p.Shape(set, "Door", PrimitiveType::Box, p.Paint(Color::Hex("#D9B48A")), {-0.3f, 0.8f, 3.13f}, {0.7f, 1.6f, 0.04f});
    p.Shape(set, "DoorKnob", PrimitiveType::Sphere, p.Paint(palette::kLemon), {-0.03f, 0.8f, 3.1f}, glm::vec3(0.07f));
    constexpr float kBenchX = 0.62f, kBenchZ = 2.98f;
    const MaterialId cushion = p.Paint(palette::kSky);
    p.Shape(set, "Bench", PrimitiveType::Box, wood, {kBenchX, kSeatHeight - 0.11f, kBenchZ}, {0.72f, 0.06f, 0.32f});
    p.Shape(set, "BenchCushion", PrimitiveType::Box, cushion, {kBenchX, kSeatHeight - 0.065f, kBenchZ}, {0.66f, 0.03f, 0.28f});
    p.Shape(set, "BenchBack", PrimitiveType::Box, wood, {kBenchX, kSeatHeight + 0.12f, 3.12f}, {0.72f, 0.34f, 0.04f});
    for (float dx : {-0.31f, 0.31f})
        p.Shape(set, "BenchLeg", PrimitiveType::Box, wood, {kBenchX + dx, (kSeatHeight - 0.14f) / 2.0f, kBenchZ}, {0.06f, kSeatHeight - 0.14f, 0.28f});

    // Two looks, a pool of each (ids 1 and 2); three per pool covers every spot.
    static const ParentLook kLooks[2] = {
        {Color::Hex("#7FA7D1"), Color::Hex("#4F5B73"), Color::Hex("#E8B996"), Color::Hex("#3B2A20")},
        {Color::Hex("#E59A8A"), Color::Hex("#6A5A7A"), Color::Hex("#C68C6A"), Color::Hex("#1E1A18")},
    };
    GameObject* pools = scene.CreateObject("NpcPools", &crowd->transform());
    auto* manager = pools->AddComponent<game::NPCPoolManager>();
    auto* templates = crowd->AddComponent<CrowdTemplates>();
    for (int i = 0; i < 2; ++i) {
        const ParentLook& look = kLooks[i];
        const ParentPaints paints{p.Paint(look.coat), p.Paint(look.trousers), p.Paint(look.skin), p.Paint(look.hair)};
        auto t = std::make_unique<Template>();
        t->name = "Parent_" + std::to_string(i + 1);
        t->build = [paints, assets](GameObject& root) { BuildParent(root, paints, *assets); };
        GameObject* poolObj = scene.CreateObject("Pool_" + std::to_string(i + 1), &pools->transform());
        Scene::BuildScope build(scene);
        auto* pool = poolObj->AddComponent<game::NPCPool>();
        pool->poolId = i + 1;
        pool->_prefab = t.get();
        pool->_initialCount = 3;
        manager->poolArray.push_back(pool);
        templates->parents.push_back(std::move(t));
    }

    auto* parents = crowd->AddComponent<game::WaitingParents>();
    // Spaced so that no one's arms, in any pose, reach another figure (the caretaker included).
    const SpotSpec spots[3] = {
        {"NpcSpot_Bench", 1, true, {kBenchX, 0, 2.95f}, 0},
        {"NpcSpot_Door", 2, false, {-0.35f, 0, 2.85f}, 0},
        {"NpcSpot_Shelf", 2, false, {-1.0f, 0, 2.8f}, 15},
    };
    for (const SpotSpec& s : spots) {
        GameObject* o = p.Group(&crowd->transform(), s.name, s.position, s.yaw);
        auto* detail = o->AddComponent<game::NpcDetail>();
        detail->npcID = s.npcID;
        detail->isSit = s.isSit;
        parents->spots.push_back(detail);
    }

    // The pay labels: a layer over the whole canvas holding a few "+<pay>$" labels the pool adopts.
    GameObject* layer = MakeNode(scene, labelParent, "PayLabels", {}, true);
    auto makeLabel = [&scene](GameObject& o) {
        o.AddComponent<RectTransform>()->Stretch();
        GameObject* moving = MakeNode(scene, &o.transform(), "Pay", {.size = {160, 44}});
        Text* text = moving->AddComponent<Text>();
        text->fontSize = 26;
        text->bold = true;
        text->color = palette::kGold;
        text->outline = palette::kPlum;
        text->wrap = false;
        auto* label = o.AddComponent<game::TargetTimeUI>();
        label->thisText = text;
        label->prefix = "+";
        label->suffix = "$";
    };
    for (int i = 0; i < kLabelsAdoptedUpFront; ++i) makeLabel(*scene.CreateObject("PayLabel", &layer->transform()));
    auto* labelPool = layer->AddComponent<game::TargetTimeUIPool>();
    templates->label = Template{"PayLabel", makeLabel};
    labelPool->_prefab = &templates->label;
    layer->AddComponent<game::PayLabels>();

    // Over the baby in need: a red bubble with a white "!" drawn as a bar and a dot (no text, so
    // the narration stays the screen's words), sitting on the baby's head: two small red discs
    // under it, the lower one just above the head (the point the marker follows), tie it to that
    // baby even where another seat shows behind it, as the mat's baby has the middle chair.
    Scene::BuildScope build(scene);  // the marker's bubble is set before its creation step hides it
    GameObject* follow = MakeNode(scene, &layer->transform(), "NeedMarker", {.size = {0, 0}});
    GameObject* bubble = MakeNode(scene, &follow->transform(), "Bubble", {.offset = {0, 29}, .size = {34, 34}});
    auto* disc = bubble->AddComponent<Image>();
    disc->color = palette::kBad;
    disc->cornerRadius = 17.0f;
    disc->raycastTarget = false;
    for (const auto& [name, offset, size] : {std::tuple{"Bar", glm::vec2(0, 4), glm::vec2(6, 15)}, std::tuple{"Dot", glm::vec2(0, -9), glm::vec2(6, 6)}}) {
        auto* mark = MakeNode(scene, &bubble->transform(), name, {.offset = offset, .size = size})->AddComponent<Image>();
        mark->cornerRadius = 3.0f;
        mark->raycastTarget = false;
    }
    for (const auto& [name, offset, size] : {std::tuple{"Tail1", glm::vec2(0, -22), 9.0f}, std::tuple{"Tail2", glm::vec2(0, -29), 6.0f}}) {
        auto* tail = MakeNode(scene, &bubble->transform(), name, {.offset = offset, .size = {size, size}})->AddComponent<Image>();
        tail->color = palette::kBad;
        tail->cornerRadius = size / 2.0f;
        tail->raycastTarget = false;
    }
    auto* marker = follow->AddComponent<game::InGameUI>();
    marker->baseObj = bubble;
    layer->AddComponent<game::NeedMarker>()->marker = marker;
}

} // namespace content
