// game/pools/game_object_pool.h — the generic pool: a stack of free instances of one template and
// a stack of every instance it made. A take pops the free stack (making a new instance, with a
// warning, when it is empty), places and parents the instance, activates it and tells its
// receivers "OnPoolCreate"; a release tells "OnPoolRelease", deactivates it and pushes it back.
// Instances belong to the pool for its whole life; taking one only lends it. Pools register by
// name so effects can find theirs.
//
//   auto* pool = fx->AddComponent<GameObjectPool>();   // inside the scene build
//   pool->_poolName = "Sparkle"; pool->_prefab = &sparkleTemplate; pool->_initialCount = 4;
//   engine::Transform* burst = GameObjectPool::GetPool("Sparkle")->GetInstance(where);
#pragma once
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/template.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameObjectPool : public engine::Component {
public:
    std::string _poolName;                      // scene data: the key it registers under
    const engine::Template* _prefab = nullptr;  // scene data: what instances are made from
    int _initialCount = 10;                     // made at creation
    bool _parentInstances = true;               // each take puts the instance under the pool

    // The pool registered under `name`, or null (logged as an error: the scene asks only for
    // pools it holds). A pool made later under the same name replaces the entry; a destroyed
    // pool leaves the registry, so the map never holds a dead pool.
    static GameObjectPool* GetPool(std::string_view name);

    void OnCreate() override;
    void OnDestroy() override;

    // Null only when the pool has no template to make a missing instance from.
    engine::Transform* GetInstance(glm::vec3 position);
    // Hands an instance back; each taken instance exactly once (not checked, as a stack push).
    void ReleaseInstance(engine::Transform* instance);
    // Newest first, every instance that is out.
    void ReleaseAllInstances();

    int FreeCount() const { return int(_instances.size()); }
    int InstanceCount() const { return int(_allInstances.size()); }

private:
    using Registry = std::map<std::string, GameObjectPool*, std::less<>>;
    static Registry& Pools();  // made empty when first used
    engine::GameObject* Make();
    void InitializeInstance(engine::GameObject& instance);

    std::vector<engine::ObjectRef> _instances;     // free; the one released last is lent first
    std::vector<engine::ObjectRef> _allInstances;  // every instance made
};

} // namespace game
