// engine/core/game_object.h — a node of the scene: name, active flag, layer, transform,
// components and children. The scene owns root objects; an object owns its children and its
// components (std::unique_ptr). Everything else holds plain non-owning pointers.
#pragma once
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;

namespace detail {
// The per-frame steps T overrides, one bit each: OnPhysicsStep 1, OnUpdate 2, OnLateUpdate 4. The
// scene walks a component in a step only if its bit is set, so the empty defaults cost nothing.
// `&T::OnUpdate` names the member of the class nearest T that declares it, so its type is
// Component's own exactly when nothing between T and Component overrides it. Overrides of these
// steps are public, like the steps themselves.
template <class T>
constexpr unsigned StepsOverriddenBy() {
    using Step = void (Component::*)();
    return (std::is_same_v<decltype(&T::OnPhysicsStep), Step> ? 0u : 1u) |
           (std::is_same_v<decltype(&T::OnUpdate), Step> ? 0u : 2u) |
           (std::is_same_v<decltype(&T::OnLateUpdate), Step> ? 0u : 4u);
}
} // namespace detail

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops the routines of every component below and calls their OnDisable.
    void SetActive(bool active);
    int layer = 0;

    // Adds a component. Outside a scene build its creation step runs at once; inside a build
    // (scene load, template instantiation) it runs when the build ends, before any start step.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), detail::StepsOverriddenBy<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsDestroyed() const { return destroyed_; }
    // Expires when the object is freed; ObjectRef reads it.
    std::weak_ptr<const int> LifeToken() const { return life_; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, unsigned steps);
    // Recomputes the hierarchy flag below this object; collects objects whose flag changed.
    void RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);

    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    Scene* scene_;
    std::string name_;
    Transform transform_{this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool queuedForDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;  // same order as transform_.children_
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

} // namespace engine
