// engine/core/event.h — a synchronous event with an ordered listener list.
// A raise calls the list as it stood when the raise began: adding or removing a listener
// replaces the list as a whole. Listeners bound to a component are dropped when it dies.
//
//   Event<int> Act_StartClassifieds;
//   Act_StartClassifieds.Add(this, &ClassifiedManager::StartClassified);
//   Act_StartClassifieds.Raise(day);
#pragma once
#include "engine/core/component.h"

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Listener l;
        l.owner = owner;
        l.key = MethodKey(method);
        l.fn = [owner, method](Args... args) { (owner->*method)(args...); };
        if constexpr (std::is_base_of_v<Component, T>) l.life = owner->LifeToken();
        Append(std::move(l));
    }
    // A function listener owned by a component: dropped when the component dies, as a method is.
    template <class T>
        requires std::is_base_of_v<Component, T>
    void Add(T* owner, std::function<void(Args...)> fn) {
        Listener l;
        l.owner = owner;
        l.fn = std::move(fn);
        l.life = owner->LifeToken();
        Append(std::move(l));
    }
    // A free listener; `owner` only identifies it for Remove.
    void Add(const void* owner, std::function<void(Args...)> fn) {
        Listener l;
        l.owner = owner;
        l.fn = std::move(fn);
        Append(std::move(l));
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) { RemoveWhere(owner, MethodKey(method)); }
    void RemoveAll(const void* owner) { RemoveWhere(owner, {}, true); }
    void Clear() { list_ = std::make_shared<const List>(); }

    void Raise(Args... args) const {
        // The snapshot keeps the list alive even if a listener replaces it mid-raise; that is
        // the one reason this is a shared_ptr.
        const std::shared_ptr<const List> snapshot = list_;
        for (const Listener& l : *snapshot) {
            if (l.life.has_value() && l.life->expired()) continue;
            l.fn(args...);
        }
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const Listener& l : *list_)
            if (!l.life.has_value() || !l.life->expired()) ++n;
        return n;
    }

private:
    struct Listener {
        const void* owner = nullptr;
        std::vector<unsigned char> key;
        std::function<void(Args...)> fn;
        std::optional<std::weak_ptr<const int>> life;
    };
    using List = std::vector<Listener>;

    template <class M>
    static std::vector<unsigned char> MethodKey(M method) {
        std::vector<unsigned char> k(sizeof(M));
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    void Append(Listener l) {
        auto next = std::make_shared<List>();
        next->reserve(list_->size() + 1);
        for (const Listener& old : *list_)
            if (!old.life.has_value() || !old.life->expired()) next->push_back(old);
        next->push_back(std::move(l));
        list_ = std::move(next);
    }
    void RemoveWhere(const void* owner, const std::vector<unsigned char>& key, bool any = false) {
        auto next = std::make_shared<List>();
        bool removed = false;
        for (const Listener& l : *list_) {
            if (!removed && l.owner == owner && (any || l.key == key)) { removed = !any; continue; }
            next->push_back(l);
        }
        list_ = std::move(next);
    }

    std::shared_ptr<const List> list_ = std::make_shared<const List>();
};

} // namespace engine
