// game/pools/ui_pool.h — the pool family's UI members, one per element type: TargetTimeUIPool
// lends floating labels, DressUpUIPool the classified board's pages. When first started a pool
// adopts the elements of its type found on its active children (its own object included); when
// it runs dry it makes one more from `_prefab` under its own parent. A take activates the
// element and tells its receivers "OnUIPoolCreate"; a release tells "OnUIPoolRelease" and
// deactivates it. The adopted elements stay where the scene put them.
//
//   auto* page = DressUpUIPool::instance()->GetInstance(glm::vec3(0.0f));
#pragma once
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/pools/pool_receiver.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace game {

template <class T>
class UIPool : public engine::Component {
public:
    const engine::Template* _prefab = nullptr;  // scene data: made from when the pool runs dry
    engine::Transform* _parentTrans = nullptr;   // the pool's parent, set when it starts

    // The pool that started last, or the one found in the scene.
    static UIPool* instance() {
        if (!_instance)
            if (engine::Scene* scene = engine::Scene::Current()) _instance = scene->template FindObjectOfType<UIPool<T>>();
        return _instance;
    }

    void OnStart() override {
        _instance = this;
        _parentTrans = transform().Parent();
        std::vector<T*> found;
        gameObject().template GetComponentsInChildren<T>(found, false);
        for (T* item : found) {
            InitializeInstance(*item);
            ReleaseInstance(item);
            _allInstances.push_back(Hold(item));
        }
    }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

    // Null only when the pool is dry and cannot make an element (no template, or none of type T
    // on it).
    T* GetInstance(glm::vec3 position) {
        T* item = nullptr;
        while (!item && !_instancesStack.empty()) {  // an element destroyed meanwhile is dropped
            item = _instancesStack.back().get();
            _instancesStack.pop_back();
        }
        if (!item) {
            engine::Log::Warning(" pool ran out of instances!");
            item = Make();
            if (!item) return nullptr;
            _allInstances.push_back(Hold(item));
        }
        item->transform().SetPosition(position);
        InitializeInstance(*item);
        return item;
    }
    void ReleaseInstance(T* item) {
        if (!item) return;
        TellReceivers<UIPoolReceiver<UIPool<T>>>(item->gameObject(), [this](auto& r) { r.OnUIPoolRelease(this); });
        item->gameObject().SetActive(false);
        _instancesStack.push_back(Hold(item));
    }
    void ReleaseAllInstances() {
        for (size_t i = _allInstances.size(); i-- > 0;) {
            T* item = _allInstances[i].get();
            if (!item) continue;
            const bool free = std::any_of(_instancesStack.begin(), _instancesStack.end(), [&](const Held& h) { return h.get() == item; });
            if (!free) ReleaseInstance(item);
        }
    }
    int FreeCount() const { return int(_instancesStack.size()); }
    int InstanceCount() const { return int(_allInstances.size()); }

private:
    struct Held {
        T* item = nullptr;
        std::weak_ptr<const int> life;
        T* get() const { return life.expired() ? nullptr : item; }
    };
    static Held Hold(T* item) { return {item, item->LifeToken()}; }

    T* Make() {
        if (!_prefab) {
            engine::Log::Error("pools: a UI pool ran dry and has no template to make more from");
            return nullptr;
        }
        engine::GameObject* made = gameObject().scene().Instantiate(*_prefab, _parentTrans);
        T* item = made->template GetComponentInChildren<T>(true);
        if (!item) {
            engine::Log::Error("pools: the template \"" + _prefab->name + "\" holds no element of its pool's type");
            gameObject().scene().DestroyImmediate(made);
        }
        return item;
    }
    void InitializeInstance(T& item) {
        item.gameObject().SetActive(true);
        TellReceivers<UIPoolReceiver<UIPool<T>>>(item.gameObject(), [this](auto& r) { r.OnUIPoolCreate(this); });
    }

    static inline UIPool* _instance = nullptr;
    std::vector<Held> _instancesStack;  // free
    std::vector<Held> _allInstances;
};

} // namespace game
