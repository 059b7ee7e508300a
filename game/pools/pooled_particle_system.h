// game/pools/pooled_particle_system.h — a particle burst lent by a GameObjectPool that hands
// itself back once its particles (and its child systems') have died. "Renderer" here is the
// system's enabled flag: a disabled system neither simulates nor draws.
#pragma once
#include "engine/core/component.h"
#include "game/pools/pool_receiver.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PooledParticleSystem : public engine::Component, public PoolReceiver {
public:
    GameObjectPool* _pool = nullptr;
    engine::ParticleSystem* thisParticleSystem = nullptr;  // on the same object, taken at creation

    void OnCreate() override;
    void OnPoolCreate(GameObjectPool* pool) override;
    void OnPoolRelease(GameObjectPool* pool) override;
    void OnUpdate() override;
    // Hands a burst still in flight back at once; a finished one goes back by itself.
    void ReleaseParticleEffect();

private:
    bool AnyAlive() const;
};

} // namespace game
