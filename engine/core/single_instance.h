// engine/core/single_instance.h — the single-instance pattern of managers and screens.
// A class registers itself (at creation or first start); the accessor falls back to a search
// of the loaded scene for the one active component of the class and keeps what it finds.
//
//   class DayManager : public Component, public SingleInstance<DayManager> {
//       void OnStart() override { Register(this); ... }
//   };
//   DayManager::Instance()->OnStartDay(...);
#pragma once

namespace engine {

class Component;

namespace detail {
// The first active and enabled component of the current scene that `matches` accepts, or null
// (scene.cpp): the search stays out of line so that this header needs no scene.
Component* FindInCurrentScene(bool (*matches)(const Component*));
} // namespace detail

template <class T>
class SingleInstance {
public:
    static T* Instance() {
        if (!_instance) {
            if (Component* found = detail::FindInCurrentScene(&IsOne)) _instance = dynamic_cast<T*>(found);
        }
        return _instance;
    }
    static bool HasInstance() { return _instance != nullptr; }

protected:
    SingleInstance() = default;
    ~SingleInstance() {
        if (registered_ == this) { _instance = nullptr; registered_ = nullptr; }
        else if (_instance && static_cast<SingleInstance*>(_instance) == this) _instance = nullptr;
    }
    static void Register(T* self) {
        _instance = self;
        registered_ = self;
    }

    static inline T* _instance = nullptr;

private:
    static bool IsOne(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
    static inline SingleInstance* registered_ = nullptr;
};

} // namespace engine
