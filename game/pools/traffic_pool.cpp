/*
 * Spreads loans over the pools found below it at start, so GetObject has nothing to lend before
 * OnStart has run.
 */
#include "game/pools/traffic_pool.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/pools/game_object_pool.h"

namespace game {

void TrafficPool::OnStart() {
    childPools.clear();
    gameObject().GetComponentsInChildren<GameObjectPool>(childPools, false);
}

engine::Transform* TrafficPool::GetObject(glm::vec3 pos) {
    if (childPools.empty()) {
        engine::Log::Warning("pools: " + gameObject().Name() + " has no pools to lend from");
        return nullptr;
    }
    // The size is an excluded upper bound: three pools give index 0, 1 or 2.
    GameObjectPool* pool = childPools[size_t(engine::Random::Range(0, int(childPools.size())))];
    return pool ? pool->GetInstance(pos) : nullptr;
}

void TrafficPool::ResetAll() {
    for (GameObjectPool* pool : childPools)
        if (pool) pool->ReleaseAllInstances();
}

} // namespace game
