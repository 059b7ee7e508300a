/*
 * Attaches a timer component whose delayed call destroys the object.
 */
#include "engine/core/timed_destroy.h"

#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

void TimedDestroy::After(GameObject& object, float seconds) {
    auto* timer = object.AddComponent<TimedDestroy>();
    timer->CallLater("Destroy", std::max(0.0f, seconds), [timer] {
        GameObject& self = timer->gameObject();
        // Destroy only queues the object, so timer outlives its own callback.
        self.scene().Destroy(&self);
    });
}

} // namespace engine
