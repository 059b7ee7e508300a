#include "content/nursery_effects.h"

#include "content/minigame_props.h"
#include "content/nursery_stage.h"
#include "content/painter.h"
#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/pools/game_object_pool.h"
#include "game/pools/pooled_particle_system.h"
#include "game/world/particle_manager.h"
#include "game/world/small_effects.h"

#include <algorithm>
#include <cmath>

namespace content {

using namespace engine;

namespace {

// Eases its object's scale back to rest, so a shake's squash pops out again.
class SquashSpring : public Component {
public:
    float rate = 12.0f;  // fraction of the way back per second
    void OnUpdate() override {
        const float t = std::min(1.0f, rate * Time::DeltaTime());
        transform().localScale += (glm::vec3(1.0f) - transform().localScale) * t;
    }
};

// Owns the sparkle template for as long as the pool makes bursts from it.
class EffectTemplates : public Component {
public:
    Template sparkle;
};

const ParticleSystemDesc kSparkle{
    .duration = 0.3f, .loop = false, .rate = 20, .burst = 14, .lifetime = 0.8f, .lifetimeJitter = 0.3f,
    .speed = 1.1f, .speedJitter = 0.4f, .spreadDegrees = 70, .emitRadius = 0.1f, .gravity = {0, -1.2f, 0},
    .startSize = 0.09f, .endSize = 0.03f, .startColor = Color::Hex("#F2B705"), .endColor = Color::Hex("#F9E79F", 0.0f),
    .spinDegrees = 90, .shape = ParticleShape::Square, .maxParticles = 30, .worldSpace = true};

} // namespace

void BuildNurseryEffects(Scene& scene, StageSet& stage, GameObject& nextButton) {
    GameObject* fx = scene.CreateObject("Effects", &stage.setBG->transform());
    Painter p{scene, *fx->AddComponent<AssetOwner>()};
    Transform* set = &stage.setBG->transform();

    // A rattle lying on the toy box; only to look at, so no finger takes it.
    GameObject* rattle = props::Rattle(p, set);
    rattle->SetName("ToyBoxRattle");
    rattle->transform().localPosition = {-1.5f, 0.62f, 2.55f};
    rattle->transform().SetLocalEulerAngles({0, 0, 60});
    if (auto* c = rattle->GetComponent<BoxCollider>()) c->SetEnabled(false);
    auto* shake = rattle->AddComponent<game::ObjectRandomShake>();
    shake->isShakeEnabled = true;
    shake->repeatTimeOut = 70;
    rattle->AddComponent<SquashSpring>();

    // The mobile over the seats: a disc on a string with four toys hanging from its rim.
    p.Shape(set, "MobileString", PrimitiveType::Cylinder, p.Paint(palette::kPlum), {0, 2.6f, 1.55f}, {0.01f, 0.45f, 0.01f});
    GameObject* mobile = p.Shape(set, "Mobile", PrimitiveType::Cylinder, p.Paint(palette::kLemon), {0, 2.15f, 1.55f}, {0.5f, 0.015f, 0.5f});
    const MaterialId toys[4] = {p.Paint(palette::kPeach), p.Paint(palette::kSky), p.Paint(palette::kLilac), p.Paint(palette::kMint)};
    for (int i = 0; i < 4; ++i) {
        const float a = glm::radians(90.0f * float(i));
        const glm::vec3 rim{0.45f * std::cos(a), 0, 0.45f * std::sin(a)};
        // Children of a flattened disc: undo its scale so the toys keep their shapes.
        GameObject* hang = p.Group(&mobile->transform(), "Hang", {rim.x / 0.5f, 0, rim.z / 0.5f});
        hang->transform().localScale = {2.0f, 1.0f / 0.015f, 2.0f};
        p.Shape(&hang->transform(), "Thread", PrimitiveType::Cylinder, p.Paint(palette::kPlum), {0, -0.12f, 0}, {0.006f, 0.12f, 0.006f});
        p.Shape(&hang->transform(), "Toy", i % 2 ? PrimitiveType::Sphere : PrimitiveType::Box, toys[i], {0, -0.3f, 0}, glm::vec3(0.12f), {0, 45, 0});
    }
    auto* spin = mobile->AddComponent<game::CircleRotate>();
    spin->speed = 30.0f;

    // Sparkles where a baby is paid: bursts lent by a pool, each back once it has died down.
    GameObject* bursts = scene.CreateObject("ParticleManager", &stage.root->transform());
    auto* templates = bursts->AddComponent<EffectTemplates>();
    templates->sparkle = Template{"PaySparkle", [](GameObject& o) {
                                       o.AddComponent<ParticleSystem>(kSparkle);
                                       o.AddComponent<game::PooledParticleSystem>();
                                   }};
    auto* pool = bursts->AddComponent<game::GameObjectPool>();
    pool->_poolName = "PaySparkle";
    pool->_prefab = &templates->sparkle;
    pool->_initialCount = 4;
    auto* manager = bursts->AddComponent<game::ParticleManager>();
    manager->repairParticlePool = pool;
    GameObject* hit = scene.CreateObject("HitBurst", &bursts->transform());
    manager->hitParticle = hit->AddComponent<ParticleSystem>(kSparkle);

    // "Next" glows on and off, under its caption, while it is shown.
    GameObject* glow = MakeNode(scene, &nextButton.transform(), "Glow", {}, true);
    glow->transform().SetSiblingIndex(0);
    auto* image = glow->AddComponent<Image>();
    image->color = Color{1, 1, 1, 0.35f};
    image->cornerRadius = 16.0f;
    image->raycastTarget = false;
    // A slow blink (25 frames on, 25 off), so it catches the eye without flashing.
    auto* blink = glow->AddComponent<game::SimpleBlinker>();
    blink->blinkInterval = 24;
    blink->EnableBlinker();
}

} // namespace content
