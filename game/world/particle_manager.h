// game/world/particle_manager.h — the one owner of the scene's shared bursts: a hit burst, the
// explosion bursts by type, and a pool of repair bursts (pooled, each hands itself back when
// its particles have died). Each Play puts the burst at a world point and plays it; the day
// plays a repair burst (sparkles) at a baby whose need was met.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine { class ParticleSystem; }

namespace game {

class GameObjectPool;

class ParticleManager : public engine::Component, public engine::SingleInstance<ParticleManager> {
public:
    GameObjectPool* repairParticlePool = nullptr;      // scene data
    engine::ParticleSystem* hitParticle = nullptr;     // scene data
    std::vector<engine::ParticleSystem*> explosion;    // scene data

    static ParticleManager* instance() { return Instance(); }
    void OnStart() override { Register(this); }

    void PlayHitParticle(glm::vec3 pos);
    // `explosionType` must index `explosion` (a caller's mistake otherwise: logged, nothing plays).
    void PlayExpParticle(glm::vec3 pos, int explosionType);
    void PlayRepairParticle(glm::vec3 pos);
};

} // namespace game
