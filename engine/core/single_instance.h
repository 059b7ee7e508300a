// engine/core/single_instance.h — the single-instance pattern of managers and screens.
// A class registers itself (at creation or first start); the accessor falls back to a search
// of the loaded scene for the one active component of the class and keeps what it finds.
//
//   class DayManager : public Component, public SingleInstance<DayManager> {
//       void OnStart() override { Register(this); ... }
//   };
//   DayManager::Instance()->OnStartDay(...);
#pragma once
#include "engine/core/scene.h"

namespace engine {

template <class T>
class SingleInstance {
public:
    static T* Instance() {
        if (!_instance) {
            if (Scene* scene = Scene::Current()) _instance = scene->template FindObjectOfType<T>();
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
    static inline SingleInstance* registered_ = nullptr;
};

} // namespace engine
