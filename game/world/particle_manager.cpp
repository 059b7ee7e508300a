#include "game/world/particle_manager.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/pools/game_object_pool.h"

namespace game {

namespace {
void PlayAt(engine::ParticleSystem* system, glm::vec3 pos) {
    if (!system) return;
    system->transform().SetPosition(pos);
    system->Play();
}
} // namespace

void ParticleManager::PlayHitParticle(glm::vec3 pos) { PlayAt(hitParticle, pos); }

void ParticleManager::PlayExpParticle(glm::vec3 pos, int explosionType) {
    if (explosionType < 0 || explosionType >= int(explosion.size())) {
        engine::Log::Error("effects: no explosion burst of type " + std::to_string(explosionType));
        return;
    }
    PlayAt(explosion[size_t(explosionType)], pos);
}

void ParticleManager::PlayRepairParticle(glm::vec3 pos) {
    if (!repairParticlePool) return;
    // Taken where it plays: a burst starts emitting as it is taken, so one taken at the origin and
    // moved after would leave its first particles there.
    repairParticlePool->GetInstance(pos);
}

} // namespace game
