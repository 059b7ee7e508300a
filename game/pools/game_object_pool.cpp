/*
 * Lends and takes back instances of one template. Making, taking and releasing share two lists:
 * one holds every instance made, the other the free ones, so an instance is out when it is in the
 * first but not the second. OnCreate fills both, GetInstance pops a free one or makes another, and
 * ReleaseInstance pushes it back. A static registry finds pools by name.
 */
#include "game/pools/game_object_pool.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/pools/pool_receiver.h"

#include <algorithm>

namespace game {

GameObjectPool::Registry& GameObjectPool::Pools() {
    static Registry pools;
    return pools;
}

GameObjectPool* GameObjectPool::GetPool(std::string_view name) {
    const auto it = Pools().find(name);
    if (it != Pools().end()) return it->second;
    engine::Log::Error("pools: no pool is registered as \"" + std::string(name) + "\"");
    return nullptr;
}

void GameObjectPool::OnCreate() {
    Pools()[_poolName] = this;
    for (int i = 0; i < _initialCount; ++i) {
        engine::GameObject* instance = Make();
        // Without a template each further try would fail too, so the first failure ends the loop.
        if (!instance) break;
        InitializeInstance(*instance);
        // New instances go through a full take and release, so receivers hear both messages before
        // the first real loan and the instance ends inactive on the free stack.
        ReleaseInstance(&instance->transform());
    }
}

void GameObjectPool::OnDestroy() {
    const auto it = Pools().find(_poolName);
    // The pointer check protects a newer pool of the same name: destroying the older one must not
    // remove its entry.
    if (it != Pools().end() && it->second == this) Pools().erase(it);
}

engine::GameObject* GameObjectPool::Make() {
    if (!_prefab) {
        engine::Log::Error("pools: " + _poolName + " has no template to make instances from");
        return nullptr;
    }
    engine::GameObject* instance = gameObject().scene().Instantiate(*_prefab);
    instance->SetName(_prefab->name);
    _allInstances.emplace_back(instance);
    return instance;
}

void GameObjectPool::InitializeInstance(engine::GameObject& instance) {
    if (_parentInstances) instance.transform().SetParent(&transform(), true);
    instance.SetActive(true);
    TellReceivers<PoolReceiver>(instance, [this](PoolReceiver& r) { r.OnPoolCreate(this); });
}

engine::Transform* GameObjectPool::GetInstance(glm::vec3 position) {
    engine::GameObject* instance = nullptr;
    // An instance destroyed behind the pool's back is dropped rather than lent.
    while (!instance && !_instances.empty()) {
        instance = _instances.back().get();
        _instances.pop_back();
    }
    if (!instance) {
        engine::Log::Warning(_poolName + " pool ran out of instances!");
        instance = Make();
        if (!instance) return nullptr;
    }
    instance->transform().SetPosition(position);
    InitializeInstance(*instance);
    return &instance->transform();
}

void GameObjectPool::ReleaseInstance(engine::Transform* instance) {
    if (!instance) return;
    engine::GameObject& object = instance->gameObject();
    // Receivers are told before the object is deactivated, so they can still act on an active
    // instance.
    TellReceivers<PoolReceiver>(object, [this](PoolReceiver& r) { r.OnPoolRelease(this); });
    object.SetActive(false);
    _instances.emplace_back(&object);
}

void GameObjectPool::ReleaseAllInstances() {
    for (size_t i = _allInstances.size(); i-- > 0;) {
        engine::GameObject* object = _allInstances[i].get();
        if (!object) continue;
        // Skipping free instances keeps one from being stacked twice and later lent to two takers.
        // With three made and number 1 free, this releases 2, then 0, so 0 is lent next.
        const bool free = std::any_of(_instances.begin(), _instances.end(), [&](const engine::ObjectRef& f) { return f.get() == object; });
        if (!free) ReleaseInstance(&object->transform());
    }
}

} // namespace game
