// game/pools/pool_receiver.h — how the components of a pooled object hear that it was lent or
// handed back: each component of the object and of its active children that derives from the
// receiver of that pool family is told, in tree order (the object first, then its children depth
// first). Components that do not derive from it are skipped.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class GameObjectPool;

// The generic pool's messages "OnPoolCreate" (on every take) and "OnPoolRelease".
class PoolReceiver {
public:
    virtual ~PoolReceiver() = default;
    virtual void OnPoolCreate(GameObjectPool* pool) = 0;
    virtual void OnPoolRelease(GameObjectPool* pool) { (void)pool; }
};

// The UI pools' messages "OnUIPoolCreate" (on every take) and "OnUIPoolRelease".
template <class Pool>
class UIPoolReceiver {
public:
    virtual ~UIPoolReceiver() = default;
    virtual void OnUIPoolCreate(Pool* pool) = 0;
    virtual void OnUIPoolRelease(Pool* pool) { (void)pool; }
};

// Calls f(receiver) for every R on `object` and all its children, inactive ones included (a
// part hidden until its instance is used still hears that it was taken or given back). Walks by index, without a
// list of its own, so a take or a release allocates nothing; a receiver that adds or removes
// children while it is told only changes what the rest of the walk sees.
template <class R, class F>
void TellReceivers(engine::GameObject& object, F&& f) {
    for (size_t i = 0; i < object.Components().size(); ++i)
        if (auto* r = dynamic_cast<R*>(object.Components()[i].get())) f(*r);
    const auto& children = object.transform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::GameObject& child = children[i]->gameObject();
        TellReceivers<R>(child, f);
    }
}

} // namespace game
