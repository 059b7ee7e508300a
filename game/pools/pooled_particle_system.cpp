/*
 * Plays a particle burst for as long as its pool lends it. A take clears and starts the whole tree
 * of systems, OnUpdate watches until none is alive, and the release it then asks for comes back
 * through OnPoolRelease, which stops and disables the main system.
 */
#include "game/pools/pooled_particle_system.h"

#include "engine/render/particle_system.h"
#include "game/pools/game_object_pool.h"

namespace game {

namespace {
// The system and its child systems, active or not, in tree order.
template <class F>
void ForEachSystem(engine::GameObject& root, F&& f) {
    for (const auto& c : root.Components())
        if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c.get())) f(*ps);
    for (engine::Transform* child : root.transform().Children()) ForEachSystem(child->gameObject(), f);
}
} // namespace

void PooledParticleSystem::OnCreate() { thisParticleSystem = GetComponent<engine::ParticleSystem>(); }

void PooledParticleSystem::OnPoolCreate(GameObjectPool* pool) {
    _pool = pool;
    if (!thisParticleSystem) return;
    thisParticleSystem->SetEnabled(true);
    thisParticleSystem->SetTime(0.0f);
    ForEachSystem(gameObject(), [](engine::ParticleSystem& ps) { ps.Clear(); });
    // Starting is a second pass, so every system in the tree is emptied before any plays.
    ForEachSystem(gameObject(), [](engine::ParticleSystem& ps) { ps.Play(); });
}

void PooledParticleSystem::OnPoolRelease(GameObjectPool*) {
    if (!thisParticleSystem) return;
    ForEachSystem(gameObject(), [](engine::ParticleSystem& ps) { ps.Stop(); });
    thisParticleSystem->SetTime(0.0f);
    ForEachSystem(gameObject(), [](engine::ParticleSystem& ps) { ps.Clear(); });
    thisParticleSystem->SetEnabled(false);
}

bool PooledParticleSystem::AnyAlive() const {
    bool alive = false;
    ForEachSystem(gameObject(), [&](engine::ParticleSystem& ps) { alive = alive || ps.IsAlive(); });
    return alive;
}

void PooledParticleSystem::OnUpdate() {
    if (!thisParticleSystem || !_pool) return;
    // The enabled test stops a second hand-back: OnPoolRelease has disabled the system by then.
    if (!AnyAlive() && thisParticleSystem->enabled()) _pool->ReleaseInstance(&transform());
}

void PooledParticleSystem::ReleaseParticleEffect() {
    // Only the main system is asked here; if just child systems are alive, OnUpdate returns the
    // burst later.
    if (thisParticleSystem && _pool && thisParticleSystem->IsAlive()) _pool->ReleaseInstance(&transform());
}

} // namespace game
