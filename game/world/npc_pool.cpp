/*
 * Keeps every character it has made in _allInstances and the free ones in _instancesStack as well,
 * so a lent character is one found only in the first list. OnCreate fills the stack, GetInstance
 * pops from it or makes one more when it is empty, and ReleaseInstance deactivates a character and
 * pushes it back. Nothing here removes a character, so the pool grows to its peak demand and stays
 * there.
 */
#include "game/world/npc_pool.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/world/npc_object.h"

#include <algorithm>

namespace game {

void NPCPool::OnCreate() {
    for (int i = 0; i < _initialCount; ++i) {
        NpcObject* npc = Make(true);
        // Make fails because of the template, which is the same for each copy, so going on would
        // only repeat the error.
        if (!npc) break;
        InitializeInstance(*npc);
        ReleaseInstance(npc);
    }
}

NpcObject* NPCPool::Make(bool upFront) {
    if (!_prefab) {
        engine::Log::Error("pools: the character pool " + std::to_string(poolId) + " has no template");
        return nullptr;
    }
    engine::GameObject* object = gameObject().scene().Instantiate(*_prefab, &transform());
    // Characters made up front take the template's name; those made when the pool runs dry keep
    // the name a copy gets.
    object->SetName(upFront ? _prefab->name : _prefab->name + "(Clone)");
    auto* npc = object->GetComponent<NpcObject>();
    if (!npc) {
        engine::Log::Error("pools: the template \"" + _prefab->name + "\" of character pool " + std::to_string(poolId) + " has no NpcObject");
        gameObject().scene().DestroyImmediate(object);
        return nullptr;
    }
    npc->OnPoolCreate(this);
    _allInstances.push_back(npc);
    return npc;
}

void NPCPool::InitializeInstance(NpcObject& npc) {
    npc.transform().SetParent(&transform(), true);
    npc.gameObject().SetActive(true);
}

NpcObject* NPCPool::GetInstance(glm::vec3 position) {
    NpcObject* npc = nullptr;
    if (_instancesStack.empty()) {
        engine::Log::Warning(" pool ran out of instances!");
        npc = Make(false);
        if (!npc) return nullptr;
    } else {
        // The last character released is the first lent again.
        npc = _instancesStack.back();
        _instancesStack.pop_back();
    }
    // Moved before InitializeInstance activates it, so a reused character does not become active
    // at its old place.
    npc->transform().SetPosition(position);
    InitializeInstance(*npc);
    return npc;
}

// Call it once per take: the push does not search the stack, and a character on it twice would be
// lent to two takers.
void NPCPool::ReleaseInstance(NpcObject* npc) {
    if (!npc) return;
    npc->gameObject().SetActive(false);
    _instancesStack.push_back(npc);
}

// The search leaves out characters already free, which would otherwise be pushed a second time.
// With ten made and three lent, three are released and FreeCount goes from 7 to 10.
void NPCPool::ReleaseAllInstances() {
    for (size_t i = _allInstances.size(); i-- > 0;)
        if (std::find(_instancesStack.begin(), _instancesStack.end(), _allInstances[i]) == _instancesStack.end())
            ReleaseInstance(_allInstances[i]);
}

// The first pool with the id settles the answer: if its GetInstance returns null, no later pool is
// tried.
NpcObject* NPCPoolManager::GetCharForId(int id) {
    for (NPCPool* pool : poolArray)
        if (pool && pool->poolId == id) return pool->GetInstance(glm::vec3(0.0f));
    return nullptr;
}

} // namespace game
