// engine/core/object_ref.h — a non-owning reference to a scene object that reads null once the
// object is gone, for pointers kept across frames (touch state, look-at targets, a rig's first
// parent). Compares and converts like a plain GameObject*.
//
//   static inline ObjectRef TouchingObject;
//   if (TouchingObject == &handle->gameObject()) ...
#pragma once
#include "engine/core/game_object.h"

#include <cstddef>
#include <memory>

namespace engine {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object) : object_(object), life_(object ? object->LifeToken() : std::weak_ptr<const int>{}) {}

    GameObject* get() const { return life_.expired() ? nullptr : object_; }
    operator GameObject*() const { return get(); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    GameObject* object_ = nullptr;
    std::weak_ptr<const int> life_;
};

} // namespace engine
