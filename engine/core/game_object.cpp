/*
 * Builds and tears down scene nodes, and keeps each node's cached activeInHierarchy_ in step with
 * its own flag and its parent's. The scene is told about new components and activation changes
 * only after the node's own state is updated.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then own components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// owner_ is set and ownership stored before the scene receives the raw pointer.
void GameObject::Attach(std::unique_ptr<Component> component, unsigned steps) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(raw, steps);
}

// Under an inactive parent only activeSelf_ changes, so the scene gets an empty list.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = !transform_.parent_ || transform_.parent_->owner_->activeInHierarchy_;
    std::vector<GameObject*> changed;
    RefreshActiveInHierarchy(parentActive, changed);
    scene_->OnActivationChanged(changed);
}

// Lists parents before their children; a child switched off itself stays off and unlisted when its
// parent turns on.
void GameObject::RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) changed.push_back(this);
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RefreshActiveInHierarchy(now, changed);
}

} // namespace engine
