// game/pools/traffic_pool.h — a group of generic pools that lends an instance of a randomly
// chosen one, and hands every instance of all of them back at once.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class GameObjectPool;

class TrafficPool : public engine::Component {
public:
    std::vector<GameObjectPool*> childPools;  // the pools on its active children, when it starts

    void OnStart() override;
    // Null when it has no pools.
    engine::Transform* GetObject(glm::vec3 pos);
    void ResetAll();
};

} // namespace game
