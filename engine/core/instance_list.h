// engine/core/instance_list.h — every live instance of a component class, in creation order,
// so the renderer, the mixer and the ray casts find their components without walking the scene tree.
// A class adds itself in its constructor and removes itself in its destructor.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class InstanceList {
public:
    static void Add(T* instance) { list_.push_back(instance); }
    static void Remove(T* instance) {
        auto it = std::find(list_.begin(), list_.end(), instance);
        if (it != list_.end()) list_.erase(it);
    }
    // Valid until the next construction or destruction of a T.
    static const std::vector<T*>& All() { return list_; }

private:
    static inline std::vector<T*> list_;
};

} // namespace engine
