// game/world/npc_pool.h — a pool of background characters of one template, found by poolId
// through NPCPoolManager. Like the generic pool, without messages: each character hears
// OnPoolCreate once, when it is made; a take parents it under the pool and activates it, a
// release deactivates it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/core/single_instance.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class NpcObject;

class NPCPool : public engine::Component {
public:
    int poolId = 0;                             // scene data
    const engine::Template* _prefab = nullptr;  // scene data: its root carries an NpcObject
    int _initialCount = 10;

    void OnCreate() override;
    // Null only when a missing instance cannot be made (no template, or no NpcObject on it).
    NpcObject* GetInstance(glm::vec3 position);
    void ReleaseInstance(NpcObject* instance);
    void ReleaseAllInstances();
    int FreeCount() const { return int(_instancesStack.size()); }
    int InstanceCount() const { return int(_allInstances.size()); }

private:
    NpcObject* Make(bool upFront);
    void InitializeInstance(NpcObject& instance);
    // The characters live under this pool once taken, and die with it.
    std::vector<NpcObject*> _instancesStack;
    std::vector<NpcObject*> _allInstances;
};

class NPCPoolManager : public engine::Component, public engine::SingleInstance<NPCPoolManager> {
public:
    std::vector<NPCPool*> poolArray;  // scene data

    void OnStart() override { Register(this); }
    // A character from the first pool of that id, at the origin; null when no pool has it.
    NpcObject* GetCharForId(int id);
};

} // namespace game
